#include "keep_on_top.h"

#include "x11_window_manager.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace prismel {

namespace {

// The EWMH actions of a _NET_WM_STATE request, and the source it names: a normal application.
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;

/// The root window of the screen the window lives on, and whether the window is mapped.
bool queryWindow(xcb_connection_t* connection, xcb_window_t window, xcb_window_t& root, bool& mapped) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool ok = geometry != nullptr && attributes != nullptr;
    if (ok) {
        root = geometry->root;
        mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    }
    std::free(geometry);
    std::free(attributes);
    return ok;
}

/// A window that is not mapped yet carries its wanted state in its own _NET_WM_STATE property, which the window
/// manager reads when the window is first shown.
void setStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state, xcb_atom_t above,
                      bool onTop) {
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply != nullptr && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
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
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = onTop ? kStateAdd : kStateRemove;
    event.data.data32[1] = above;
    event.data.data32[2] = 0;
    event.data.data32[3] = kSourceApplication;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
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
