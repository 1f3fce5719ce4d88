#pragma once

// Keeping a window above all others: the one place where the platform's own call goes. On X11 the window manager is
// asked for the EWMH "above" state; elsewhere nothing happens, quietly.

#include <QString>
#include <QtGui/qwindowdefs.h>

class QWidget;

namespace prismel {

/// Sets or clears keep-on-top for a top-level window without moving, resizing, hiding or re-creating it. A window
/// that is not shown yet takes the state when it is first shown. Failures change nothing and are not reported.
void SetWindowOnTop(WId handle, bool onTop);

/// Whether SetWindowOnTop works on the running desktop: on X11, with a window manager that says it supports the
/// EWMH "above" state. Asks the window manager each time.
bool CanKeepWindowsOnTop();

/// What the keep-on-top check box tells a person: what it does where it works, and otherwise that the window
/// manager's own always-on-top is the way.
QString KeepOnTopHint(bool works);

/// Gives the check box its tooltip, worked out the first time it is wanted (hovered or focused), so that the window
/// manager is asked only then.
void ExplainKeepOnTop(QWidget& checkBox);

} // namespace prismel
