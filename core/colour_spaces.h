#pragma once

// The colour spaces CSS colours are written in, and the conversions between them exactly as CSS Color 4 defines
// them: every space goes to and from CIE XYZ with the D65 white, the D50 spaces (lab, lch, prophoto-rgb, xyz-d50)
// through the Bradford adaptation, in double precision. The rgb spaces are gamma-encoded with 1 for full
// intensity; hsl and hwb hold the hue in degrees and the other two as fractions 0..1; lab and lch hold L 0..100;
// oklab and oklch hold L 0..1. Nothing is clamped: a colour outside a space's gamut keeps its values.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace prismel {

enum class ColourSpace : unsigned char {
    Srgb,
    SrgbLinear,
    DisplayP3,
    DisplayP3Linear,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Hsl,
    Hwb,
    Lab,
    Lch,
    Oklab,
    Oklch,
};

using Channels = std::array<double, 3>;

/// A space by the name color() and color-mix() give it ("display-p3", "xyz" for xyz-d65, "oklch"), in any letter
/// case.
std::optional<ColourSpace> ColourSpaceNamed(std::string_view name);

/// The three channels in CIE XYZ relative to D65 (Y = 1 for the white).
Channels ToXyzD65(ColourSpace space, const Channels& channels);
/// The inverse of ToXyzD65. A hue that has no meaning (a grey) comes out as 0.
Channels FromXyzD65(ColourSpace space, const Channels& xyz);

/// The same colour in another space.
Channels ConvertColour(ColourSpace from, ColourSpace to, const Channels& channels);

/// Which channel holds the hue in hsl, hwb, lch and oklch; nothing in the other spaces.
std::optional<std::size_t> HueChannelOf(ColourSpace space);

} // namespace prismel
