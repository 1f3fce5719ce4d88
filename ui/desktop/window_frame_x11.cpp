/*
 * Learns the frame's size in two steps: a request goes to the window manager through the root
 * window, and the answer is read later from a property on the window itself. Once a shown window's
 * frame and client rectangles differ, they are used instead of the property.
 */
#include "window_frame.h"

#include "x11_window_manager.h"

#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace prismel {

namespace {

/// Left, right, top, bottom in device pixels, when the window carries them.
bool readExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, std::uint32_t (&out)[4]) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    // Four 32-bit values make 16 bytes; a missing or shorter property fails here and leaves out
    // untouched.
    const bool ok = reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 16;
    if (ok) {
        std::memcpy(out, xcb_get_property_value(reply), sizeof out);
    }
    std::free(reply);
    return ok;
}

} // namespace

void RequestFrameExtents(QWidget& window) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t root = x11::DefaultRoot(connection);
    const xcb_atom_t request = x11::InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (root == XCB_WINDOW_NONE || !x11::WindowManagerSupports(connection, request)) {
        return;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

namespace {

/// The window manager's answer to RequestFrameExtents, when it has come; asked once, without waiting.
QMargins answeredExtents(QWidget& window) {
    xcb_connection_t* connection = x11::Connection();
    // winId() below would create the native window, so a window that has none yet gets zero
    // margins instead.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        return {};
    }
    const xcb_atom_t extents = x11::InternAtom(connection, "_NET_FRAME_EXTENTS");
    std::uint32_t pixels[4] = {};
    if (extents == XCB_ATOM_NONE ||
        !readExtents(connection, static_cast<xcb_window_t>(window.winId()), extents, pixels)) {
        return {};
    }
    const double ratio = window.devicePixelRatioF();
    const auto dip = [ratio](std::uint32_t px) { return static_cast<int>(std::lround(px / ratio)); };
    // The property runs left, right, top, bottom, but QMargins takes left, top, right, bottom: 2,
    // 4, 60, 8 at a ratio of 2 become 1, 30, 2, 4.
    return QMargins(dip(pixels[0]), dip(pixels[2]), dip(pixels[1]), dip(pixels[3]));
}

} // namespace

QMargins FrameExtents(QWidget& window) {
    if (window.isVisible()) {
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        // Equal rectangles on a shown window mean the toolkit knows no frame, so the property is
        // tried.
        if (frame != client) {
            return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                            frame.bottom() - client.bottom());
        }
    }
    return answeredExtents(window);
}

} // namespace prismel
