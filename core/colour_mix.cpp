/*
 * Mixes two colours by weights that the percentages are first turned into. Both colours are
 * converted into the mixing space as local copies, gaps in one are filled from the other, and only
 * then are the hues put on a common arc and the channels summed by weight. The filling has to come
 * before the hue and alpha steps, since both read the filled values.
 */
#include "colour_mix.h"

#include <cmath>
#include <cstddef>

namespace prismel {

namespace {

// fmod keeps the sign of its argument, so -30 stays -30 and needs the turn added: 330.
double NormalHue(double hue) {
    hue = std::fmod(hue, 360.0);
    return hue < 0 ? hue + 360.0 : hue;
}

// Adds a full turn to one hue so that a plain weighted sum runs the wanted way round. Shorter from
// 350 to 10 has a difference of -340, so 10 becomes 370 and the middle is 360, which the caller's
// NormalHue brings to 0.
void FixUpHues(double& h1, double& h2, HueMethod method) {
    h1 = NormalHue(h1);
    h2 = NormalHue(h2);
    const double difference = h2 - h1;
    switch (method) {
    case HueMethod::Shorter:
        if (difference > 180) {
            h1 += 360;
        } else if (difference < -180) {
            h2 += 360;
        }
        break;
    case HueMethod::Longer:
        if (difference > 0 && difference < 180) {
            h1 += 360;
        } else if (difference > -180 && difference <= 0) {
            h2 += 360;
        }
        break;
    case HueMethod::Increasing:
        if (difference < 0) {
            h2 += 360;
        }
        break;
    case HueMethod::Decreasing:
        if (difference > 0) {
            h1 += 360;
        }
        break;
    }
}

} // namespace

std::optional<MixAmounts> NormaliseMixPercentages(std::optional<double> first, std::optional<double> second) {
    for (const std::optional<double>& p : {first, second}) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (p && !(*p >= 0 && *p <= 100)) {
            return std::nullopt;
        }
    }
    if (!first && !second) {
        return MixAmounts{0.5, 1};
    }
    if (!second) {
        return MixAmounts{*first / 100, 1};
    }
    if (!first) {
        return MixAmounts{1 - *second / 100, 1};
    }
    const double sum = *first + *second;
    if (sum == 0) {
        return MixAmounts{0.5, 0};
    }
    // 20 and 60 sum to 80: weight 0.25, alpha multiplier 0.8.
    return MixAmounts{*first / sum, sum < 100 ? sum / 100 : 1};
}

CssColourValue MixColours(const CssColourValue& first, const CssColourValue& second, const MixAmounts& amounts,
                          ColourSpace space, HueMethod hueMethod) {
    CssColourValue a = ConvertForMixing(first, space);
    CssColourValue b = ConvertForMixing(second, space);
    // A value missing in one colour is taken from the other; missing in both, it stays missing.
    for (std::size_t i = 0; i < 4; ++i) {
        double& va = i < 3 ? a.channels[i] : a.alpha;
        double& vb = i < 3 ? b.channels[i] : b.alpha;
        if (a.missing[i] && !b.missing[i]) {
            va = vb;
        } else if (b.missing[i] && !a.missing[i]) {
            vb = va;
        }
    }
    CssColourValue result;
    result.space = space;
    for (std::size_t i = 0; i < 4; ++i) {
        result.missing[i] = a.missing[i] && b.missing[i];
    }
    // Each side by its weight, rather than a step from one to the other, so that a tenth of white is 0.1 exactly.
    const double wa = amounts.first;
    const double wb = 1 - amounts.first;
    // An alpha missing on both sides counts as 1, so it leaves the channels unscaled.
    const double alphaA = result.missing[3] ? 1 : a.alpha;
    const double alphaB = result.missing[3] ? 1 : b.alpha;
    const double alpha = alphaA * wa + alphaB * wb;
    const std::optional<std::size_t> hue = HueChannelOf(space);
    if (hue && !result.missing[*hue]) {
        FixUpHues(a.channels[*hue], b.channels[*hue], hueMethod);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (result.missing[i]) {
            result.channels[i] = 0;
            continue;
        }
        if (hue && i == *hue) {
            result.channels[i] = NormalHue(a.channels[i] * wa + b.channels[i] * wb);
            continue;
        }
        // Premultiplied: each colour counts in proportion to its alpha.
        const double pa = a.channels[i] * alphaA;
        const double pb = b.channels[i] * alphaB;
        const double mixed = pa * wa + pb * wb;
        // Dividing by the mixed alpha undoes the premultiplying; an alpha of 0 cannot be divided
        // by.
        result.channels[i] = alpha == 0 ? mixed : mixed / alpha;
    }
    result.alpha = alpha * amounts.alphaMultiplier;
    return result;
}

} // namespace prismel
