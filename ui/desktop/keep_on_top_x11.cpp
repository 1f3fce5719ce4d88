#include "keep_on_top.h"

#include "x11_window_manager.h"

#include <algorithm>
#include <array>
#include <vector>

namespace prismel {

namespace {

// The EWMH actions of a _NET_WM_STATE request, and the source it names: a normal application.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;

/// The root window of the screen the window lives on, and whether the window is mapped.
bool queryWindow(xcb_connection_t* connection, xcb_window_t window, xcb_window_t& root, bool& mapped) {
    const x11::Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const x11::Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    const bool ok = geometry != nullptr && attributes != nullptr;
    if (ok) {
        root = geometry->root;
        mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    }
    return ok;
}

/// A window that is not mapped yet carries its wanted state in its own _NET_WM_STATE property, which the window
/// manager reads when the window is first shown.
void setStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t above,
                      bool onTop) {
    std::vector<xcb_atom_t> atoms =
        x11::ReadProperty32(connection, window, state, XCB_ATOM_ATOM, 1024).value_or(std::vector<xcb_atom_t>());
    atoms.erase(std::remove(atoms.begin(), atoms.end(), above), atoms.end());
    if (onTop) {
        atoms.push_back(above);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

/// A mapped window asks the window manager, which owns its state from then on.
void requestState(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t state,
                  xcb_atom_t above, bool onTop) {
    x11::SendToRoot(connection, root, window, state, {onTop ? kStateAdd : kStateRemove, above, 0, kSourceApplication});
}

} // namespace

bool CanKeepWindowsOnTop() {
    xcb_connection_t* connection = x11::Connection();
    return connection != nullptr &&
           x11::WindowManagerSupports(connection, x11::InternAtom(connection, "_NET_WM_STATE_ABOVE"));
}

void SetWindowOnTop(WId handle, bool onTop) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || handle == 0) {
        return;
    }
    const auto window = static_cast<xcb_window_t>(handle);
    const xcb_atom_t state = x11::InternAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t above = x11::InternAtom(connection, "_NET_WM_STATE_ABOVE");
    xcb_window_t root = XCB_WINDOW_NONE;
    bool mapped = false;
    if (state == XCB_ATOM_NONE || above == XCB_ATOM_NONE || !queryWindow(connection, window, root, mapped)) {
        return;
    }
    if (mapped) {
        requestState(connection, root, window, state, above, onTop);
    } else {
        setStateProperty(connection, window, state, above, onTop);
    }
    xcb_flush(connection);
}

} // namespace prismel
