/*
 * Builds the copied texts from channel values or a packed colour. The hexadecimal forms start from
 * one composed "#RRGGBB" code, which is then put in the wanted letter case and may lose its first
 * character, while the CSS forms are written straight from the numbers. The contrast line grades
 * the full ratio, not the two-decimal text printed beside it.
 */
#include "copy_formats.h"

#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace prismel {

std::string CodeWithoutHash(int red, int green, int blue, bool lowerCase) {
    return ApplyCodeCase(ComposeColourCode(red, green, blue), lowerCase).substr(1);
}

std::string CodeInOtherCase(int red, int green, int blue, bool lowerCase) {
    return ApplyCodeCase(ComposeColourCode(red, green, blue), !lowerCase);
}

std::string CssRgb(int red, int green, int blue) {
    return "rgb(" + FormatDecimal(red) + ", " + FormatDecimal(green) + ", " + FormatDecimal(blue) + ")";
}

std::string CssHsl(int red, int green, int blue) {
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lightness = (high + low) / 2.0;
    const double spread = high - low;
    double hue = 0;
    double saturation = 0;
    // Greys keep hue 0 and saturation 0. Black and white would also make the saturation divisor 0.
    if (spread > 0) {
        saturation = spread / (1.0 - std::abs(2.0 * lightness - 1.0));
        if (high == r) {
            // When blue exceeds green the quotient is negative; adding 6 before the remainder
            // wraps it to the top of the circle, so -0.5 becomes 5.5, or 330 degrees.
            hue = std::fmod((g - b) / spread + 6.0, 6.0);
        } else if (high == g) {
            hue = (b - r) / spread + 2.0;
        } else {
            hue = (r - g) / spread + 4.0;
        }
        hue *= 60.0;
    }
    const auto whole = [](double value) { return static_cast<long long>(std::floor(value + 0.5)); };
    // A hue of 359.5 or more rounds to 360, which the remainder turns back into 0.
    return "hsl(" + FormatDecimal(whole(hue) % 360) + ", " + FormatDecimal(whole(saturation * 100.0)) + "%, " +
           FormatDecimal(whole(lightness * 100.0)) + "%)";
}

std::string HexLiteral(int red, int green, int blue, bool lowerCase) {
    return "0x" + CodeWithoutHash(red, green, blue, lowerCase);
}

std::string CodeOf(PackedColour colour, bool lowerCase) {
    return ApplyCodeCase(ComposeColourCode(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                           static_cast<int>((colour >> 16) & 0xFF)),
                         lowerCase);
}

std::string ContrastLine(PackedColour text, PackedColour background, bool lowerCase) {
    const double ratio = ContrastRatio(text, background);
    return CodeOf(text, lowerCase) + " on " + CodeOf(background, lowerCase) + ": " + FormatContrastRatio(ratio) + ", " +
           DescribeGrade(GradeOf(ratio));
}

} // namespace prismel
