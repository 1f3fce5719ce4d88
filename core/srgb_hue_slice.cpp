#include "srgb_hue_slice.h"

#include <algorithm>

namespace prismel {

namespace {

// OKLab's cone responses, cubed, to linear sRGB.
constexpr std::array<std::array<double, 3>, 3> kLmsToRgb = {{
    {4.0767416621, -3.3077115913, 0.2309699292},
    {-1.2684380046, 2.6097574011, -0.3413193965},
    {-0.0041960863, -0.7034186147, 1.7076147010},
}};

constexpr double kTolerance = 1e-12;

// The zeroes are looked for up to here: lightness down to a millionth, far below the darkest code's.
constexpr double kFarthestU = 1e6;

bool Within(double channel) {
    return channel >= -kTolerance && channel <= 1.0 + kTolerance;
}

} // namespace

SrgbHueSlice::SrgbHueSlice(double a, double b) : m_a(a), m_b(b) {
    // The cone responses before cubing are lightness + s * q, that is lightness * (1 + u * q).
    const std::array<double, 3> q = {0.3963377774 * a + 0.2158037573 * b, -0.1055613458 * a - 0.0638541728 * b,
                                     -0.0894841775 * a - 1.2914855480 * b};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        Cubic& p = m_channels[channel];
        p = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t cone = 0; cone < 3; ++cone) {
            const double m = kLmsToRgb[channel][cone];
            p.c0 += m;
            p.c1 += 3.0 * m * q[cone];
            p.c2 += 3.0 * m * q[cone] * q[cone];
            p.c3 += m * q[cone] * q[cone] * q[cone];
        }
        std::array<double, 3> roots{};
        const std::size_t count = RootsBetween(p, 0.0, kFarthestU, roots);
        for (std::size_t i = 0; i < count; ++i) {
            m_zeroes[m_zeroCount++] = roots[i];
        }
    }
    std::sort(m_zeroes.begin(), m_zeroes.begin() + static_cast<std::ptrdiff_t>(m_zeroCount));
}

std::array<Cubic, 3> SrgbHueSlice::channelsAt(double lightness) const {
    std::array<Cubic, 3> channels{};
    const double l2 = lightness * lightness;
    const double l3 = l2 * lightness;
    for (std::size_t c = 0; c < 3; ++c) {
        const Cubic& p = m_channels[c];
        channels[c] = {p.c0 * l3, p.c1 * l2, p.c2 * lightness, p.c3};
    }
    return channels;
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
    const std::array<Cubic, 3> channels = channelsAt(lightness);
    for (std::size_t c = 0; c < 3; ++c) {
        Cubic over = channels[c];
        over.c0 -= 1.0;
        std::array<double, 3> roots{};
        const std::size_t found = RootsBetween(over, 0.0, 1.0, roots);
        for (std::size_t i = 0; i < found; ++i) {
            candidates[count++] = roots[i];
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
