#pragma once

// A polynomial of degree three or less in one variable, and where it is zero. The gamut's edges along a hue and the
// luminance along it are such polynomials in the chroma.

#include <array>
#include <cstddef>

namespace prismel {

struct Cubic {
    double c0, c1, c2, c3; // c0 + c1 u + c2 u^2 + c3 u^3

    double at(double u) const { return ((c3 * u + c2) * u + c1) * u + c0; }
    double slopeAt(double u) const { return (3.0 * c3 * u + 2.0 * c2) * u + c1; }
};

/// Where the slope is zero, in ascending order. Adding a constant to the polynomial leaves them where they are, so
/// they can be worked out once for a family of polynomials that differ only in c0.
struct TurningPoints {
    std::array<double, 2> at{};
    std::size_t count = 0;
};
TurningPoints TurningPointsOf(const Cubic& p);

/// The places where the polynomial is zero, between low and high inclusive, in ascending order: the count, at most
/// three; turns are the polynomial's turning points. A root where the polynomial only touches zero without crossing it
/// is found only where it lies exactly on a turning point or an end.
std::size_t RootsBetween(const Cubic& p, const TurningPoints& turns, double low, double high,
                         std::array<double, 3>& roots);

/// The least and the greatest value the polynomial takes between low and high.
std::array<double, 2> RangeBetween(const Cubic& p, const TurningPoints& turns, double low, double high);

} // namespace prismel
