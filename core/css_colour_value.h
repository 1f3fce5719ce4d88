#pragma once

// A colour as a CSS colour function writes it, before it is brought into sRGB: the space it is written in, its three
// channels in that space's own units (see colour_spaces.h), its alpha, and which of them were left out ("none").
// Mixing and relative colours work on these; the reader keeps the alpha only as far as they need it.

#include "colour_spaces.h"

#include <array>

namespace prismel {

struct CssColourValue {
    ColourSpace space = ColourSpace::Srgb;
    Channels channels{};
    double alpha = 1;
    /// Channels 0..2, then the alpha, written as "none": missing, and taken as 0 wherever a number is needed.
    std::array<bool, 4> missing{};
};

/// The channels with every missing one taken as 0.
Channels ChannelsOf(const CssColourValue& colour);

/// The colour in another space, missing channels taken as 0; what is left out in the result follows the standard's
/// rules for interpolation: a missing channel carries over to its analogous channel (red to red and x, lightness to
/// lightness, hue to hue, ...), and a hue that has no meaning after the conversion (the colour is a grey) is missing.
CssColourValue ConvertForMixing(const CssColourValue& colour, ColourSpace space);

} // namespace prismel
