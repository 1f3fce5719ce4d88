#include "fraction_colour.h"

#include "colour_text.h"

#include <algorithm>
#include <cmath>

namespace prismel {

std::optional<int> ChannelOfFraction(double fraction) {
    if (std::isnan(fraction)) {
        return std::nullopt;
    }
    const double held = std::clamp(fraction, 0.0, 1.0);
    return static_cast<int>(std::floor(held * 255.0 + 0.5));
}

std::optional<std::string> CodeOfFractions(const std::array<double, 3>& fractions, bool lowerCase) {
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        const std::optional<int> channel = ChannelOfFraction(fractions[i]);
        if (!channel) {
            return std::nullopt;
        }
        channels[i] = *channel;
    }
    return ApplyCodeCase(ComposeColourCode(channels[0], channels[1], channels[2]), lowerCase);
}

} // namespace prismel
