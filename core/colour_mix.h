#pragma once

// color-mix() as CSS Color 5 defines it: the two percentages normalised, both colours converted into the
// interpolation space (missing channels carried over, a grey's hue missing), a channel missing in one colour taken
// from the other, the hue fixed up by the hue method, and the rest interpolated with premultiplied alpha.

#include "css_colour_value.h"

#include <optional>

namespace prismel {

enum class HueMethod : unsigned char { Shorter, Longer, Increasing, Decreasing };

struct MixAmounts {
    double first; // the weight of the first colour, 0..1; the second's is 1 - first
    double alphaMultiplier;
};

/// The standard's normalisation of the two percentages (each 0..100 when given): both left out give an equal mix,
/// one left out is the rest of 100, two that sum over 100 are scaled to 100, two that sum under 100 are scaled to
/// 100 and the sum multiplies the alpha (two zeros give an equal mix with no alpha). Nothing for a percentage
/// outside 0..100.
std::optional<MixAmounts> NormaliseMixPercentages(std::optional<double> first, std::optional<double> second);

/// The mix of two colours in the given space, as a colour of that space.
CssColourValue MixColours(const CssColourValue& first, const CssColourValue& second, const MixAmounts& amounts,
                          ColourSpace space, HueMethod hueMethod);

} // namespace prismel
