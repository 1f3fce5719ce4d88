#pragma once

// Bringing a colour that sRGB cannot show into sRGB the way CSS Color 4 does: keep its OKLCh lightness and hue and
// reduce its chroma by binary search until clipping what is left changes it by less than a just-noticeable
// difference (deltaEOK 0.02), then clip. A colour inside sRGB stays as it is; lightness at or beyond white or black
// gives white or black.

#include "colour_spaces.h"
#include "colour_text.h"

#include <optional>

namespace prismel {

/// The Euclidean distance of two OKLab colours.
double DeltaEOk(const Channels& oklab1, const Channels& oklab2);

/// The colour as gamma-encoded sRGB channels, each in 0..1. Values so far out that the arithmetic overflows give
/// NaN channels.
Channels MapIntoSrgb(ColourSpace space, const Channels& channels);

/// The colour mapped into sRGB, each channel rounded to 0..255 (halves up); nothing when the arithmetic overflowed.
std::optional<PackedColour> PackedSrgbOf(ColourSpace space, const Channels& channels);

} // namespace prismel
