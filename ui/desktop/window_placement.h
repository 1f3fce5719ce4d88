#pragma once

// Where the window stands, from its start to its close:
//
//   stored Top and Left (twips) ──WindowPlacement::place──> the frame's position, kept reachable ──> the window
//   the window's frame, or the position placed at start ──WindowPlacement::positionToSave──> Top and Left (twips)
//
// Positions are those of the frame the window manager puts around the window, and the default position centres the
// frame, so its size is wanted before the window is first shown. It is asked for as soon as the window exists
// (RequestFrameExtents) and read, without waiting, when the window is placed: the window manager has answered by
// then while the controls were made, or its answer is taken once the window is framed. On Wayland no program can
// tell or set where its window stands; there the position placed at start is the one saved again.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace prismel {

/// The frame's top-left that centres a frame of the given size on the screen, in twips; an odd difference keeps its
/// half.
QPointF CentredPositionTwips(const QRect& screen, const QSize& frameSize);

/// The frame's position, kept when some part of its title bar (the top titleHeight pixels) can be grabbed on one of
/// the available areas; otherwise moved so that the whole frame lies in the nearest area.
QPoint ReachablePosition(const QRect& frame, int titleHeight, const QList<QRect>& availableAreas);

/// Twips as whole device-independent pixels, rounded to the nearest. A position beyond any screen that could exist is
/// held at a distance that still lies off every screen, on the same side, so that it is brought back as any
/// off-screen position is.
int PixelsOfTwips(double twips);

/// On X11, asks the window manager what frame it will put around the window (_NET_REQUEST_FRAME_EXTENTS), when it
/// says it can tell; returns at once. Does nothing elsewhere.
void RequestFrameExtents(QWidget& window);

/// The frame around the window, in device-independent pixels, as known now, without waiting: once the window is shown
/// and framed, as the toolkit knows it; before, on X11, the window manager's answer if it has come; zero otherwise.
QMargins FrameExtents(QWidget& window);

/// On X11, asks the window manager to take the window out of a maximised state that it may hold without telling the
/// window, as weston does for a double click on its title bar; a window that is not maximised is left as it is. Does
/// nothing elsewhere.
void RequestUnmaximised(QWidget& window);

/// Keeps a fixed-size window at its size whatever the window manager or compositor asks, and the program alive: a
/// maximised or full-screen state it is given (by a compositor's shortcut, say) is taken back at once, on Wayland by
/// unmapping the window and showing it again, so it never has to fill a size it cannot take; a size that an X11
/// window manager imposes against the window's size hints is given back (window_placement_fixed.cpp).
void KeepFixedSize(QWidget& window);

/// Where the frame of a window kept by KeepFixedSize stands, in pixels, as the close saves it: as the toolkit knows
/// it or, once a size that a window manager imposed has been given back, where the window was given back. What the
/// toolkit hears after that is not to be trusted: weston reports where the maximised window stood after it has put
/// the window back, and takes its invisible shadow for part of the frame, which would move the stored position at
/// every start.
QPoint StoredFramePosition(QWidget& window);

/// Whether the platform can tell where a top-level window stands: false on Wayland, where whatever position the
/// toolkit reports is not the window's.
bool PlatformKnowsWindowPositions();

/// The window's position over one run: measured and placed before the window is first shown, saved at its close.
class WindowPlacement {
public:
    /// Measures the primary screen and the frame, as far as it is known, of a window that is not shown yet.
    /// knowsPositions says whether the platform can tell where the window stands.
    explicit WindowPlacement(QWidget& window, bool knowsPositions = PlatformKnowsWindowPositions());

    /// The position, in twips, that centres the frame on the screen: the default for an axis not stored.
    QPointF centred() const { return m_centred; }

    /// Moves the window's frame to the position (twips), brought back onto the nearest available area when its title
    /// bar would be out of reach. When the frame is not known yet, the axes that were not stored are centred again
    /// once the window is framed.
    void place(QPointF position, bool topStored, bool leftStored);

    /// What the close saves, in twips: where the frame stands now, or, where the platform cannot tell, the position
    /// placed at start.
    QPointF positionToSave() const;

private:
    QWidget* m_window;
    bool m_knowsPositions;
    QRect m_screen;
    QMargins m_frame;
    QSize m_frameSize;
    QPointF m_centred;
    QPointF m_placed;
};

} // namespace prismel
