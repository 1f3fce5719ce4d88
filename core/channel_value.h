#pragma once

// Numbers that become channel values. Colours come as numbers on the channels' own scale (a CSS rgb() component,
// 0 to 255) or as fractions (the desktop's colour picker and the colour-vision simulation, 0 to 1), and each becomes
// the nearest channel value of 0..255 by the one rule here.

#include <optional>

namespace prismel {

/// The channel value nearest to the number, halves rounded up. A number below 0 or above 255 (infinities included)
/// is held at the nearer end; NaN holds no value and gives nothing.
std::optional<int> ChannelOfNumber(double number);

/// The channel value nearest to fraction * 255, by the same rule: 0 and 1 are the ends.
std::optional<int> ChannelOfFraction(double fraction);

} // namespace prismel
