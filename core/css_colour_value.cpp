#include "css_colour_value.h"

#include <cstddef>

namespace prismel {

namespace {

// The kinds of channel that the standard counts as analogous from one space to another.
enum class Kind : unsigned char { Red, Green, Blue, Lightness, Colourfulness, Hue, OpponentA, OpponentB, Other };

std::array<Kind, 3> KindsOf(ColourSpace space) {
    switch (space) {
    case ColourSpace::Hsl: return {Kind::Hue, Kind::Colourfulness, Kind::Lightness};
    case ColourSpace::Hwb: return {Kind::Hue, Kind::Other, Kind::Other};
    case ColourSpace::Lab:
    case ColourSpace::Oklab: return {Kind::Lightness, Kind::OpponentA, Kind::OpponentB};
    case ColourSpace::Lch:
    case ColourSpace::Oklch: return {Kind::Lightness, Kind::Colourfulness, Kind::Hue};
    default: return {Kind::Red, Kind::Green, Kind::Blue}; // the rgb spaces and xyz
    }
}

// Below these a converted colour counts as a grey, whose hue means nothing. For lch and oklch they are the
// standard's own; hsl and hwb work on sRGB fractions, where an eight-bit step is 0.004.
constexpr double kGreyLchChroma = 0.0015;
constexpr double kGreyOklchChroma = 0.000004;
constexpr double kGreySrgbSpread = 0.00001;

bool IsGrey(ColourSpace space, const Channels& c) {
    switch (space) {
    case ColourSpace::Hsl: return c[1] <= kGreySrgbSpread;
    case ColourSpace::Hwb: return c[1] + c[2] >= 1 - kGreySrgbSpread;
    case ColourSpace::Lch: return c[1] <= kGreyLchChroma;
    case ColourSpace::Oklch: return c[1] <= kGreyOklchChroma;
    default: return false;
    }
}

} // namespace

Channels ChannelsOf(const CssColourValue& colour) {
    Channels channels = colour.channels;
    for (std::size_t i = 0; i < 3; ++i) {
        if (colour.missing[i]) {
            channels[i] = 0;
        }
    }
    return channels;
}

CssColourValue ConvertForMixing(const CssColourValue& colour, ColourSpace space) {
    if (colour.space == space) {
        return colour;
    }
    CssColourValue result;
    result.space = space;
    result.channels = ConvertColour(colour.space, space, ChannelsOf(colour));
    result.alpha = colour.alpha;
    result.missing[3] = colour.missing[3];
    const std::array<Kind, 3> from = KindsOf(colour.space);
    const std::array<Kind, 3> to = KindsOf(space);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!colour.missing[i] || from[i] == Kind::Other) {
            continue;
        }
        for (std::size_t j = 0; j < 3; ++j) {
            if (to[j] == from[i]) {
                result.missing[j] = true;
            }
        }
    }
    if (const std::optional<std::size_t> hue = HueChannelOf(space); hue && IsGrey(space, result.channels)) {
        result.missing[*hue] = true;
    }
    return result;
}

} // namespace prismel
