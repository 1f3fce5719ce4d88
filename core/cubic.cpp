/*
 * Finds where a cubic's slope vanishes, and from that its roots and its least and greatest values
 * in an interval. The turning points cut the interval into stretches where the polynomial only
 * rises or only falls, so a stretch holds at most one sign change, and Newton steps kept inside a
 * bracket close in on it. Callers work out the turning points first and pass them in.
 */
#include "cubic.h"

#include <algorithm>
#include <cmath>

namespace prismel {

TurningPoints TurningPointsOf(const Cubic& p) {
    // The roots of 3 c3 u^2 + 2 c2 u + c1.
    const double a = 3.0 * p.c3;
    const double b = 2.0 * p.c2;
    const double c = p.c1;
    TurningPoints turns;
    if (a == 0.0) {
        if (b != 0.0) {
            turns.at[turns.count++] = -c / b;
        }
        return turns;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0) {
        return turns;
    }
    // The form that does not subtract nearly equal numbers.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    // q is zero when b and c both are, as for u^3; c / q would then be 0 / 0.
    if (q == 0.0) {
        turns.at[turns.count++] = 0.0;
        return turns;
    }
    // For u^3 - 3u, a = 3, b = 0 and c = -3 give q = -3 and the points -1 and 1.
    turns.at = {q / a, c / q};
    turns.count = 2;
    if (turns.at[0] > turns.at[1]) {
        std::swap(turns.at[0], turns.at[1]);
    }
    return turns;
}

namespace {

// The root between two ends where the polynomial has opposite signs and no turning point: Newton's method, falling
// back on halving whenever a step would leave the bracket.
double RootInBracket(const Cubic& p, double negative, double positive) {
    double u = 0.5 * (negative + positive);
    for (int i = 0; i < 200; ++i) {
        const double value = p.at(u);
        if (value == 0.0) {
            return u;
        }
        (value < 0.0 ? negative : positive) = u;
        const double slope = p.slopeAt(u);
        double next = slope != 0.0 ? u - value / slope : u;
        // u is now an end of the bracket, so a step that stays on it, as with a zero slope, fails
        // this test too and becomes a halving. The negated form also catches NaN.
        if (!(next > std::min(negative, positive) && next < std::max(negative, positive))) {
            next = 0.5 * (negative + positive);
        }
        // A midpoint equal to an end means that no double lies between the two.
        if (next == u || next == negative || next == positive) {
            return next;
        }
        u = next;
    }
    return u;
}

} // namespace

std::size_t RootsBetween(const Cubic& p, const TurningPoints& turns, double low, double high,
                         std::array<double, 3>& roots) {
    std::array<double, 4> edges{};
    std::size_t edgeCount = 0;
    edges[edgeCount++] = low;
    for (std::size_t i = 0; i < turns.count; ++i) {
        if (turns.at[i] > low && turns.at[i] < high) {
            edges[edgeCount++] = turns.at[i];
        }
    }
    edges[edgeCount++] = high;

    std::size_t count = 0;
    const auto add = [&](double root) {
        if (count == 0 || roots[count - 1] != root) {
            if (count < roots.size()) {
                roots[count++] = root;
            }
        }
    };
    for (std::size_t i = 0; i + 1 < edgeCount; ++i) {
        const double from = edges[i];
        const double to = edges[i + 1];
        const double atFrom = p.at(from);
        const double atTo = p.at(to);
        // A zero at the far edge is left to the next stretch, or to the check of high after the
        // loop.
        if (atFrom == 0.0) {
            add(from);
        } else if (atTo != 0.0 && (atFrom < 0.0) != (atTo < 0.0)) {
            add(atFrom < 0.0 ? RootInBracket(p, from, to) : RootInBracket(p, to, from));
        }
    }
    if (p.at(high) == 0.0) {
        add(high);
    }
    return count;
}

std::array<double, 2> RangeBetween(const Cubic& p, const TurningPoints& turns, double low, double high) {
    double least = std::min(p.at(low), p.at(high));
    double greatest = std::max(p.at(low), p.at(high));
    for (std::size_t i = 0; i < turns.count; ++i) {
        if (turns.at[i] > low && turns.at[i] < high) {
            least = std::min(least, p.at(turns.at[i]));
            greatest = std::max(greatest, p.at(turns.at[i]));
        }
    }
    return {least, greatest};
}

} // namespace prismel
