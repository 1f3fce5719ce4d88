#include "srgb_hue_slice.h"

#include <algorithm>

namespace prismel {

namespace {

constexpr double kTolerance = 1e-12;

// The zeroes are looked for up to here: lightness down to a millionth, far below the darkest code's.
constexpr double kFarthestU = 1e6;

// How far past the gamut's end in u the luminance range reaches: from kNarrowFrom up the tolerance is under 1e-8
// in the channels' polynomials, which moves their zeroes far less.
constexpr double kLastInsideMargin = 0.01;

bool Within(double channel) {
    return channel >= -kTolerance && channel <= 1.0 + kTolerance;
}

} // namespace

SrgbHueSlice::SrgbHueSlice(double a, double b) : m_a(a), m_b(b) {
    // The cone responses before cubing are lightness + s * q, that is lightness * (1 + u * q).
    std::array<double, 3> q{};
    for (std::size_t cone = 0; cone < 3; ++cone) {
        q[cone] = kOkLabToLms[cone][1] * a + kOkLabToLms[cone][2] * b;
    }
    for (std::size_t channel = 0; channel < 3; ++channel) {
        Cubic& p = m_channels[channel];
        p = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t cone = 0; cone < 3; ++cone) {
            const double m = kLmsToLinearRgb[channel][cone];
            p.c0 += m;
            p.c1 += 3.0 * m * q[cone];
            p.c2 += 3.0 * m * q[cone] * q[cone];
            p.c3 += m * q[cone] * q[cone] * q[cone];
        }
        m_channelTurns[channel] = TurningPointsOf(p);
        std::array<double, 3> roots{};
        const std::size_t count = RootsBetween(p, m_channelTurns[channel], 0.0, kFarthestU, roots);
        for (std::size_t i = 0; i < count; ++i) {
            m_zeroes[m_zeroCount++] = roots[i];
        }
    }
    std::sort(m_zeroes.begin(), m_zeroes.begin() + static_cast<std::ptrdiff_t>(m_zeroCount));
    m_luminance = {0.0, 0.0, 0.0, 0.0};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        m_luminance.c0 += kLuminanceWeights[channel] * m_channels[channel].c0;
        m_luminance.c1 += kLuminanceWeights[channel] * m_channels[channel].c1;
        m_luminance.c2 += kLuminanceWeights[channel] * m_channels[channel].c2;
        m_luminance.c3 += kLuminanceWeights[channel] * m_channels[channel].c3;
    }
    m_luminanceTurns = TurningPointsOf(m_luminance);

    // Past the last place where every channel is at or above 0, some channel stays below it: the gamut ends there.
    const auto allAtLeastZero = [this](double u) {
        return std::all_of(m_channels.begin(), m_channels.end(), [u](const Cubic& p) { return p.at(u) >= -1e-9; });
    };
    const double beyond = m_zeroCount > 0 ? 2.0 * m_zeroes[m_zeroCount - 1] + 1.0 : 1.0;
    if (allAtLeastZero(beyond)) {
        m_lastInside = kFarthestU;
    } else {
        for (std::size_t i = m_zeroCount; i-- > 0;) {
            if (allAtLeastZero(m_zeroes[i])) {
                m_lastInside = m_zeroes[i];
                break;
            }
        }
    }
}

std::array<double, 2> SrgbHueSlice::luminanceRange(double lightness) const {
    if (!(lightness > 0.0)) {
        return {0.0, 0.0};
    }
    const double l3 = lightness * lightness * lightness;
    // Below kNarrowFrom the tolerance, fixed in the channels, is wide in u; there all of 0..1 is taken.
    const double farthest = 1.0 / lightness;
    const double end = lightness >= kNarrowFrom ? std::min(farthest, m_lastInside + kLastInsideMargin) : farthest;
    const std::array<double, 2> range = RangeBetween(m_luminance, m_luminanceTurns, 0.0, end);
    return {range[0] * l3, range[1] * l3};
}

bool SrgbHueSlice::holds(double lightness, double scale) const {
    const LinearRgb rgb = ToLinearRgb({lightness, scale * m_a, scale * m_b});
    return Within(rgb.r) && Within(rgb.g) && Within(rgb.b);
}

double SrgbHueSlice::mostChromaScale(double lightness) const {
    if (!(lightness > 0.0)) {
        return 0.0;
    }
    if (holds(lightness, 1.0)) {
        return 1.0;
    }
    // The edge is where some channel meets 0 or 1. First the zeroes, the same in u at every lightness, from the
    // greatest chroma down: the first of them inside is the answer unless a channel above 1 lies beyond it.
    const double farthest = 1.0 / lightness;
    std::array<double, 12> candidates{};
    std::size_t count = 0;
    for (std::size_t i = m_zeroCount; i-- > 0;) {
        if (m_zeroes[i] < farthest) {
            candidates[count++] = m_zeroes[i] * lightness;
        }
    }
    // Then where a channel meets 1: lightness^3 times the channel's polynomial in u is 1.
    const double overAt = 1.0 / (lightness * lightness * lightness);
    for (std::size_t c = 0; c < 3; ++c) {
        Cubic over = m_channels[c];
        over.c0 -= overAt;
        std::array<double, 3> roots{};
        const std::size_t found = RootsBetween(over, m_channelTurns[c], 0.0, farthest, roots);
        for (std::size_t i = 0; i < found; ++i) {
            candidates[count++] = roots[i] * lightness;
        }
    }
    std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count), std::greater<>());
    for (std::size_t i = 0; i < count; ++i) {
        if (holds(lightness, candidates[i])) {
            return candidates[i];
        }
    }
    return 0.0;
}

} // namespace prismel
