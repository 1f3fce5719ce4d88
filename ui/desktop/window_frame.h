#pragma once

// The frame the window manager puts around a top-level window. Saved and restored positions are those of the frame,
// and the default position centres the frame, so its size is wanted before the window is first shown. It is asked
// for as soon as the window exists and read, without waiting, when the window is placed: the window manager has
// answered by then while the controls were made, or its answer is taken once the window is framed.

#include <QMargins>

class QWidget;

namespace prismel {

/// On X11, asks the window manager what frame it will put around the window (_NET_REQUEST_FRAME_EXTENTS), when it
/// says it can tell; returns at once. Does nothing elsewhere.
void RequestFrameExtents(QWidget& window);

/// The frame around the window, in device-independent pixels, as known now, without waiting: once the window is shown
/// and framed, as the toolkit knows it; before, on X11, the window manager's answer if it has come; zero otherwise.
QMargins FrameExtents(QWidget& window);

/// Keeps a fixed-size window at its size whatever the window manager or compositor asks, and the program alive: a
/// maximised or full-screen state it is given (by a compositor's shortcut, say) is taken back at once, on Wayland by
/// unmapping the window and showing it again, so it never has to fill a size it cannot take; a size that an X11
/// window manager imposes against the window's size hints is given back.
void KeepFixedSize(QWidget& window);

/// Whether the platform can tell where a top-level window stands: false on Wayland, where whatever position the
/// toolkit reports is not the window's.
bool PlatformKnowsWindowPositions();

} // namespace prismel
