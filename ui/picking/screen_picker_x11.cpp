// Picking on X11: the loupe's window takes the pointer and the keyboard for the program (an X grab, so every click
// and key comes here wherever the pointer is), the pointer shows a crosshair, and the loupe follows it. The loupe
// is redrawn only when the pointer moves: a resting pointer costs nothing.

#include "screen_picker_x11.h"

#include "loupe.h"
#include "screen_grab_x11.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtMath>

#include <cmath>
#include <memory>
#include <optional>

namespace prismel {

namespace {

/// A monitor in the X server's pixels, and its scale. The toolkit keeps each monitor's top left corner and divides
/// the rest by the scale.
struct NativeScreen {
    QRect geometry;
    QRect native;
    qreal ratio = 1;

    QPoint toLogical(QPoint native) const {
        const QPointF offset = QPointF(native - geometry.topLeft()) / ratio;
        return geometry.topLeft() +
               QPoint(static_cast<int>(std::floor(offset.x())), static_cast<int>(std::floor(offset.y())));
    }
};

NativeScreen NativeScreenAt(QPoint point) {
    NativeScreen found;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        NativeScreen candidate;
        candidate.geometry = screen->geometry();
        candidate.ratio = screen->devicePixelRatio();
        candidate.native =
            QRect(candidate.geometry.topLeft(), QSize(qRound(candidate.geometry.width() * candidate.ratio),
                                                      qRound(candidate.geometry.height() * candidate.ratio)));
        if (candidate.native.contains(point) || screen == screens.value(0)) {
            found = candidate;
            if (candidate.native.contains(point)) {
                break;
            }
        }
    }
    return found;
}

// While the pixels under a loupe that has just moved away are drawn again by their windows, the loupe waits this
// long before it reads them.
constexpr int kRepaintWaitMs = 50;

QString GrabRefused() {
    return QStringLiteral("Another program holds the pointer or the keyboard; try again once it lets go");
}

QString OnAnotherScreen() {
    return QStringLiteral("The pointer is on another X screen: colours can be picked only on this window's screen");
}

class X11ScreenPicker : public ScreenPicker {
public:
    PickerAvailability availability() override {
        if (!m_screen) {
            m_screen = X11Screen::open();
        }
        return m_screen ? PickerAvailability::Available : PickerAvailability::Missing;
    }

    bool isPicking() const override { return m_picking; }
    bool picksWithShift() const override { return true; }

    void start(bool lowerCase) override {
        if (m_picking) {
            return;
        }
        if (availability() != PickerAvailability::Available) {
            emit nothingPicked(QStringLiteral("This desktop offers no colour picking"));
            return;
        }
        const std::optional<X11Screen::Pointer> pointer = m_screen->pointer();
        if (pointer && !pointer->onThisScreen) {
            emit nothingPicked(OnAnotherScreen());
            return;
        }
        if (!m_screen->inputGrabbable()) {
            emit nothingPicked(GrabRefused());
            return;
        }
        if (!m_loupe) {
            m_loupe = std::make_unique<Loupe>();
            m_retry.setSingleShot(true);
            m_retry.setInterval(kRepaintWaitMs);
            connect(&m_retry, &QTimer::timeout, this, [this] { refresh(true); });
        }
        m_lowerCase = lowerCase;
        m_picking = true;
        m_pickWaiting = false;
        m_elsewhere = false;
        m_pressed = Qt::NoButton;
        refresh(true);
        m_loupe->show();
        // The grab needs the loupe's window on the screen; the X server handles the two requests in this order.
        m_loupe->grabMouse(Qt::CrossCursor);
        m_loupe->grabKeyboard();
        QWindow* window = m_loupe->windowHandle();
        if (window == nullptr || !window->setMouseGrabEnabled(true) || !window->setKeyboardGrabEnabled(true)) {
            finish(std::nullopt, GrabRefused());
            return;
        }
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) {
                finish(std::nullopt, QString());
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // No shortcut of the window runs while picking (Esc only cancels); the key comes here as a key press.
            event->accept();
            return true;
        case QEvent::KeyPress:
            if (watched->isWindowType()) {
                keyPressed(*static_cast<QKeyEvent*>(event));
            }
            return true;
        case QEvent::MouseMove:
            if (watched->isWindowType()) {
                refresh(false);
            }
            return true;
        case QEvent::MouseButtonPress:
            if (watched->isWindowType()) {
                m_pressed = static_cast<QMouseEvent*>(event)->button();
            }
            return true;
        case QEvent::MouseButtonRelease:
            // A click acts once it is over, while the grab still takes its release: nothing of it reaches the
            // window under the pointer, and nothing of it closes the tool tip that may tell why no colour came.
            if (watched->isWindowType()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == m_pressed) {
                    m_pressed = Qt::NoButton;
                    if (mouse->button() == Qt::LeftButton) {
                        pick(mouse->modifiers().testFlag(Qt::ShiftModifier));
                    } else if (mouse->button() == Qt::RightButton) {
                        finish(std::nullopt, QString());
                    }
                }
            }
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return true;
        default: return false;
        }
    }

private:
    void keyPressed(const QKeyEvent& key) {
        const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
        const int step = shift ? 10 : 1;
        switch (key.key()) {
        case Qt::Key_Escape: finish(std::nullopt, QString()); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: pick(shift); break;
        case Qt::Key_Left: move(-step, 0); break;
        case Qt::Key_Right: move(step, 0); break;
        case Qt::Key_Up: move(0, -step); break;
        case Qt::Key_Down: move(0, step); break;
        default: break;
        }
    }

    void move(int dx, int dy) {
        m_screen->movePointer(dx, dy);
        refresh(false);
    }

    /// Follows the hot spot: the loupe moves first, then shows the pixels around it.
    void refresh(bool force) {
        if (!m_picking) {
            return;
        }
        const std::optional<X11Screen::Pointer> pointer = m_screen->pointer();
        if (!pointer) {
            return;
        }
        // On another X screen the loupe, which cannot follow, keeps what it last showed.
        m_elsewhere = !pointer->onThisScreen;
        const QPoint spot = pointer->position;
        if (m_elsewhere || (spot == m_hotSpot && !force)) {
            return;
        }
        m_hotSpot = spot;
        const NativeScreen screen = NativeScreenAt(spot);
        const QSize size(qRound(m_loupe->width() * screen.ratio), qRound(m_loupe->height() * screen.ratio));
        const QPoint place = PlaceLoupe(spot, size, screen.native, qCeil(Loupe::kGap * screen.ratio));
        const QRect area(spot - QPoint(Loupe::kRadius, Loupe::kRadius), QSize(Loupe::kGridPixels, Loupe::kGridPixels));
        // A pointer that jumped onto the loupe finds the loupe's own pixels there until it has moved away.
        const bool underLoupe = m_loupe->isVisible() && m_loupeArea.intersects(area);
        m_loupe->move(screen.toLogical(place));
        m_loupeArea = QRect(place, size);
        if (underLoupe) {
            m_stale = true;
            m_retry.start();
            return;
        }
        m_stale = false;
        m_loupe->showPixels(m_screen->grab(spot, Loupe::kRadius), m_lowerCase);
        if (m_pickWaiting) {
            pick(m_copyWaiting);
        }
    }

    /// Picks the pixel under the pointer, once the loupe shows it; alsoCopy when picked with Shift.
    void pick(bool alsoCopy) {
        refresh(false);
        if (m_elsewhere) {
            finish(std::nullopt, OnAnotherScreen());
            return;
        }
        if (m_stale) {
            m_pickWaiting = true;
            m_copyWaiting = alsoCopy;
            return;
        }
        finish(m_loupe->centre(), QString(), alsoCopy);
    }

    void finish(std::optional<QColor> colour, const QString& reason, bool alsoCopy = false) {
        if (!m_picking) {
            return;
        }
        m_picking = false;
        m_pickWaiting = false;
        m_retry.stop();
        qApp->removeEventFilter(this);
        disconnect(qApp, &QGuiApplication::applicationStateChanged, this, nullptr);
        m_loupe->releaseKeyboard();
        m_loupe->releaseMouse();
        m_loupe->hide();
        m_loupeArea = QRect();
        m_hotSpot = QPoint(-1, -1);
        if (colour) {
            emit picked(*colour, alsoCopy);
        } else {
            emit nothingPicked(reason);
        }
    }

    std::optional<X11Screen> m_screen;
    std::unique_ptr<Loupe> m_loupe;
    QTimer m_retry;
    QRect m_loupeArea;
    QPoint m_hotSpot{-1, -1};
    bool m_lowerCase = false;
    bool m_picking = false;
    bool m_stale = false;
    bool m_pickWaiting = false;
    bool m_copyWaiting = false;
    // The button of a click under way.
    Qt::MouseButton m_pressed = Qt::NoButton;
    // The pointer is on another X screen of the display.
    bool m_elsewhere = false;
};

} // namespace

std::unique_ptr<ScreenPicker> CreateX11ScreenPicker() {
    return std::make_unique<X11ScreenPicker>();
}

} // namespace prismel
