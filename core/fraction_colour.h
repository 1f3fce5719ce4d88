#pragma once

// Colours that other programs hand over as fractions: the desktop's colour picker gives each channel as a number
// from 0 to 1. Each fraction becomes the nearest channel value of 0..255.

#include <optional>

namespace prismel {

/// The channel value nearest to fraction * 255, halves rounded up. A fraction below 0 or above 1 (infinities
/// included) is held at the nearer end; NaN holds no value and gives nothing.
std::optional<int> ChannelOfFraction(double fraction);

} // namespace prismel
