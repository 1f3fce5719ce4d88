#include "window_placement.h"

#include "core/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace prismel {

namespace {

// How much of the title bar must be on an area for a person to take hold of it.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 8;

// Farther than any screen reaches, and near enough to zero that a frame's edges there cannot overflow.
constexpr double kFarthestPixels = 1 << 24;

long long DistanceSquared(const QRect& area, const QPoint& point) {
    const long long dx = point.x() < area.left()    ? area.left() - point.x()
                         : point.x() > area.right() ? point.x() - area.right()
                                                    : 0;
    const long long dy = point.y() < area.top()      ? area.top() - point.y()
                         : point.y() > area.bottom() ? point.y() - area.bottom()
                                                     : 0;
    return dx * dx + dy * dy;
}

/// When the frame was not known as the window was placed, the default position centred the window without it; once
/// the window manager has framed the window, the frame is centred instead, on the axes that had no stored position.
class CentreOnceFramed : public QObject {
public:
    CentreOnceFramed(QWidget& window, const QRect& screen, bool horizontally, bool vertically)
        : QObject(&window), m_window(window), m_screen(screen), m_horizontally(horizontally), m_vertically(vertically) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Move && m_window.isVisible()) {
            // The first move of the shown window is its framing; a window manager that has not told the frame by
            // then does not tell it.
            m_window.removeEventFilter(this);
            deleteLater();
            if (const QMargins frame = FrameExtents(m_window); !frame.isNull()) {
                const QPointF centred = CentredPositionTwips(m_screen, m_window.size().grownBy(frame));
                QPoint position = m_window.frameGeometry().topLeft();
                if (m_horizontally) {
                    position.setX(PixelsOfTwips(static_cast<float>(centred.x())));
                }
                if (m_vertically) {
                    position.setY(PixelsOfTwips(static_cast<float>(centred.y())));
                }
                if (position != m_window.frameGeometry().topLeft()) {
                    m_window.move(position);
                }
            }
        }
        return false;
    }

private:
    QWidget& m_window;
    QRect m_screen;
    bool m_horizontally;
    bool m_vertically;
};

} // namespace

QPointF CentredPositionTwips(const QRect& screen, const QSize& frameSize) {
    const double left =
        PixelsToTwips(screen.left()) + (PixelsToTwips(screen.width()) - PixelsToTwips(frameSize.width())) / 2.0;
    const double top =
        PixelsToTwips(screen.top()) + (PixelsToTwips(screen.height()) - PixelsToTwips(frameSize.height())) / 2.0;
    return QPointF(left, top);
}

QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& availableAreas) {
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::max(titleHeight, kGrabHeight)));
    const QRect* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QRect& area : availableAreas) {
        const QRect grab = titleBar.intersected(area);
        if (grab.width() >= std::min(kGrabWidth, frame.width()) &&
            grab.height() >= std::min(kGrabHeight, titleBar.height())) {
            return frame.topLeft();
        }
        const long long distance = DistanceSquared(area, frame.center());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &area;
        }
    }
    if (nearest == nullptr) {
        return frame.topLeft();
    }
    const int left =
        std::clamp(frame.left(), nearest->left(), std::max(nearest->left(), nearest->right() + 1 - frame.width()));
    const int top =
        std::clamp(frame.top(), nearest->top(), std::max(nearest->top(), nearest->bottom() + 1 - frame.height()));
    return QPoint(left, top);
}

int PixelsOfTwips(double twips) {
    return static_cast<int>(std::lround(std::clamp(twips / kTwipsPerPixel, -kFarthestPixels, kFarthestPixels)));
}

bool PlatformKnowsWindowPositions() {
    // A Wayland compositor places windows itself and tells no program where its window stands.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WindowPlacement::WindowPlacement(QWidget& window, bool knowsPositions)
    : m_window(&window), m_knowsPositions(knowsPositions) {
    QScreen* primary = QGuiApplication::primaryScreen();
    m_screen = primary != nullptr ? primary->geometry() : QRect(0, 0, 1024, 768);
    m_frame = FrameExtents(window);
    m_frameSize = window.size().grownBy(m_frame);
    m_centred = CentredPositionTwips(m_screen, m_frameSize);
    m_placed = m_centred;
}

void WindowPlacement::place(QPointF position, bool topStored, bool leftStored) {
    m_placed = position;
    const QRect wanted(QPoint(PixelsOfTwips(position.x()), PixelsOfTwips(position.y())), m_frameSize);
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas << screen->availableGeometry();
    }
    const QPoint framePosition = ReachablePosition(wanted, m_frame.top(), areas);
    if (m_frame.isNull()) {
        // Nobody could tell the frame: the toolkit places the frame itself at the position once it is known.
        m_window->move(framePosition);
        if (!(topStored && leftStored)) {
            new CentreOnceFramed(*m_window, m_screen, !leftStored, !topStored);
        }
    } else {
        m_window->setGeometry(QRect(framePosition + QPoint(m_frame.left(), m_frame.top()), m_window->size()));
    }
}

QPointF WindowPlacement::positionToSave() const {
    if (!m_knowsPositions) {
        // Kept as it was read at start, default and all, rather than overwritten with one that the platform does
        // not know.
        return m_placed;
    }
    const QPoint frame = StoredFramePosition(*m_window);
    return QPointF(PixelsToTwips(frame.x()), PixelsToTwips(frame.y()));
}

} // namespace prismel
