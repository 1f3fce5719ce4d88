/*
 * Turns a fraction into a channel number, 0.5 giving 128.
 */
#include "fraction_colour.h"

#include <algorithm>
#include <cmath>

namespace prismel {

std::optional<int> ChannelOfFraction(double fraction) {
    // NaN would pass through the clamp and make the cast to int undefined.
    if (std::isnan(fraction)) {
        return std::nullopt;
    }
    const double held = std::clamp(fraction, 0.0, 1.0);
    return static_cast<int>(std::floor(held * 255.0 + 0.5));
}

} // namespace prismel
