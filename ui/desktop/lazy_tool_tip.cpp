/*
 * Delays building a tool tip with an event filter, owned by the widget, that sets the text once
 * and then removes itself.
 */
#include "lazy_tool_tip.h"

#include <QEvent>
#include <QWidget>

namespace prismel {

namespace {

/// Sets the tool tip on the first tool-tip or focus event, then leaves.
class LazyToolTip : public QObject {
public:
    LazyToolTip(QWidget& widget, std::function<QString()> tip)
        : QObject(&widget), m_widget(widget), m_tip(std::move(tip)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_widget && (event->type() == QEvent::ToolTip || event->type() == QEvent::FocusIn)) {
            m_widget.setToolTip(m_tip());
            m_widget.removeEventFilter(this);
            deleteLater();
        }
        // Not consumed: the event goes on to the widget, whose own tool-tip handling then finds
        // the text just set.
        return false;
    }

private:
    QWidget& m_widget;
    std::function<QString()> m_tip;
};

} // namespace

void SetToolTipWhenWanted(QWidget& widget, std::function<QString()> tip) {
    widget.installEventFilter(new LazyToolTip(widget, std::move(tip)));
}

} // namespace prismel
