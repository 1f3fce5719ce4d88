/*
 * Clamps a number to 0..255 and rounds it, 127.5 to 128.
 */
#include "channel_value.h"

#include <algorithm>
#include <cmath>

namespace prismel {

std::optional<int> ChannelOfNumber(double number) {
    // NaN would pass the clamp into an undefined int conversion.
    if (std::isnan(number)) {
        return std::nullopt;
    }
    return static_cast<int>(std::floor(std::clamp(number, 0.0, 255.0) + 0.5));
}

std::optional<int> ChannelOfFraction(double fraction) {
    return ChannelOfNumber(fraction * 255.0);
}

} // namespace prismel
