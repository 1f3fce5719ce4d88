/*
 * Reads pixels and the pointer's position straight from the X server's root window, checks whether
 * input can be grabbed, and moves the pointer. open must succeed first: it gathers the root's
 * size, pixel layout, byte order and channel masks, which grab later needs to decode the server's
 * raw image. The queries wait for their replies, while requests without a reply are flushed so
 * that they are sent at once. Coordinates are the root's own pixels.
 */
#include "screen_grab_x11.h"

#include "ui/desktop/x11_window_manager.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace prismel {

namespace {

/// A channel of a pixel under one of the visual's masks, widened to 0..255.
int ChannelOf(std::uint32_t pixel, std::uint32_t mask) {
    // An empty mask has no lowest bit to shift to, and top would be 0, which the last line divides
    // by.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    const std::uint32_t top = (1u << bits) - 1;
    // Scales with rounding and expects the mask's bits to be contiguous. With mask 0xF800, five
    // bits, top is 31 and a value of 16 gives (16 * 255 + 15) / 31 = 132; 31 gives 255. An
    // eight-bit channel comes out unchanged.
    return static_cast<int>((value * 255 + top / 2) / top);
}

} // namespace

std::optional<X11Screen> X11Screen::open() {
    xcb_connection_t* connection = x11::Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // The first screen: the toolkit's xcb platform shows every monitor on one root (Xinerama or RandR).
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (screen == nullptr) {
        return std::nullopt;
    }
    X11Screen result;
    result.m_connection = connection;
    result.m_root = screen->root;
    result.m_width = screen->width_in_pixels;
    result.m_height = screen->height_in_pixels;
    result.m_lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    // Depth is not the storage size: a root of depth 24 usually keeps each pixel in 32 bits. The
    // step from pixel to pixel must therefore come from the format listed for that depth.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0; xcb_format_next(&formats)) {
        if (formats.data->depth == screen->root_depth) {
            result.m_bitsPerPixel = formats.data->bits_per_pixel;
        }
    }
    // The channel masks belong to the visual, not to the depth, so the root's own visual is
    // searched for among those of all depths.
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen->root_visual) {
                result.m_masks[0] = visuals.data->red_mask;
                result.m_masks[1] = visuals.data->green_mask;
                result.m_masks[2] = visuals.data->blue_mask;
            }
        }
    }
    // Other layouts, such as packed 24 bits, are refused here, so grab only has to deal with two
    // or four bytes per pixel.
    if (result.m_bitsPerPixel != 32 && result.m_bitsPerPixel != 16) {
        return std::nullopt;
    }
    return result;
}

std::optional<X11Screen::Pointer> X11Screen::pointer() const {
    const x11::Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    if (reply == nullptr) {
        return std::nullopt;
    }
    // The server can report a pointer that is on another X screen; the flag passes this on,
    // because the position then does not lie on this root.
    return Pointer{QPoint(reply->root_x, reply->root_y), reply->same_screen != 0};
}

bool X11Screen::inputGrabbable() const {
    // The toolkit's pointer grab through the input extension reports success even when another client holds the
    // pointer; the core requests say AlreadyGrabbed. Each is taken and let go at once, before the toolkit's own
    // grabs and before the loupe shows.
    const x11::Reply<xcb_grab_pointer_reply_t> pointer(
        xcb_grab_pointer_reply(m_connection,
                               xcb_grab_pointer(m_connection, 0, m_root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
                               nullptr));
    const bool pointerFree = pointer != nullptr && pointer->status == XCB_GRAB_STATUS_SUCCESS;
    const x11::Reply<xcb_grab_keyboard_reply_t> keyboard(xcb_grab_keyboard_reply(
        m_connection,
        xcb_grab_keyboard(m_connection, 0, m_root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    const bool keyboardFree = keyboard != nullptr && keyboard->status == XCB_GRAB_STATUS_SUCCESS;
    // Only a grab that succeeded is released. If one of the two fails, the other must still be let
    // go, or this client would go on holding the input.
    if (pointerFree) {
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
    }
    if (keyboardFree) {
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    }
    // Ungrab requests have no reply to wait for, so without the flush they could stay in xcb's
    // buffer and the grabs would outlast this call.
    xcb_flush(m_connection);
    return pointerFree && keyboardFree;
}

// The result is always 2 * radius + 1 pixels square with centre in the middle, wherever centre
// lies; what cannot be read stays black.
QImage X11Screen::grab(QPoint centre, int radius) const {
    const int side = 2 * radius + 1;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Only the part on the root can be read: asking for more is an error of the X server.
    const int left = std::max(centre.x() - radius, 0);
    const int top = std::max(centre.y() - radius, 0);
    // right and bottom are exclusive, hence the + 1. With centre x 3 and radius 7 on a wide root,
    // left is 0 instead of -4 and right is 11, so 11 of the 15 columns are asked for.
    const int right = std::min(centre.x() + radius + 1, m_width);
    const int bottom = std::min(centre.y() + radius + 1, m_height);
    // Nothing of the square lies on the root. Leaving here also keeps negative sizes out of the
    // unsigned casts and a zero height out of the stride's division.
    if (left >= right || top >= bottom) {
        return image;
    }
    const auto width = static_cast<std::uint16_t>(right - left);
    const auto height = static_cast<std::uint16_t>(bottom - top);
    const x11::Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, static_cast<std::int16_t>(left),
                      static_cast<std::int16_t>(top), width, height, ~0u),
        nullptr));
    // When the server refuses the request there is no reply, and the caller gets the square still
    // black.
    if (reply == nullptr) {
        return image;
    }
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    const int bytesPerPixel = m_bitsPerPixel / 8;
    const int length = xcb_get_image_data_length(reply.get());
    // Rows are padded to 32 bits.
    const int stride = length / height;
    for (int y = 0; y < height; ++y) {
        // Shifts the row by what was cut off above, as the column index below does on the left:
        // with centre x 3 and radius 7, the first column read goes to 0 - (3 - 7) = 4, and 0..3
        // stay black.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(top - (centre.y() - radius) + y));
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = data + y * stride + x * bytesPerPixel;
            std::uint32_t pixel = 0;
            for (int b = 0; b < bytesPerPixel; ++b) {
                // Puts the pixel together from its lowest byte, whatever the order of this
                // machine. When the most significant byte comes first, the bytes F8 00 give
                // 0xF800: b = 0 takes the second byte and b = 1 the first.
                const int byte = m_lsbFirst ? b : bytesPerPixel - 1 - b;
                pixel |= static_cast<std::uint32_t>(p[byte]) << (8 * b);
            }
            line[left - (centre.x() - radius) + x] =
                qRgb(ChannelOf(pixel, m_masks[0]), ChannelOf(pixel, m_masks[1]), ChannelOf(pixel, m_masks[2]));
        }
    }
    return image;
}

void X11Screen::movePointer(int dx, int dy) const {
    // With no destination window the offsets count from the pointer's present position, and with
    // no source window the move does not depend on where the pointer is.
    xcb_warp_pointer(m_connection, XCB_WINDOW_NONE, XCB_WINDOW_NONE, 0, 0, 0, 0, static_cast<std::int16_t>(dx),
                     static_cast<std::int16_t>(dy));
    xcb_flush(m_connection);
}

} // namespace prismel
