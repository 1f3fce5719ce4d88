#include "window_frame.h"

#include <QEvent>
#include <QWidget>

namespace prismel {

namespace {

constexpr Qt::WindowStates kGrown = Qt::WindowMaximized | Qt::WindowFullScreen;

/// Takes back a maximised or full-screen state as soon as the window is told of it.
class FixedSizeKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->windowState() & kGrown) {
                window->setWindowState(window->windowState() & ~kGrown);
            }
        }
        return false;
    }
};

} // namespace

void KeepFixedSize(QWidget& window) {
    window.installEventFilter(new FixedSizeKeeper(&window));
}

} // namespace prismel
