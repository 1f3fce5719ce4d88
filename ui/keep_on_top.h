#pragma once

// Keeping a window above all others: the one place where the platform's own call goes. On X11 the window manager is
// asked for the EWMH "above" state; elsewhere nothing happens, quietly.

#include <QString>
#include <QtGui/qwindowdefs.h>

namespace prismel {

/// Sets or clears keep-on-top for a top-level window without moving, resizing, hiding or re-creating it. A window
/// that is not shown yet takes the state when it is first shown. Failures change nothing and are not reported.
void SetWindowOnTop(WId handle, bool onTop);

/// Whether SetWindowOnTop can work on this platform at all.
bool CanKeepWindowsOnTop();

/// What the keep-on-top check box's tooltip tells a person on the given window platform: on a Wayland desktop, that
/// only the window manager can keep a window on top, and where to ask it.
QString KeepOnTopHint(const QString& platformName);

} // namespace prismel
