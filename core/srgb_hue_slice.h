#pragma once

// The sRGB gamut along one OKLCh hue: how much of a chroma fits at each lightness.
//
// Along a hue the gamut is roughly a triangle between black, white and the hue's most saturated colour, but not
// exactly: along a primary's own hue the primary darkened, (0, 0, t) for blue, is a spike that slightly lower chromas
// leave, and near it a thin sliver. So the most chroma is found among the places where a channel meets 0 or 1, not by
// halving.

#include "colour_science.h"
#include "cubic.h"

#include <array>
#include <cstddef>

namespace prismel {

class SrgbHueSlice {
public:
    /// The hue and the most chroma of interest, as OKLab's a and b.
    SrgbHueSlice(double a, double b);

    /// The largest s in 0..1 for which the colour (lightness, s * a, s * b) is inside the gamut, within 1e-12 per
    /// linear channel; 0 where nothing but the grey is, or not even the grey (just above white's lightness).
    double mostChromaScale(double lightness) const;

    /// From this lightness up, luminanceRange leaves out the chromas past the gamut's end; below it, the tolerance
    /// in holding a colour is wide in u (s over the lightness), and it takes all of s in 0..1.
    static constexpr double kNarrowFrom = 0.05;

    /// The least and the greatest luminance of (lightness, s * a, s * b) over s in 0..1, except (from kNarrowFrom
    /// up) where the colour is past the hue's last chroma with no channel below 0; between, in the gamut or not.
    std::array<double, 2> luminanceRange(double lightness) const;

private:
    bool holds(double lightness, double scale) const;

    double m_a;
    double m_b;
    // Each channel, divided by lightness^3, as a polynomial in u = s / lightness; it is the same at every lightness,
    // and so are its turning points. Likewise the luminance.
    std::array<Cubic, 3> m_channels{};
    std::array<TurningPoints, 3> m_channelTurns{};
    Cubic m_luminance{};
    TurningPoints m_luminanceTurns{};
    // The greatest u at which every channel is at or above 0.
    double m_lastInside = 0.0;
    // Where a channel meets 0, in u: the same at every lightness, ascending.
    std::array<double, 9> m_zeroes{};
    std::size_t m_zeroCount = 0;
};

} // namespace prismel
