/*
 * Writes a colour as text for copying. The hexadecimal forms come from one composed code whose
 * letter case and "#" are then changed, while the hsl and oklch forms convert the channels once
 * and print them with more and more decimals until FindCssColour reads the same colour back. Those
 * two therefore depend on the CSS reader: a change in its parsing, rounding or gamut mapping can
 * change the text given here.
 */
#include "copy_formats.h"

#include "colour_spaces.h"
#include "contrast.h"
#include "css_colour.h"

#include <charconv>

namespace prismel {

namespace {

// More than enough for any code: an eight-bit step is 0.004 of a channel.
constexpr int kMostDecimals = 9;

/// The value with that many decimals, trailing zeros and a bare point dropped, never "-0"; a hue that rounds to a
/// whole turn is 0.
std::string Fixed(double value, int decimals, bool hue = false) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed, decimals);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Zeros go only when there is a point, so "100" stays as it is. A failed conversion leaves the
    // text empty and skips this block, so back() is not called on an empty string.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // Has to come after the zeros are gone: a hue of 359.97 with one decimal is first "360.0",
    // then "360", then "0".
    if (text == "-0" || (hue && text == "360")) {
        return "0";
    }
    return text;
}

/// The form with the fewest decimals that reads back as the colour.
template <typename Form> std::string WithFewestDecimals(PackedColour colour, Form form) {
    // One count of decimals serves all numbers of the form, and Fixed shortens each on its own,
    // hence 0.19 beside 0.652. A text that reads as no colour compares unequal as well, so the
    // loop goes on.
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        std::string text = form(decimals);
        if (FindCssColour(text) == colour) {
            return text;
        }
    }
    return form(kMostDecimals);
}

} // namespace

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
    const Channels hsl = ConvertColour(ColourSpace::Srgb, ColourSpace::Hsl, {red / 255.0, green / 255.0, blue / 255.0});
    return WithFewestDecimals(PackColour(red, green, blue), [&](int decimals) {
        return "hsl(" + Fixed(hsl[0], decimals, true) + ", " + Fixed(hsl[1] * 100, decimals) + "%, " +
               Fixed(hsl[2] * 100, decimals) + "%)";
    });
}

std::string CssOklch(int red, int green, int blue) {
    const Channels oklch =
        ConvertColour(ColourSpace::Srgb, ColourSpace::Oklch, {red / 255.0, green / 255.0, blue / 255.0});
    return WithFewestDecimals(PackColour(red, green, blue), [&](int decimals) {
        const std::string chroma = Fixed(oklch[1], decimals);
        // Without chroma the hue does nothing; 0 says so without noise.
        return "oklch(" + Fixed(oklch[0], decimals) + " " + chroma + " " +
               (chroma == "0" ? "0" : Fixed(oklch[2], decimals, true)) + ")";
    });
}

std::string HexLiteral(int red, int green, int blue, bool lowerCase) {
    return "0x" + CodeWithoutHash(red, green, blue, lowerCase);
}

std::string CodeOf(PackedColour colour, bool lowerCase) {
    // Red is the lowest byte: 0xFF901E gives "#1E90FF".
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
