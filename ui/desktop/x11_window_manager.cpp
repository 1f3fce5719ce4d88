/*
 * Wraps the xcb calls that the window code needs. InternAtom and ReadProperty32 each wait for the
 * X server's reply, while SendToRoot only queues an event that the caller must flush.
 * WindowManagerSupports combines the others: it finds the root window, interns the atom of the
 * list and searches the list read from the root. Failures come back as a null pointer, a none
 * value, an empty optional or false.
 */
#include "x11_window_manager.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstring>

namespace prismel::x11 {

namespace {

// Far more atoms than any window manager lists.
constexpr std::uint32_t kMostSupportedAtoms = 4096;

} // namespace

xcb_connection_t* Connection() {
    // qGuiApp is null before the application object exists, and nativeInterface gives null on
    // another platform; both end as no connection.
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    // The 0 lets the server create an unknown name, so the none value means that the request
    // failed, not that the atom is unused.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
}

xcb_window_t DefaultRoot(xcb_connection_t* connection) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

std::optional<std::vector<std::uint32_t>> ReadProperty32(xcb_connection_t* connection, xcb_window_t window,
                                                         xcb_atom_t property, xcb_atom_t type, std::uint32_t maxItems) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, maxItems), nullptr));
    if (reply == nullptr || reply->format != 32 || reply->type != type) {
        return std::nullopt;
    }
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: four extents come as 16, which makes 4 items.
    return std::vector<std::uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

void SendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    // The two substructure masks direct the event to the client that manages the root's children,
    // which is the window manager.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

bool WindowManagerSupports(xcb_connection_t* connection, xcb_atom_t feature) {
    const xcb_window_t root = DefaultRoot(connection);
    const xcb_atom_t supported = InternAtom(connection, "_NET_SUPPORTED");
    if (root == XCB_WINDOW_NONE || supported == XCB_ATOM_NONE || feature == XCB_ATOM_NONE) {
        return false;
    }
    const std::optional<std::vector<std::uint32_t>> atoms =
        ReadProperty32(connection, root, supported, XCB_ATOM_ATOM, kMostSupportedAtoms);
    return atoms && std::find(atoms->begin(), atoms->end(), feature) != atoms->end();
}

} // namespace prismel::x11
