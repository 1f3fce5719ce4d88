#pragma once

// The X11 screen as the picker sees it: the root window's own pixels, in the X server's coordinates, so a position
// is one physical pixel whatever scale the toolkit draws at and on whichever monitor it lies.

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace prismel {

class X11Screen {
public:
    /// The program's own X connection; nothing when it does not run on X11.
    static std::optional<X11Screen> open();

    struct Pointer {
        QPoint position;
        /// False when the pointer is on another X screen of the display (another root), where position is that
        /// screen's.
        bool onThisScreen = true;
    };
    /// The pointer's hot spot on the root window.
    std::optional<Pointer> pointer() const;
    /// Whether the pointer and the keyboard can be grabbed now: false while another program holds either.
    bool inputGrabbable() const;
    /// The pixels of the square of 2 * radius + 1 around the centre, opaque; what lies off the root stays black.
    QImage grab(QPoint centre, int radius) const;
    /// Moves the pointer by so many pixels.
    void movePointer(int dx, int dy) const;

private:
    X11Screen() = default;

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    bool m_lsbFirst = true;
    std::uint32_t m_masks[3] = {0, 0, 0};
};

} // namespace prismel
