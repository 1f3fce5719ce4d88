#pragma once

// The colour science the program uses, in one place: the sRGB transfer curve, the WCAG 2 contrast ratio, the APCA
// lightness contrast, OKLab both ways, and how a reader with a colour-vision deficiency sees a colour. Everything works
// on packed colours (see colour_text.h) and plain numbers.

#include "colour_text.h"

#include <array>

namespace prismel {

/// An sRGB channel 0..255 as linear light 0..1.
double DecodeSrgb(int channel);
/// The sRGB transfer curve both ways on any number: encoded 0..1 is light 0..1, and below 0 each is the mirror
/// image of the other side, as CSS Color 4 extends it; nothing is clamped.
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

/// What linear red, green and blue each weigh in the relative luminance (Rec. 709, as WCAG 2 has it).
inline constexpr std::array<double, 3> kLuminanceWeights = {0.2126, 0.7152, 0.0722};
/// The WCAG 2 relative luminance, 0 for black to 1 for white.
double RelativeLuminance(PackedColour colour);
/// The WCAG 2 contrast ratio, (L1 + 0.05) / (L2 + 0.05) of the lighter over the darker: 1 to 21. Symmetric.
double ContrastRatio(PackedColour text, PackedColour background);

/// The APCA-W3 (0.0.98G-4g) lightness contrast Lc of text on a background: about 106 for black on white, about -108
/// for white on black, 0 when the two are too close to tell apart. Not symmetric: the sign says which is darker.
double ApcaContrast(PackedColour text, PackedColour background);

struct OkLab {
    double l, a, b;
};
/// OKLab to linear sRGB in its author's figures: a cone response is l + a * row[1] + b * row[2] of the first
/// matrix (row[0] is 1), and linear sRGB the second matrix times the cubed responses.
inline constexpr std::array<std::array<double, 3>, 3> kOkLabToLms = {{
    {1.0, 0.3963377774, 0.2158037573},
    {1.0, -0.1055613458, -0.0638541728},
    {1.0, -0.0894841775, -1.2914855480},
}};
inline constexpr std::array<std::array<double, 3>, 3> kLmsToLinearRgb = {{
    {4.0767416621, -3.3077115913, 0.2309699292},
    {-1.2684380046, 2.6097574011, -0.3413193965},
    {-0.0041960863, -0.7034186147, 1.7076147010},
}};
OkLab ToOkLab(PackedColour colour);

/// Linear-light sRGB, 0..1 per channel inside the gamut.
struct LinearRgb {
    double r, g, b;
};
/// The linear sRGB of an OKLab colour; outside the sRGB gamut some channel is below 0 or above 1.
LinearRgb ToLinearRgb(const OkLab& lab);
/// The nearest packed colour: each channel clamped to 0..1, encoded and rounded.
PackedColour PackLinearRgb(const LinearRgb& rgb);

/// The colour visions the sample can be previewed in.
enum class ColourVision : unsigned char { Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };
inline constexpr std::array<ColourVision, 5> kColourVisions = {ColourVision::Normal, ColourVision::Protanopia,
                                                               ColourVision::Deuteranopia, ColourVision::Tritanopia,
                                                               ColourVision::Achromatopsia};

/// "Normal Vision", "Protanopia", ...
const char* ColourVisionName(ColourVision vision);

/// The colour as a reader with that vision sees it: Machado, Oliveira and Fernandes (2009) at full severity for the
/// three dichromacies, Rec. 709 luminance for achromatopsia; worked in linear light, then encoded, clamped and
/// rounded.
PackedColour SeenWith(ColourVision vision, PackedColour colour);

} // namespace prismel
