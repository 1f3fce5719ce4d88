/*
 * Works out a start-up position for a window frame, by plain geometry with no stored state. One
 * function centres a frame on a screen in twips. The other takes a frame in pixels and looks
 * through the available areas: the first that shows enough of the title bar ends the search with
 * the position unchanged, and otherwise the nearest one becomes the area that the frame is clamped
 * into.
 */
#include "window_placement.h"

#include "core/twips.h"

#include <algorithm>
#include <limits>

namespace prismel {

namespace {

// How much of the title bar must be on an area for a person to take hold of it.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 8;

// Zero when the point lies in the area. For an area spanning x 0 to 799, a point at x 810 level
// with it gives dx 11 and a result of 121. The squares are taken in 64 bits because those of
// far-off positions would overflow an int.
long long DistanceSquared(const QRect& area, const QPoint& point) {
    const long long dx = point.x() < area.left()    ? area.left() - point.x()
                         : point.x() > area.right() ? point.x() - area.right()
                                                    : 0;
    const long long dy = point.y() < area.top()      ? area.top() - point.y()
                         : point.y() > area.bottom() ? point.y() - area.bottom()
                                                     : 0;
    return dx * dx + dy * dy;
}

} // namespace

QPointF CentredPositionTwips(const QRect& screen, const QSize& frameSize) {
    // Dividing by 2.0 keeps the half: at 15 twips to the pixel, a 385-pixel frame on an 800-pixel
    // screen starting at 0 gives (12000 - 5775) / 2 = 3112.5.
    const double left =
        PixelsToTwips(screen.left()) + (PixelsToTwips(screen.width()) - PixelsToTwips(frameSize.width())) / 2.0;
    const double top =
        PixelsToTwips(screen.top()) + (PixelsToTwips(screen.height()) - PixelsToTwips(frameSize.height())) / 2.0;
    return QPointF(left, top);
}

QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& availableAreas) {
    // The bar is taken as at least kGrabHeight high, so a titleHeight of 0 still leaves something
    // to intersect.
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::max(titleHeight, kGrabHeight)));
    const QRect* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QRect& area : availableAreas) {
        const QRect grab = titleBar.intersected(area);
        // The minimum lets a frame narrower than kGrabWidth pass when its whole width is on the
        // area.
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
    // With no areas there is nothing to move towards, so the position stays.
    if (nearest == nullptr) {
        return frame.topLeft();
    }
    // QRect::right() is left + width - 1, hence the + 1. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires; a frame wider than the area
    // therefore lines up with its left edge.
    const int left =
        std::clamp(frame.left(), nearest->left(), std::max(nearest->left(), nearest->right() + 1 - frame.width()));
    const int top =
        std::clamp(frame.top(), nearest->top(), std::max(nearest->top(), nearest->bottom() + 1 - frame.height()));
    return QPoint(left, top);
}

} // namespace prismel
