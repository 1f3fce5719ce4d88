#!/usr/bin/env python3
"""Draws the program's icon: three slider tracks in red, green and blue on a panel, with the mixed colour beside
them. Writes prismel-16.png, prismel-32.png and prismel-48.png in the 16 standard colours, prismel.svg, and
icon_pixels.h, the same pictures as rows of palette indices that the program builds its window icon from without
decoding an image file. Run it from this folder after changing the picture; the files it writes are checked in."""

import struct
import zlib

# The 16 colours of the classic desktop palette.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, GREY, SILVER, WHITE = 0, 8, 7, 15
RED, LIME, BLUE, FUCHSIA = 9, 10, 12, 13
TRANSPARENT = 16  # one index past the palette, written with alpha 0

# The picture, drawn for each size on that size's own pixel grid: (left, top, width, height, colour), in order.
# At 16 pixels the tracks are bars; from 32 pixels up they get a groove, a thumb and a light edge on the panel.
SHAPES_16 = [
    (0, 1, 16, 14, GREY),      # panel frame
    (1, 2, 14, 12, SILVER),    # panel
    (2, 3, 8, 2, RED),         # red track, filled to the thumb
    (10, 4, 3, 1, GREY),       # the rest of the track
    (2, 7, 4, 2, LIME),
    (6, 8, 7, 1, GREY),
    (2, 11, 10, 2, BLUE),
    (12, 12, 1, 1, GREY),
    (13, 3, 2, 10, FUCHSIA),   # the mixed colour
    (13, 3, 2, 1, WHITE),
]


def detailed(size, panel_top, track_left, track_length, groove, fill, thumb, centres, lengths, swatch):
    """A panel with a light top and left edge, three tracks with grooves and thumbs, and the mixed colour in a
    black border, for a grid of that size."""
    shapes = [
        (0, panel_top, size, size - 2 * panel_top, GREY),
        (1, panel_top + 1, size - 2, size - 2 * panel_top - 2, SILVER),
        (1, panel_top + 1, size - 2, 1, WHITE),
        (1, panel_top + 1, 1, size - 2 * panel_top - 2, WHITE),
    ]
    thumb_width, thumb_height = thumb
    for centre, length, colour in zip(centres, lengths, (RED, LIME, BLUE)):
        shapes.append((track_left, centre - groove // 2, track_length, groove, GREY))
        shapes.append((track_left, centre - fill // 2, length, fill, colour))
        left = track_left + length - thumb_width // 2
        top = centre - thumb_height // 2
        shapes.append((left, top, thumb_width, thumb_height, BLACK))
        shapes.append((left + 1, top + 1, thumb_width - 2, thumb_height - 2, WHITE))
    left, top, width, height = swatch
    shapes.append((left, top, width, height, BLACK))
    shapes.append((left + 1, top + 1, width - 2, height - 2, FUCHSIA))
    shapes.append((left + 1, top + 1, width - 2, max(1, height // 12), WHITE))
    return shapes


PICTURES = {
    16: SHAPES_16,
    32: detailed(32, panel_top=2, track_left=3, track_length=18, groove=2, fill=4, thumb=(4, 8),
                 centres=(8, 16, 24), lengths=(12, 6, 15), swatch=(23, 5, 7, 22)),
    48: detailed(48, panel_top=3, track_left=4, track_length=28, groove=3, fill=5, thumb=(5, 13),
                 centres=(12, 24, 36), lengths=(18, 9, 23), swatch=(35, 7, 10, 34)),
}


def render(size):
    pixels = [[TRANSPARENT] * size for _ in range(size)]
    for left, top, width, height, colour in PICTURES[size]:
        for y in range(max(0, top), min(size, top + height)):
            for x in range(max(0, left), min(size, left + width)):
                pixels[y][x] = colour
    return pixels


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels):
    size = len(pixels)
    palette = b"".join(bytes(c) for c in PALETTE) + bytes((0, 0, 0))
    alpha = bytes([255] * len(PALETTE) + [0])
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)))
        out.write(chunk(b"PLTE", palette))
        out.write(chunk(b"tRNS", alpha))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def write_svg(path):
    def hex_colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    # The most detailed picture, which scales best.
    size = max(PICTURES)
    rects = []
    for index, (left, top, width, height, colour) in enumerate(PICTURES[size]):
        corner = ' rx="1"' if index == 0 else ""
        rects.append(f'  <rect x="{left}" y="{top}" width="{width}" height="{height}"{corner} '
                     f'fill="{hex_colour(colour)}"/>')
    with open(path, "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
                  f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">\n')
        out.write("  <title>Prismel</title>\n")
        out.write("\n".join(rects) + "\n</svg>\n")


def write_header(path, sizes):
    digits = "0123456789ABCDEF"
    with open(path, "w") as out:
        out.write("#pragma once\n\n")
        out.write("// Written by draw_icon.py: the program's icon as rows of indices into the 16-colour palette, '.' "
                  "for transparent.\n\n")
        out.write("#include <array>\n#include <cstdint>\n\nnamespace prismel::icon {\n\n")
        # The rows stay one to a line, so that the picture can be seen in the source.
        out.write("// clang-format off\n")
        out.write("inline constexpr std::array<std::uint32_t, 16> kPalette = {\n")
        for i in range(0, 16, 4):
            out.write("    " + ", ".join("0x%02X%02X%02X" % PALETTE[j] for j in range(i, i + 4)) + ",\n")
        out.write("};\n")
        for size in sizes:
            out.write(f"\ninline constexpr const char* kPixels{size}[{size}] = {{\n")
            for row in render(size):
                out.write('    "' + "".join("." if p == TRANSPARENT else digits[p] for p in row) + '",\n')
            out.write("};\n")
        out.write("// clang-format on\n")
        out.write("\n} // namespace prismel::icon\n")


if __name__ == "__main__":
    for size in (16, 32, 48):
        write_png(f"prismel-{size}.png", render(size))
    write_svg("prismel.svg")
    write_header("icon_pixels.h", (16, 32, 48))
