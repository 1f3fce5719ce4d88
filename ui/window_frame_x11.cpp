/*
 * Finds the width of a window's frame, from the toolkit's geometry once the window is visible and
 * framed, otherwise from the _NET_FRAME_EXTENTS property on the window. RequestFrameExtents asks
 * the window manager to set that property and returns without waiting. FrameExtents only reads, so
 * for a window not yet shown the request must go out earlier, and zero margins can mean that the
 * answer has not come yet.
 */
#include "window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace prismel {

namespace {

// Waits for the server's reply, which the caller of xcb must free. The 0 has the server create a
// name it doesn't know, so XCB_ATOM_NONE here means that the request failed.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply == nullptr ? xcb_atom_t{XCB_ATOM_NONE} : reply->atom;
    std::free(reply);
    return atom;
}

xcb_window_t defaultRoot(xcb_connection_t* connection) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

bool supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply != nullptr && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length comes in bytes and each atom takes four.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i) {
            found = atoms[i] == feature;
        }
    }
    std::free(reply);
    return found;
}

/// Left, right, top, bottom in device pixels, when the window carries them.
bool readExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, std::uint32_t (&out)[4]) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    // Exactly four 32-bit values are accepted; otherwise out stays as it was.
    const bool ok = reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16;
    if (ok) {
        std::memcpy(out, xcb_get_property_value(reply), sizeof out);
    }
    std::free(reply);
    return ok;
}

// Null when the application runs on another platform than X11, such as Wayland; callers then give
// up quietly.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

} // namespace

void RequestFrameExtents(QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t root = defaultRoot(connection);
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // A window manager that doesn't list the request among its supported features is not asked.
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || !supports(connection, root, request)) {
        return;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    // winId creates the native window if there is none yet, so the request works before the first
    // show.
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // xcb buffers what it sends; without the flush the request could stay in the client.
    xcb_flush(connection);
}

namespace {

/// The window manager's answer to RequestFrameExtents, when it has come; asked once, without waiting.
QMargins answeredExtents(QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    // Checked before winId is called below, so that merely asking for the margins never creates
    // the native window.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        return {};
    }
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    std::uint32_t pixels[4] = {};
    if (extents == XCB_ATOM_NONE ||
        !readExtents(connection, static_cast<xcb_window_t>(window.winId()), extents, pixels)) {
        return {};
    }
    const double ratio = window.devicePixelRatioF();
    const auto dip = [ratio](std::uint32_t px) { return static_cast<int>(std::lround(px / ratio)); };
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom. At a ratio of 2, the values 4, 4, 56, 4 become left 2, top 28, right 2, bottom 2.
    return QMargins(dip(pixels[0]), dip(pixels[2]), dip(pixels[1]), dip(pixels[3]));
}

} // namespace

QMargins FrameExtents(QWidget& window) {
    if (window.isVisible()) {
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        // Equal rectangles mean that the toolkit knows of no frame, so the property is tried
        // instead.
        if (frame != client) {
            return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                            frame.bottom() - client.bottom());
        }
    }
    return answeredExtents(window);
}

} // namespace prismel
