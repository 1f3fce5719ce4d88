/*
 * Turns a colour of a given space into sRGB channels within 0..1 and packs them as 0..255 values.
 * A colour already inside is only converted. For others a bisection lowers the chroma in OkLCh, at
 * fixed lightness and hue, until clipping the rest makes a difference too small to notice.
 */
#include "gamut_mapping.h"

#include "channel_value.h"

#include <algorithm>
#include <cmath>

namespace prismel {

namespace {

constexpr double kJustNoticeable = 0.02;
constexpr double kChromaPrecision = 0.0001;
constexpr double kHalfNudge = 1e-12;

bool InSrgbGamut(const Channels& rgb) {
    // NaN fails these comparisons, so a colour holding one counts as outside and goes on to the
    // NaN check in MapIntoSrgb.
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= 0 && c <= 1; });
}

Channels Clipped(const Channels& rgb) {
    return {std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0), std::clamp(rgb[2], 0.0, 1.0)};
}

} // namespace

double DeltaEOk(const Channels& oklab1, const Channels& oklab2) {
    return std::hypot(oklab1[0] - oklab2[0], oklab1[1] - oklab2[1], oklab1[2] - oklab2[2]);
}

Channels MapIntoSrgb(ColourSpace space, const Channels& channels) {
    const Channels rgb = ConvertColour(space, ColourSpace::Srgb, channels);
    if (InSrgbGamut(rgb)) {
        return rgb;
    }
    Channels current = ConvertColour(space, ColourSpace::Oklch, channels);
    // The NaN is passed on and makes PackedSrgbOf return nothing.
    if (std::isnan(current[0]) || std::isnan(current[1]) || std::isnan(current[2])) {
        return current;
    }
    if (current[0] >= 1) {
        return {1, 1, 1};
    }
    if (current[0] <= 0) {
        return {0, 0, 0};
    }
    const auto clippedOf = [](const Channels& oklch) {
        return Clipped(ConvertColour(ColourSpace::Oklch, ColourSpace::Srgb, oklch));
    };
    const auto distance = [](const Channels& clipped, const Channels& oklch) {
        // Both sides are taken to Oklab, since the hue of OkLCh is an angle and cannot enter a
        // straight-line distance.
        return DeltaEOk(ConvertColour(ColourSpace::Srgb, ColourSpace::Oklab, clipped),
                        ConvertColour(ColourSpace::Oklch, ColourSpace::Oklab, oklch));
    };
    Channels clipped = clippedOf(current);
    if (distance(clipped, current) < kJustNoticeable) {
        return clipped;
    }
    // The clip at high is noticeably off; low counts as inside the gamut or, once lowInGamut is
    // false, has a clip too close to notice. A chroma of 0.4 takes at most 12 halvings.
    double low = 0;
    double high = current[1];
    bool lowInGamut = true;
    while (high - low > kChromaPrecision) {
        const double chroma = (low + high) / 2;
        current[1] = chroma;
        const Channels candidate = ConvertColour(ColourSpace::Oklch, ColourSpace::Srgb, current);
        if (lowInGamut && InSrgbGamut(candidate)) {
            low = chroma;
            continue;
        }
        clipped = Clipped(candidate);
        const double e = distance(clipped, current);
        if (e < kJustNoticeable) {
            // A distance of 0.01995 is near enough to the limit to stop; 0.015 raises low instead,
            // to keep more chroma.
            if (kJustNoticeable - e < kChromaPrecision) {
                return clipped;
            }
            lowInGamut = false;
            low = chroma;
        } else {
            high = chroma;
        }
    }
    return clipped;
}

std::optional<PackedColour> PackedSrgbOf(ColourSpace space, const Channels& channels) {
    Channels rgb = MapIntoSrgb(space, channels);
    // A channel that is exactly a half (color(srgb 0.1 0 0) is 25.5) but that the arithmetic left a hair below it
    // still rounds up; the nudge is far below anything a text can tell apart.
    for (double& c : rgb) {
        c += kHalfNudge;
    }
    // A full channel, nudged just above 1, is still held at 255.
    const std::optional<int> red = ChannelOfFraction(rgb[0]);
    const std::optional<int> green = ChannelOfFraction(rgb[1]);
    const std::optional<int> blue = ChannelOfFraction(rgb[2]);
    if (!red || !green || !blue) {
        return std::nullopt;
    }
    return PackColour(*red, *green, *blue);
}

} // namespace prismel
