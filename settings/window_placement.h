#pragma once

// Where the window's frame goes at start-up: centred when no position is stored, and a stored position kept exactly
// unless it would leave the window out of reach.

#include <QList>
#include <QPoint>
#include <QRect>

namespace prismel {

/// The frame's top-left that centres a frame of the given size on the screen, in twips; an odd difference keeps its
/// half.
QPointF CentredPositionTwips(const QRect& screen, const QSize& frameSize);

/// The frame's position, kept when some part of its title bar (the top titleHeight pixels) can be grabbed on one of
/// the available areas; otherwise moved so that the whole frame lies in the nearest area.
QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& availableAreas);

} // namespace prismel
