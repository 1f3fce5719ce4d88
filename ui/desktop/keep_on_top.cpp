#include "keep_on_top.h"

#include <QEvent>
#include <QWidget>

namespace prismel {

namespace {

/// Sets the tooltip on the first tooltip or focus event, then leaves.
class KeepOnTopExplainer : public QObject {
public:
    explicit KeepOnTopExplainer(QWidget& checkBox) : QObject(&checkBox), m_checkBox(checkBox) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_checkBox && (event->type() == QEvent::ToolTip || event->type() == QEvent::FocusIn)) {
            m_checkBox.setToolTip(KeepOnTopHint(CanKeepWindowsOnTop()));
            m_checkBox.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_checkBox;
};

} // namespace

QString KeepOnTopHint(bool works) {
    if (!works) {
        return QStringLiteral("This desktop does not let a program keep its own window on top: use the window "
                              "manager's own always-on-top setting for this window instead. The choice is still "
                              "remembered.");
    }
    return QStringLiteral("Keeps this window above all other windows.");
}

void ExplainKeepOnTop(QWidget& checkBox) {
    checkBox.installEventFilter(new KeepOnTopExplainer(checkBox));
}

} // namespace prismel
