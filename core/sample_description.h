#pragma once

// What the sample's tooltip and accessible description say of its two colours: the contrast of the text on its
// background with the WCAG grades it passes, and the nearest named colour of each.

#include "colour_text.h"

#include <optional>
#include <string>

namespace prismel {

/// A colour that has not been set yet is described by the default it shows, and said to be that default, e.g.
///   Text #1E90FF on #FFFFFF: 3.2:1 — AA for large text only
///   Text ≈ dodger blue, background = white
std::string DescribeSample(std::optional<PackedColour> text, std::optional<PackedColour> background,
                           PackedColour defaultText, PackedColour defaultBackground);

} // namespace prismel
