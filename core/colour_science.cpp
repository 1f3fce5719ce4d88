/*
 * Takes packed colours to linear light and OKLab and back, and works out contrast and simulated
 * colour vision from them. Two tables, each built once on first use, stand in for the transfer
 * curve: DecodedChannels on the way to linear light and RoundingThresholds on the way back. The
 * WCAG luminance and ToOkLab read the first, PackLinearRgb reads the second, and SeenWith applies
 * the curve itself. APCA stays apart with its own power curve and weights, so its luminances must
 * not be mixed with those of RelativeLuminance.
 */
#include "colour_science.h"

#include "channel_value.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace prismel {

namespace {

// A fraction for which ChannelOfFraction has no answer becomes channel 0.
int ToChannel(double encoded) {
    return ChannelOfFraction(encoded).value_or(0);
}

// The searches that need these many times per colour read tables instead of the curve's powers; the figures are
// the same.
const std::array<double, 256>& DecodedChannels() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together; after that the table is only read.
    static const std::array<double, 256> kDecoded = [] {
        std::array<double, 256> decoded{};
        for (int channel = 0; channel < 256; ++channel) {
            decoded[static_cast<std::size_t>(channel)] = SrgbToLinear(channel / 255.0);
        }
        return decoded;
    }();
    return kDecoded;
}

// The index is not checked, so the channel must lie in 0..255.
double Decoded(int channel) {
    return DecodedChannels()[static_cast<std::size_t>(channel)];
}

// The least linear light that encodes and rounds to each channel value above 0: a channel value is the count of
// these at or below the light.
const std::array<double, 255>& RoundingThresholds() {
    static const std::array<double, 255> kThresholds = [] {
        std::array<double, 255> thresholds{};
        for (int channel = 0; channel < 255; ++channel) {
            // The starting guess is the light half way between two channel values: for channel 0
            // it is 0.5 / 255 / 12.92, about 0.000152. Rounding in the powers can leave it
            // slightly off, which the two loops correct.
            double linear = SrgbToLinear((channel + 0.5) / 255.0);
            // Onto the very value where rounding the encoded light turns over.
            while (ToChannel(LinearToSrgb(linear)) > channel) {
                linear = std::nextafter(linear, -1.0);
            }
            // The loop above has left a light that still rounds to this channel or lower, so the
            // first step up that rounds higher is the least such light. Entry i therefore belongs
            // to channel value i + 1, and the entries ascend, as the binary search in
            // LinearToChannel requires.
            while (ToChannel(LinearToSrgb(linear)) <= channel) {
                linear = std::nextafter(linear, 2.0);
            }
            thresholds[static_cast<std::size_t>(channel)] = linear;
        }
        return thresholds;
    }();
    return kThresholds;
}

// Negative light passes no threshold and gives 0, and light of 1 or more passes all 255 and gives
// 255, so the search clamps by itself. With upper_bound a light equal to a threshold takes the
// higher channel, which matches how the thresholds are defined.
int LinearToChannel(double linear) {
    const std::array<double, 255>& thresholds = RoundingThresholds();
    return static_cast<int>(std::upper_bound(thresholds.begin(), thresholds.end(), linear) - thresholds.begin());
}

// APCA-W3 0.0.98G-4g: the screen luminance estimate (a plain 2.4 power, not the sRGB curve) and the constants of
// the contrast formula.
constexpr double kApcaTrc = 2.4;
constexpr double kApcaRed = 0.2126729;
constexpr double kApcaGreen = 0.7151522;
constexpr double kApcaBlue = 0.0721750;
constexpr double kApcaNormBackground = 0.56;
constexpr double kApcaNormText = 0.57;
constexpr double kApcaReverseText = 0.62;
constexpr double kApcaReverseBackground = 0.65;
constexpr double kApcaBlackThreshold = 0.022;
constexpr double kApcaBlackClamp = 1.414;
constexpr double kApcaScale = 1.14;
constexpr double kApcaLowOffset = 0.027;
constexpr double kApcaDeltaYMin = 0.0005;
constexpr double kApcaLowClip = 0.1;

double ApcaLuminance(PackedColour colour) {
    return kApcaRed * std::pow(RedOf(colour) / 255.0, kApcaTrc) +
           kApcaGreen * std::pow(GreenOf(colour) / 255.0, kApcaTrc) +
           kApcaBlue * std::pow(BlueOf(colour) / 255.0, kApcaTrc);
}

// Lifts very dark luminances: black, y = 0, becomes 0.022 to the power 1.414, about 0.0045, while
// values above 0.022 pass unchanged. The test also keeps the base of the power from going
// negative, where std::pow would give NaN.
double SoftClampBlack(double y) {
    return y > kApcaBlackThreshold ? y : y + std::pow(kApcaBlackThreshold - y, kApcaBlackClamp);
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
constexpr Matrix kProtanopia = {{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix kDeuteranopia = {{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix kTritanopia = {{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};
// Rec. 709 luminance in every channel.
constexpr Matrix kAchromatopsia = {{
    kLuminanceWeights,
    kLuminanceWeights,
    kLuminanceWeights,
}};

// Null means that the colour needs no change, and SeenWith tests for it before reading a row.
const Matrix* MatrixOf(ColourVision vision) {
    switch (vision) {
    case ColourVision::Normal: return nullptr;
    case ColourVision::Protanopia: return &kProtanopia;
    case ColourVision::Deuteranopia: return &kDeuteranopia;
    case ColourVision::Tritanopia: return &kTritanopia;
    case ColourVision::Achromatopsia: return &kAchromatopsia;
    }
    return nullptr;
}

} // namespace

double DecodeSrgb(int channel) {
    return SrgbToLinear(channel / 255.0);
}

// The branch is chosen by magnitude because a negative base with exponent 2.4 would give NaN;
// copysign then restores the sign. An encoded 0.5 gives about 0.214 and -0.5 about -0.214.
double SrgbToLinear(double encoded) {
    const double a = std::abs(encoded);
    return a <= 0.04045 ? encoded / 12.92 : std::copysign(std::pow((a + 0.055) / 1.055, 2.4), encoded);
}

// The cut is the light of an encoded 0.04045 (12.92 * 0.0031308), so both directions change branch
// at the same place within rounding.
double LinearToSrgb(double linear) {
    const double a = std::abs(linear);
    return a > 0.0031308 ? std::copysign(1.055 * std::pow(a, 1 / 2.4) - 0.055, linear) : 12.92 * linear;
}

double RelativeLuminance(PackedColour colour) {
    return kLuminanceWeights[0] * Decoded(RedOf(colour)) + kLuminanceWeights[1] * Decoded(GreenOf(colour)) +
           kLuminanceWeights[2] * Decoded(BlueOf(colour));
}

double ContrastRatio(PackedColour text, PackedColour background) {
    const double a = RelativeLuminance(text);
    const double b = RelativeLuminance(background);
    // The 0.05 keeps the divisor above 0 for black: white with black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double ApcaContrast(PackedColour text, PackedColour background) {
    const double textY = SoftClampBlack(ApcaLuminance(text));
    const double backgroundY = SoftClampBlack(ApcaLuminance(background));
    if (std::abs(backgroundY - textY) < kApcaDeltaYMin) {
        return 0.0;
    }
    if (backgroundY > textY) {
        // Dark text on a light background: positive.
        const double sapc = (std::pow(backgroundY, kApcaNormBackground) - std::pow(textY, kApcaNormText)) * kApcaScale;
        // Black on white has luminances 0.0045 and 1, so sapc is (1 - 0.046) * 1.14, about 1.087,
        // and the result about 106. Because of the clip, the smallest positive result is about
        // 7.3.
        return sapc < kApcaLowClip ? 0.0 : (sapc - kApcaLowOffset) * 100.0;
    }
    const double sapc =
        (std::pow(backgroundY, kApcaReverseBackground) - std::pow(textY, kApcaReverseText)) * kApcaScale;
    // Here sapc is negative, so the clip and the offset change sign: white on black gives about
    // -1.106 + 0.027, hence -107.9.
    return sapc > -kApcaLowClip ? 0.0 : (sapc + kApcaLowOffset) * 100.0;
}

OkLab ToOkLab(PackedColour colour) {
    const double r = Decoded(RedOf(colour));
    const double g = Decoded(GreenOf(colour));
    const double b = Decoded(BlueOf(colour));
    // The three weights of each cone response add up to 1, so a grey gives three equal responses
    // and its a and b come out at about 0.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

LinearRgb ToLinearRgb(const OkLab& lab) {
    std::array<double, 3> cubed{};
    for (std::size_t cone = 0; cone < 3; ++cone) {
        const double c = lab.l + kOkLabToLms[cone][1] * lab.a + kOkLabToLms[cone][2] * lab.b;
        // Undoes the cube root of ToOkLab and keeps the sign of a negative response, which a
        // colour outside the gamut can have.
        cubed[cone] = c * c * c;
    }
    const auto channel = [&](const std::array<double, 3>& row) {
        return row[0] * cubed[0] + row[1] * cubed[1] + row[2] * cubed[2];
    };
    return {channel(kLmsToLinearRgb[0]), channel(kLmsToLinearRgb[1]), channel(kLmsToLinearRgb[2])};
}

PackedColour PackLinearRgb(const LinearRgb& rgb) {
    return PackColour(LinearToChannel(rgb.r), LinearToChannel(rgb.g), LinearToChannel(rgb.b));
}

const char* ColourVisionName(ColourVision vision) {
    switch (vision) {
    case ColourVision::Normal: return "Normal Vision";
    case ColourVision::Protanopia: return "Protanopia";
    case ColourVision::Deuteranopia: return "Deuteranopia";
    case ColourVision::Tritanopia: return "Tritanopia";
    case ColourVision::Achromatopsia: return "Achromatopsia";
    }
    return "";
}

PackedColour SeenWith(ColourVision vision, PackedColour colour) {
    const Matrix* matrix = MatrixOf(vision);
    if (matrix == nullptr) {
        return colour;
    }
    const std::array<double, 3> linear = {DecodeSrgb(RedOf(colour)), DecodeSrgb(GreenOf(colour)),
                                          DecodeSrgb(BlueOf(colour))};
    std::array<int, 3> seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        const auto& m = (*matrix)[row];
        // The weights of each row add up to 1 within rounding, so greys stay as they are. Strong
        // colours can leave 0..1: pure red under tritanopia gives 1.2555 in the first row and
        // -0.0784 in the second. Under achromatopsia it gives 0.2126 in every row, which encodes
        // to channel 127.
        seen[row] = ToChannel(LinearToSrgb(m[0] * linear[0] + m[1] * linear[1] + m[2] * linear[2]));
    }
    return PackColour(seen[0], seen[1], seen[2]);
}

} // namespace prismel
