#pragma once

// What the X11 parts of the window share: the toolkit's connection to the X server, atoms, and what the window
// manager says it supports. Off X11 there is no connection and nothing is supported.

#include <xcb/xcb.h>

namespace prismel::x11 {

/// The toolkit's own connection, or nullptr when the program does not run on X11.
xcb_connection_t* Connection();

/// The atom of that name, or XCB_ATOM_NONE.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

/// The root window of the default screen, or XCB_WINDOW_NONE.
xcb_window_t DefaultRoot(xcb_connection_t* connection);

/// Whether the running window manager lists that atom in _NET_SUPPORTED on the root window (EWMH).
bool WindowManagerSupports(xcb_connection_t* connection, xcb_atom_t feature);

} // namespace prismel::x11
