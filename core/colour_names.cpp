#include "colour_names.h"

#include <array>
#include <cmath>
#include <limits>

namespace prismel {

namespace {

constexpr std::array<NamedColour, 139> kNamedColours = {{
    {"alice blue", PackColour(0xF0, 0xF8, 0xFF)},
    {"antique white", PackColour(0xFA, 0xEB, 0xD7)},
    {"aquamarine", PackColour(0x7F, 0xFF, 0xD4)},
    {"azure", PackColour(0xF0, 0xFF, 0xFF)},
    {"beige", PackColour(0xF5, 0xF5, 0xDC)},
    {"bisque", PackColour(0xFF, 0xE4, 0xC4)},
    {"black", PackColour(0x00, 0x00, 0x00)},
    {"blanched almond", PackColour(0xFF, 0xEB, 0xCD)},
    {"blue", PackColour(0x00, 0x00, 0xFF)},
    {"blue violet", PackColour(0x8A, 0x2B, 0xE2)},
    {"brown", PackColour(0xA5, 0x2A, 0x2A)},
    {"burlywood", PackColour(0xDE, 0xB8, 0x87)},
    {"cadet blue", PackColour(0x5F, 0x9E, 0xA0)},
    {"chartreuse", PackColour(0x7F, 0xFF, 0x00)},
    {"chocolate", PackColour(0xD2, 0x69, 0x1E)},
    {"coral", PackColour(0xFF, 0x7F, 0x50)},
    {"cornflower blue", PackColour(0x64, 0x95, 0xED)},
    {"cornsilk", PackColour(0xFF, 0xF8, 0xDC)},
    {"crimson", PackColour(0xDC, 0x14, 0x3C)},
    {"cyan", PackColour(0x00, 0xFF, 0xFF)},
    {"dark blue", PackColour(0x00, 0x00, 0x8B)},
    {"dark cyan", PackColour(0x00, 0x8B, 0x8B)},
    {"dark goldenrod", PackColour(0xB8, 0x86, 0x0B)},
    {"dark green", PackColour(0x00, 0x64, 0x00)},
    {"dark grey", PackColour(0xA9, 0xA9, 0xA9)},
    {"dark khaki", PackColour(0xBD, 0xB7, 0x6B)},
    {"dark magenta", PackColour(0x8B, 0x00, 0x8B)},
    {"dark olive green", PackColour(0x55, 0x6B, 0x2F)},
    {"dark orange", PackColour(0xFF, 0x8C, 0x00)},
    {"dark orchid", PackColour(0x99, 0x32, 0xCC)},
    {"dark red", PackColour(0x8B, 0x00, 0x00)},
    {"dark salmon", PackColour(0xE9, 0x96, 0x7A)},
    {"dark sea green", PackColour(0x8F, 0xBC, 0x8F)},
    {"dark slate blue", PackColour(0x48, 0x3D, 0x8B)},
    {"dark slate grey", PackColour(0x2F, 0x4F, 0x4F)},
    {"dark turquoise", PackColour(0x00, 0xCE, 0xD1)},
    {"dark violet", PackColour(0x94, 0x00, 0xD3)},
    {"deep pink", PackColour(0xFF, 0x14, 0x93)},
    {"deep sky blue", PackColour(0x00, 0xBF, 0xFF)},
    {"dim grey", PackColour(0x69, 0x69, 0x69)},
    {"dodger blue", PackColour(0x1E, 0x90, 0xFF)},
    {"firebrick", PackColour(0xB2, 0x22, 0x22)},
    {"floral white", PackColour(0xFF, 0xFA, 0xF0)},
    {"forest green", PackColour(0x22, 0x8B, 0x22)},
    {"gainsboro", PackColour(0xDC, 0xDC, 0xDC)},
    {"ghost white", PackColour(0xF8, 0xF8, 0xFF)},
    {"gold", PackColour(0xFF, 0xD7, 0x00)},
    {"goldenrod", PackColour(0xDA, 0xA5, 0x20)},
    {"green", PackColour(0x00, 0x80, 0x00)},
    {"green yellow", PackColour(0xAD, 0xFF, 0x2F)},
    {"grey", PackColour(0x80, 0x80, 0x80)},
    {"honeydew", PackColour(0xF0, 0xFF, 0xF0)},
    {"hot pink", PackColour(0xFF, 0x69, 0xB4)},
    {"indian red", PackColour(0xCD, 0x5C, 0x5C)},
    {"indigo", PackColour(0x4B, 0x00, 0x82)},
    {"ivory", PackColour(0xFF, 0xFF, 0xF0)},
    {"khaki", PackColour(0xF0, 0xE6, 0x8C)},
    {"lavender", PackColour(0xE6, 0xE6, 0xFA)},
    {"lavender blush", PackColour(0xFF, 0xF0, 0xF5)},
    {"lawn green", PackColour(0x7C, 0xFC, 0x00)},
    {"lemon chiffon", PackColour(0xFF, 0xFA, 0xCD)},
    {"light blue", PackColour(0xAD, 0xD8, 0xE6)},
    {"light coral", PackColour(0xF0, 0x80, 0x80)},
    {"light cyan", PackColour(0xE0, 0xFF, 0xFF)},
    {"light goldenrod yellow", PackColour(0xFA, 0xFA, 0xD2)},
    {"light green", PackColour(0x90, 0xEE, 0x90)},
    {"light grey", PackColour(0xD3, 0xD3, 0xD3)},
    {"light pink", PackColour(0xFF, 0xB6, 0xC1)},
    {"light salmon", PackColour(0xFF, 0xA0, 0x7A)},
    {"light sea green", PackColour(0x20, 0xB2, 0xAA)},
    {"light sky blue", PackColour(0x87, 0xCE, 0xFA)},
    {"light slate grey", PackColour(0x77, 0x88, 0x99)},
    {"light steel blue", PackColour(0xB0, 0xC4, 0xDE)},
    {"light yellow", PackColour(0xFF, 0xFF, 0xE0)},
    {"lime", PackColour(0x00, 0xFF, 0x00)},
    {"lime green", PackColour(0x32, 0xCD, 0x32)},
    {"linen", PackColour(0xFA, 0xF0, 0xE6)},
    {"magenta", PackColour(0xFF, 0x00, 0xFF)},
    {"maroon", PackColour(0x80, 0x00, 0x00)},
    {"medium aquamarine", PackColour(0x66, 0xCD, 0xAA)},
    {"medium blue", PackColour(0x00, 0x00, 0xCD)},
    {"medium orchid", PackColour(0xBA, 0x55, 0xD3)},
    {"medium purple", PackColour(0x93, 0x70, 0xDB)},
    {"medium sea green", PackColour(0x3C, 0xB3, 0x71)},
    {"medium slate blue", PackColour(0x7B, 0x68, 0xEE)},
    {"medium spring green", PackColour(0x00, 0xFA, 0x9A)},
    {"medium turquoise", PackColour(0x48, 0xD1, 0xCC)},
    {"medium violet red", PackColour(0xC7, 0x15, 0x85)},
    {"midnight blue", PackColour(0x19, 0x19, 0x70)},
    {"mint cream", PackColour(0xF5, 0xFF, 0xFA)},
    {"misty rose", PackColour(0xFF, 0xE4, 0xE1)},
    {"moccasin", PackColour(0xFF, 0xE4, 0xB5)},
    {"navajo white", PackColour(0xFF, 0xDE, 0xAD)},
    {"navy", PackColour(0x00, 0x00, 0x80)},
    {"old lace", PackColour(0xFD, 0xF5, 0xE6)},
    {"olive", PackColour(0x80, 0x80, 0x00)},
    {"olive drab", PackColour(0x6B, 0x8E, 0x23)},
    {"orange", PackColour(0xFF, 0xA5, 0x00)},
    {"orange red", PackColour(0xFF, 0x45, 0x00)},
    {"orchid", PackColour(0xDA, 0x70, 0xD6)},
    {"pale goldenrod", PackColour(0xEE, 0xE8, 0xAA)},
    {"pale green", PackColour(0x98, 0xFB, 0x98)},
    {"pale turquoise", PackColour(0xAF, 0xEE, 0xEE)},
    {"pale violet red", PackColour(0xDB, 0x70, 0x93)},
    {"papaya whip", PackColour(0xFF, 0xEF, 0xD5)},
    {"peach puff", PackColour(0xFF, 0xDA, 0xB9)},
    {"peru", PackColour(0xCD, 0x85, 0x3F)},
    {"pink", PackColour(0xFF, 0xC0, 0xCB)},
    {"plum", PackColour(0xDD, 0xA0, 0xDD)},
    {"powder blue", PackColour(0xB0, 0xE0, 0xE6)},
    {"purple", PackColour(0x80, 0x00, 0x80)},
    {"rebecca purple", PackColour(0x66, 0x33, 0x99)},
    {"red", PackColour(0xFF, 0x00, 0x00)},
    {"rosy brown", PackColour(0xBC, 0x8F, 0x8F)},
    {"royal blue", PackColour(0x41, 0x69, 0xE1)},
    {"saddle brown", PackColour(0x8B, 0x45, 0x13)},
    {"salmon", PackColour(0xFA, 0x80, 0x72)},
    {"sandy brown", PackColour(0xF4, 0xA4, 0x60)},
    {"sea green", PackColour(0x2E, 0x8B, 0x57)},
    {"seashell", PackColour(0xFF, 0xF5, 0xEE)},
    {"sienna", PackColour(0xA0, 0x52, 0x2D)},
    {"silver", PackColour(0xC0, 0xC0, 0xC0)},
    {"sky blue", PackColour(0x87, 0xCE, 0xEB)},
    {"slate blue", PackColour(0x6A, 0x5A, 0xCD)},
    {"slate grey", PackColour(0x70, 0x80, 0x90)},
    {"snow", PackColour(0xFF, 0xFA, 0xFA)},
    {"spring green", PackColour(0x00, 0xFF, 0x7F)},
    {"steel blue", PackColour(0x46, 0x82, 0xB4)},
    {"tan", PackColour(0xD2, 0xB4, 0x8C)},
    {"teal", PackColour(0x00, 0x80, 0x80)},
    {"thistle", PackColour(0xD8, 0xBF, 0xD8)},
    {"tomato", PackColour(0xFF, 0x63, 0x47)},
    {"turquoise", PackColour(0x40, 0xE0, 0xD0)},
    {"violet", PackColour(0xEE, 0x82, 0xEE)},
    {"wheat", PackColour(0xF5, 0xDE, 0xB3)},
    {"white", PackColour(0xFF, 0xFF, 0xFF)},
    {"white smoke", PackColour(0xF5, 0xF5, 0xF5)},
    {"yellow", PackColour(0xFF, 0xFF, 0x00)},
    {"yellow green", PackColour(0x9A, 0xCD, 0x32)},
}};

struct OkLab {
    double l, a, b;
};

double Linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

OkLab ToOkLab(PackedColour colour) {
    const double r = Linear(colour & 0xFF);
    const double g = Linear((colour >> 8) & 0xFF);
    const double b = Linear((colour >> 16) & 0xFF);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

} // namespace

std::span<const NamedColour> NamedColours() {
    return kNamedColours;
}

ColourName NearestColourName(PackedColour colour) {
    const OkLab target = ToOkLab(colour);
    const NamedColour* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::max();
    for (const NamedColour& named : kNamedColours) {
        if (named.colour == colour) {
            return {&named, true};
        }
        const OkLab candidate = ToOkLab(named.colour);
        const double distance = (candidate.l - target.l) * (candidate.l - target.l) +
                                (candidate.a - target.a) * (candidate.a - target.a) +
                                (candidate.b - target.b) * (candidate.b - target.b);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &named;
        }
    }
    return {nearest, false};
}

} // namespace prismel
