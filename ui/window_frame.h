#pragma once

// The frame the window manager puts around a top-level window. Saved and restored positions are those of the frame,
// and the default position centres the frame, so its size is wanted before the window is first shown.

#include <QMargins>

class QWidget;

namespace prismel {

/// The frame around the window, in device-independent pixels. Once the window is shown and framed, as the toolkit
/// knows it; before, on X11, as the window manager answers a _NET_REQUEST_FRAME_EXTENTS; zero when nobody can tell.
QMargins FrameExtents(QWidget& window);

} // namespace prismel
