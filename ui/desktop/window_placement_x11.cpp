/*
 * Asks the X11 window manager about the frame around a window and reads what it answers.
 * RequestFrameExtents sends the question; FrameExtents later takes the frame from the toolkit if
 * the window is shown and framed, and otherwise from a property on the window. RequestUnmaximised
 * is a separate request with no answer to collect. Without an X11 connection both requests return
 * at once and the property counts as zero margins.
 */
#include "window_placement.h"

#include "x11_window_manager.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace prismel {

namespace {

/// Left, right, top, bottom in device pixels, when the window carries them.
bool readExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, std::uint32_t (&out)[4]) {
    const std::optional<std::vector<std::uint32_t>> items =
        x11::ReadProperty32(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    // Any other length is refused, so that the copy fills out completely; on false, out keeps what
    // the caller put there.
    if (!items || items->size() != 4) {
        return false;
    }
    std::copy(items->begin(), items->end(), out);
    return true;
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
    // winId() creates the native window if there is none yet, so the question can name a window
    // before the first show.
    x11::SendToRoot(connection, root, static_cast<xcb_window_t>(window.winId()), request);
    xcb_flush(connection);
}

void RequestUnmaximised(QWidget& window) {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        // Tested first because winId() below would otherwise create a native window just to send
        // this request.
        return;
    }
    const xcb_atom_t state = x11::InternAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t vertically = x11::InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horizontally = x11::InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const xcb_window_t root = x11::DefaultRoot(connection);
    if (root == XCB_WINDOW_NONE || !x11::WindowManagerSupports(connection, vertically)) {
        return;
    }
    // EWMH: remove (0) both states, asked by a normal application (1).
    x11::SendToRoot(connection, root, static_cast<xcb_window_t>(window.winId()), state,
                    {0, vertically, horizontally, 1});
    xcb_flush(connection);
}

namespace {

/// The window manager's answer to RequestFrameExtents, when it has come; asked once, without waiting.
QMargins answeredExtents(QWidget& window) {
    xcb_connection_t* connection = x11::Connection();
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
    // The property lists left, right, top, bottom, but QMargins takes left, top, right, bottom,
    // hence the indexes 0, 2, 1, 3. At a ratio of 2, a 37-pixel title bar gives 18.5 and is
    // rounded to 19.
    return QMargins(dip(pixels[0]), dip(pixels[2]), dip(pixels[1]), dip(pixels[3]));
}

} // namespace

QMargins FrameExtents(QWidget& window) {
    if (window.isVisible()) {
        const QRect frame = window.frameGeometry();
        const QRect client = window.geometry();
        // Equal rectangles mean that the toolkit reports no frame, so the window manager's own
        // answer is tried instead.
        if (frame != client) {
            return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                            frame.bottom() - client.bottom());
        }
    }
    return answeredExtents(window);
}

} // namespace prismel
