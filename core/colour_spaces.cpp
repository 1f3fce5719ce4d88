/*
 * Converts colours, held as three doubles, between the CSS colour spaces with XYZ at the D65 white
 * as the hub: ToXyzD65 leads in, FromXyzD65 leads out, and ConvertColour joins the two or takes a
 * direct way between close relatives. The encoded RGB spaces pass through a transfer curve and a
 * matrix, hsl and hwb go by way of sRGB, lch and oklch by way of their rectangular forms, and the
 * spaces relative to D50 add a change of white. Results are not clamped to a gamut, so the curves
 * and roots here must accept negative numbers. A new space needs a row in the name table, a case
 * in both switches and, if it has a hue, one in HueChannelOf.
 */
#include "colour_spaces.h"

#include "colour_science.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace prismel {

namespace {

using Matrix = std::array<Channels, 3>;

// Treats v as a column: each row of the matrix yields one output channel. When matrices are
// chained, the innermost call is therefore the first step.
Channels Multiply(const Matrix& m, const Channels& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The matrices of CSS Color 4, in the exact fractions it gives where it gives them.
constexpr Matrix kLinearSrgbToXyz = {{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
// The inverse of the matrix above, so a colour taken to XYZ and back returns within rounding. The
// pairs below are built the same way, and a figure changed in one matrix needs its partner changed
// too.
constexpr Matrix kXyzToLinearSrgb = {{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
constexpr Matrix kLinearP3ToXyz = {{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
constexpr Matrix kXyzToLinearP3 = {{
    {446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
    {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
    {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415},
}};
constexpr Matrix kLinearA98ToXyz = {{
    {573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
    {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
    {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835},
}};
// The middle row equals that of kXyzToLinearSrgb because the two spaces share their red and blue
// primaries and their white, which together fix the green row.
constexpr Matrix kXyzToLinearA98 = {{
    {1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040},
}};
constexpr Matrix kLinearRec2020ToXyz = {{
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
    {0.0, 19567812.0 / 697040785, 295819943.0 / 278816314},
}};
constexpr Matrix kXyzToLinearRec2020 = {{
    {30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100},
    {-19765991.0 / 29648200, 47925759.0 / 29648200, 467509.0 / 29648200},
    {792561.0 / 44930125, -1921689.0 / 44930125, 42328811.0 / 44930125},
}};
// ProPhoto RGB is relative to D50.
constexpr Matrix kLinearProphotoToXyzD50 = {{
    {0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
    {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
    {0.00000000000000000, 0.00000000000000000, 0.82510460251046020},
}};
// Expects XYZ at the D50 white, so D65 values must go through kD65ToD50 first.
constexpr Matrix kXyzD50ToLinearProphoto = {{
    {1.34578688164715830, -0.25557208737979464, -0.05110186497554526},
    {-0.54463070512490190, 1.50824774284514680, 0.02052744743642139},
    {0.00000000000000000, 0.00000000000000000, 1.21196754563894520},
}};
// The Bradford chromatic adaptation between the two whites.
constexpr Matrix kD65ToD50 = {{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Matrix kD50ToD65 = {{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
constexpr Matrix kXyzToLms = {{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToXyz = {{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
// The first row adds up to 1 and the other two to 0, so equal cone responses give a lightness and
// no a or b. The figures differ from those of ToOkLab in colour_science from about the eighth
// decimal on, so results of the two need not match bit for bit.
constexpr Matrix kLmsToOklab = {{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix kOklabToLms = {{
    {1.0000000000000000, 0.3963377773761749, 0.2158037573099136},
    {1.0000000000000000, -0.1055613458156586, -0.0638541728258133},
    {1.0000000000000000, -0.0894841775298119, -1.2914855480194092},
}};

// The D50 white from its chromaticity x = 0.3457, y = 0.3585, scaled to Y = 1: about 0.9643, 1,
// 0.8251. Lab is measured relative to it.
constexpr Channels kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// The transfer curves, each extended to negative values by symmetry as CSS Color 4 does (sRGB's is in
// colour_science).
double A98ToLinear(double v) {
    // std::pow gives NaN for a negative base with a fractional exponent, so the power takes the
    // magnitude and copysign puts the sign back. The curves below do the same.
    return std::copysign(std::pow(std::abs(v), 563.0 / 256.0), v);
}
double LinearToA98(double v) {
    return std::copysign(std::pow(std::abs(v), 256.0 / 563.0), v);
}
// The straight part and the power meet exactly at the cut: 1/32 divided by 16 is 1/512, and 1/32
// to the power 1.8 is 2 to the power -9, also 1/512. LinearToProphoto therefore cuts at 1/512.
double ProphotoToLinear(double v) {
    const double a = std::abs(v);
    return a <= 16.0 / 512.0 ? v / 16.0 : std::copysign(std::pow(a, 1.8), v);
}
double LinearToProphoto(double v) {
    const double a = std::abs(v);
    return a >= 1.0 / 512.0 ? std::copysign(std::pow(a, 1 / 1.8), v) : 16.0 * v;
}
// Rec. 2020 as the standard now has it: the pure 2.4 power of its reference display (BT.1886).
double Rec2020ToLinear(double v) {
    return std::copysign(std::pow(std::abs(v), 2.4), v);
}
double LinearToRec2020(double v) {
    return std::copysign(std::pow(std::abs(v), 1 / 2.4), v);
}

template <typename Curve> Channels Each(const Channels& v, Curve curve) {
    return {curve(v[0]), curve(v[1]), curve(v[2])};
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// std::fmod keeps the sign of the hue, so a negative remainder needs one more turn: -30 becomes
// 330, and 750 becomes 30.
double NormalHue(double hue) {
    hue = std::fmod(hue, 360.0);
    return hue < 0 ? hue + 360.0 : hue;
}

// hsl and hwb are ways of writing sRGB.
Channels HslToSrgb(const Channels& hsl) {
    const double hue = NormalHue(hsl[0]);
    const double saturation = hsl[1];
    const double lightness = hsl[2];
    // Half the distance between the highest and the lowest channel; the channels swing by this
    // much to either side of the lightness. Saturation and lightness are fractions here, not
    // percentages.
    const double a = saturation * std::min(lightness, 1.0 - lightness);
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    // The offsets 0, 8 and 4 place red, green and blue a third of a turn apart on one wave. For
    // hue 120, saturation 1 and lightness 0.5, k is 4, 0 and 8, which gives 0, 1 and 0: pure
    // green.
    return {f(0), f(8), f(4)};
}

Channels SrgbToHsl(const Channels& rgb) {
    const double high = std::max({rgb[0], rgb[1], rgb[2]});
    const double low = std::min({rgb[0], rgb[1], rgb[2]});
    const double lightness = (high + low) / 2.0;
    const double spread = high - low;
    double hue = 0;
    double saturation = 0;
    // With three equal channels there is no hue to find and the divisions by spread would be by
    // zero, so a grey keeps hue 0 and saturation 0.
    if (spread != 0) {
        // Channels that differ can still average exactly 0 or 1 when some lie outside the gamut,
        // such as 1.2 and 0.8; the divisor would then be 0.
        saturation = lightness == 0 || lightness == 1 ? 0 : (high - lightness) / std::min(lightness, 1.0 - lightness);
        if (high == rgb[0]) {
            // The hue is counted in sixths of a turn from red. The 6 keeps it from going negative
            // when blue exceeds green: (1, 0, 0.5) gives -0.5 + 6 = 5.5, which is 330 degrees.
            hue = (rgb[1] - rgb[2]) / spread + (rgb[1] < rgb[2] ? 6 : 0);
        } else if (high == rgb[1]) {
            hue = (rgb[2] - rgb[0]) / spread + 2;
        } else {
            hue = (rgb[0] - rgb[1]) / spread + 4;
        }
        hue *= 60;
    }
    // Far outside the gamut the saturation can come out negative.
    if (saturation < 0) {
        // With lightness above 1 or below 0 the divisor above is negative: (1.2, 1.0, 1.1) has
        // lightness 1.1 and saturation 0.1 / -0.1 = -1. The wave in HslToSrgb takes the opposite
        // value half a turn on, so turning the hue by 180 while changing the sign names the same
        // colour.
        hue += 180;
        saturation = -saturation;
    }
    // The half turn can carry the hue past a full circle, but it stays below 540, so one
    // subtraction is enough.
    if (hue >= 360) {
        hue -= 360;
    }
    return {hue, saturation, lightness};
}

Channels HwbToSrgb(const Channels& hwb) {
    const double white = hwb[1];
    const double black = hwb[2];
    // White and black that fill the whole colour leave no room for the hue, and only their
    // proportion counts: 0.6 and 0.6 give grey 0.5. Returning here also keeps the factor below
    // positive.
    if (white + black >= 1) {
        const double grey = white / (white + black);
        return {grey, grey, grey};
    }
    Channels rgb = HslToSrgb({hwb[0], 1.0, 0.5});
    for (double& c : rgb) {
        // Squeezes the pure hue into the range from white to 1 - black. Hue 120 with white 0.2 and
        // black 0.3 turns (0, 1, 0) into (0.2, 0.7, 0.2).
        c = c * (1 - white - black) + white;
    }
    return rgb;
}

// White is the lowest channel and black what the highest lacks to 1, so (0.2, 0.7, 0.2) gives back
// hue 120, white 0.2 and black 0.3.
Channels SrgbToHwb(const Channels& rgb) {
    const Channels hsl = SrgbToHsl(rgb);
    return {hsl[0], std::min({rgb[0], rgb[1], rgb[2]}), 1 - std::max({rgb[0], rgb[1], rgb[2]})};
}

// Slope and end of the straight part of the Lab curve near black. Their product is 216 / 27 = 8,
// the lightness at which the curve changes over.
constexpr double kLabKappa = 24389.0 / 27.0;
constexpr double kLabEpsilon = 216.0 / 24389.0;

Channels LabToXyzD50(const Channels& lab) {
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const double x = std::pow(f0, 3) > kLabEpsilon ? std::pow(f0, 3) : (116 * f0 - 16) / kLabKappa;
    // Lightness is compared with 8 directly, which is the same limit that the other two channels
    // test on the cube. Lightness 50 gives f1 = 66 / 116 and Y of about 0.184.
    const double y = lab[0] > kLabKappa * kLabEpsilon ? std::pow(f1, 3) : lab[0] / kLabKappa;
    const double z = std::pow(f2, 3) > kLabEpsilon ? std::pow(f2, 3) : (116 * f2 - 16) / kLabKappa;
    return {x * kD50White[0], y * kD50White[1], z * kD50White[2]};
}

Channels XyzD50ToLab(const Channels& xyz) {
    Channels f;
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = xyz[i] / kD50White[i];
        // Zero and negative ratios take the straight branch: v = 0 gives 16 / 116, which the
        // formula below turns into lightness 0. The white gives 1 in each channel, hence lightness
        // 100 here, whereas OKLab lightness runs to 1.
        f[i] = v > kLabEpsilon ? std::cbrt(v) : (kLabKappa * v + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Channels OklabToXyz(const Channels& oklab) {
    Channels lms = Multiply(kOklabToLms, oklab);
    for (double& c : lms) {
        // A product keeps the sign of a negative cone response, so XyzToOklab can undo it.
        c = c * c * c;
    }
    return Multiply(kLmsToXyz, lms);
}

Channels XyzToOklab(const Channels& xyz) {
    Channels lms = Multiply(kXyzToLms, xyz);
    for (double& c : lms) {
        // std::cbrt is defined for negative numbers, where std::pow with exponent 1/3 would give
        // NaN.
        c = std::cbrt(c);
    }
    return Multiply(kLmsToOklab, lms);
}

// Reads the hue in degrees from the third channel, and lightness passes through unchanged. Chroma
// 0.1 at hue 90 gives a of about 0 and b of 0.1.
Channels PolarToRectangular(const Channels& lch) {
    const double h = Radians(lch[2]);
    return {lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
}

Channels RectangularToPolar(const Channels& lab) {
    const double chroma = std::hypot(lab[1], lab[2]);
    // std::atan2 answers in -180..180, so NormalHue moves the lower half up: a = 0, b = -0.1 gives
    // -90 and then 270. A chroma of exactly 0 has no direction and takes hue 0.
    const double hue = chroma == 0 ? 0 : NormalHue(Degrees(std::atan2(lab[2], lab[1])));
    return {lab[0], chroma, hue};
}

} // namespace

std::optional<ColourSpace> ColourSpaceNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, ColourSpace> kNames[] = {
        {"srgb", ColourSpace::Srgb},
        {"srgb-linear", ColourSpace::SrgbLinear},
        {"display-p3", ColourSpace::DisplayP3},
        {"display-p3-linear", ColourSpace::DisplayP3Linear},
        {"a98-rgb", ColourSpace::A98Rgb},
        {"prophoto-rgb", ColourSpace::ProphotoRgb},
        {"rec2020", ColourSpace::Rec2020},
        {"xyz", ColourSpace::XyzD65},
        {"xyz-d65", ColourSpace::XyzD65},
        {"xyz-d50", ColourSpace::XyzD50},
        {"hsl", ColourSpace::Hsl},
        {"hwb", ColourSpace::Hwb},
        {"lab", ColourSpace::Lab},
        {"lch", ColourSpace::Lch},
        {"oklab", ColourSpace::Oklab},
        {"oklch", ColourSpace::Oklch},
    };
    for (const auto& [spelling, space] : kNames) {
        // The lengths must be compared first, because std::equal is given no end for the spelling
        // and would read past it for a longer name. Only the letters of the given name are
        // lowered, so the spellings in the table must be in lower case.
        if (spelling.size() == name.size() &&
            std::equal(name.begin(), name.end(), spelling.begin(), [](char a, char b) {
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            })) {
            return space;
        }
    }
    return std::nullopt;
}

// The curve comes off before the matrix, since the matrices hold for linear light only. Display P3
// uses the sRGB curve with its own primaries. Spaces relative to D50 end with kD50ToD65, so that
// every result has the same white.
Channels ToXyzD65(ColourSpace space, const Channels& c) {
    switch (space) {
    case ColourSpace::Srgb: return Multiply(kLinearSrgbToXyz, Each(c, SrgbToLinear));
    case ColourSpace::SrgbLinear: return Multiply(kLinearSrgbToXyz, c);
    case ColourSpace::DisplayP3: return Multiply(kLinearP3ToXyz, Each(c, SrgbToLinear));
    case ColourSpace::DisplayP3Linear: return Multiply(kLinearP3ToXyz, c);
    case ColourSpace::A98Rgb: return Multiply(kLinearA98ToXyz, Each(c, A98ToLinear));
    case ColourSpace::ProphotoRgb:
        return Multiply(kD50ToD65, Multiply(kLinearProphotoToXyzD50, Each(c, ProphotoToLinear)));
    case ColourSpace::Rec2020: return Multiply(kLinearRec2020ToXyz, Each(c, Rec2020ToLinear));
    case ColourSpace::XyzD50: return Multiply(kD50ToD65, c);
    case ColourSpace::XyzD65: return c;
    case ColourSpace::Hsl: return ToXyzD65(ColourSpace::Srgb, HslToSrgb(c));
    case ColourSpace::Hwb: return ToXyzD65(ColourSpace::Srgb, HwbToSrgb(c));
    case ColourSpace::Lab: return Multiply(kD50ToD65, LabToXyzD50(c));
    case ColourSpace::Lch: return Multiply(kD50ToD65, LabToXyzD50(PolarToRectangular(c)));
    case ColourSpace::Oklab: return OklabToXyz(c);
    case ColourSpace::Oklch: return OklabToXyz(PolarToRectangular(c));
    }
    return c;
}

// Takes the steps of ToXyzD65 in reverse: the change of white first, then the matrix, and the
// curve last. Channels outside 0..1 are passed on as they come out, which tells the caller that
// the colour lies outside that gamut.
Channels FromXyzD65(ColourSpace space, const Channels& xyz) {
    switch (space) {
    case ColourSpace::Srgb: return Each(Multiply(kXyzToLinearSrgb, xyz), LinearToSrgb);
    case ColourSpace::SrgbLinear: return Multiply(kXyzToLinearSrgb, xyz);
    case ColourSpace::DisplayP3: return Each(Multiply(kXyzToLinearP3, xyz), LinearToSrgb);
    case ColourSpace::DisplayP3Linear: return Multiply(kXyzToLinearP3, xyz);
    case ColourSpace::A98Rgb: return Each(Multiply(kXyzToLinearA98, xyz), LinearToA98);
    case ColourSpace::ProphotoRgb:
        return Each(Multiply(kXyzD50ToLinearProphoto, Multiply(kD65ToD50, xyz)), LinearToProphoto);
    case ColourSpace::Rec2020: return Each(Multiply(kXyzToLinearRec2020, xyz), LinearToRec2020);
    case ColourSpace::XyzD50: return Multiply(kD65ToD50, xyz);
    case ColourSpace::XyzD65: return xyz;
    case ColourSpace::Hsl: return SrgbToHsl(FromXyzD65(ColourSpace::Srgb, xyz));
    case ColourSpace::Hwb: return SrgbToHwb(FromXyzD65(ColourSpace::Srgb, xyz));
    case ColourSpace::Lab: return XyzD50ToLab(Multiply(kD65ToD50, xyz));
    case ColourSpace::Lch: return RectangularToPolar(XyzD50ToLab(Multiply(kD65ToD50, xyz)));
    case ColourSpace::Oklab: return XyzToOklab(xyz);
    case ColourSpace::Oklch: return RectangularToPolar(XyzToOklab(xyz));
    }
    return xyz;
}

Channels ConvertColour(ColourSpace from, ColourSpace to, const Channels& channels) {
    // The channels come back untouched, so even a hue of 400 stays 400.
    if (from == to) {
        return channels;
    }
    // The short ways, which also keep a hue that the way through XYZ would lose.
    if ((from == ColourSpace::Hsl || from == ColourSpace::Hwb) && to == ColourSpace::Srgb) {
        return from == ColourSpace::Hsl ? HslToSrgb(channels) : HwbToSrgb(channels);
    }
    // Here the channels of a grey arrive exactly as given, so equal ones meet the spread test in
    // SrgbToHsl and give hue 0. After two matrices they could differ in the last digits and
    // produce a stray hue.
    if (from == ColourSpace::Srgb && (to == ColourSpace::Hsl || to == ColourSpace::Hwb)) {
        return to == ColourSpace::Hsl ? SrgbToHsl(channels) : SrgbToHwb(channels);
    }
    if (from == ColourSpace::Oklch && to == ColourSpace::Oklab) {
        return PolarToRectangular(channels);
    }
    if (from == ColourSpace::Oklab && to == ColourSpace::Oklch) {
        return RectangularToPolar(channels);
    }
    if (from == ColourSpace::Lch && to == ColourSpace::Lab) {
        return PolarToRectangular(channels);
    }
    if (from == ColourSpace::Lab && to == ColourSpace::Lch) {
        return RectangularToPolar(channels);
    }
    // The remaining pairs share the hub, hsl to hwb among them, so a new space needs no code for
    // each partner.
    return FromXyzD65(to, ToXyzD65(from, channels));
}

// The index matches the channel order the conversions above read: the hue comes first in hsl and
// hwb, last in lch and oklch. Index 0 is a real answer, so a caller must test whether there is a
// value, not whether it is zero.
std::optional<std::size_t> HueChannelOf(ColourSpace space) {
    switch (space) {
    case ColourSpace::Hsl:
    case ColourSpace::Hwb: return 0;
    case ColourSpace::Lch:
    case ColourSpace::Oklch: return 2;
    default: return std::nullopt;
    }
}

} // namespace prismel
