#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

#include <optional>

namespace prismel {

namespace {

constexpr Qt::WindowStates kGrown = Qt::WindowMaximized | Qt::WindowFullScreen;

const QString kKeeperName = QStringLiteral("prismel-fixed-size-keeper");

/// Takes back a maximised or full-screen state as soon as the window is told of it, and a size it was given.
class FixedSizeKeeper : public QObject {
public:
    explicit FixedSizeKeeper(QWidget& window)
        : QObject(&window), m_window(window),
          m_wayland(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        setObjectName(kKeeperName);
    }

    /// Where the window was given back after a size it was given, if it was.
    std::optional<QPoint> givenBackPlace() const { return m_givenBack ? m_place : std::nullopt; }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (m_window.windowState() & kGrown) {
                takeBackState();
            }
            break;
        case QEvent::Move:
            // Where the window stood at its own size, to go back to when a window manager moves it as it grows it.
            if (!isResized() && !m_givenBack) {
                m_place = m_window.pos();
            }
            break;
        case QEvent::Resize:
            if (!m_wayland && isResized()) {
                takeBackSize();
            }
            break;
        case QEvent::Close: m_showAgain = false; break;
        default: break;
        }
        return false;
    }

private:
    bool isResized() const {
        return m_window.minimumSize() == m_window.maximumSize() && m_window.size() != m_window.minimumSize();
    }

    void takeBackState() {
        const Qt::WindowStates state = m_window.windowState() & ~kGrown;
        if (!m_wayland) {
            m_window.setWindowState(state);
            return;
        }
        // A Wayland compositor's maximised or full-screen state cannot be refused, and the window's next frame at
        // its own size would break the protocol (weston then ends the connection). Unmapped before that frame, the
        // window leaves the state behind, and shown again it starts afresh at its own size.
        m_window.hide();
        m_window.setWindowState(state);
        m_showAgain = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_showAgain) {
                    m_showAgain = false;
                    m_window.show();
                }
            },
            Qt::QueuedConnection);
    }

    // An X11 window manager that ignores the size hints (weston's for X11 windows, on its maximise shortcut and
    // on a double click on its title bar) sizes and places the window itself; asked back, it gives the window its
    // own size again, where it stood. Weston's title bar maximises the window without telling it and keeps it where
    // the maximised window stands until that state is taken back.
    void takeBackSize() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isResized()) {
                    RequestUnmaximised(m_window);
                    m_window.resize(m_window.minimumSize());
                    if (m_place) {
                        m_window.move(*m_place);
                        m_givenBack = true;
                    }
                }
            },
            Qt::QueuedConnection);
    }

    QWidget& m_window;
    const bool m_wayland;
    bool m_showAgain = false;
    bool m_givenBack = false;
    std::optional<QPoint> m_place;
};

} // namespace

void KeepFixedSize(QWidget& window) {
    window.installEventFilter(new FixedSizeKeeper(window));
}

QPoint StoredFramePosition(QWidget& window) {
    const auto* keeper =
        static_cast<const FixedSizeKeeper*>(window.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly));
    const std::optional<QPoint> place = keeper != nullptr ? keeper->givenBackPlace() : std::nullopt;
    return place.value_or(window.frameGeometry().topLeft());
}

} // namespace prismel
