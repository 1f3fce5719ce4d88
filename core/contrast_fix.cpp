#include "contrast_fix.h"

#include "colour_science.h"
#include "contrast.h"
#include "gamut_mapping.h"
#include "srgb_hue_slice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace prismel {

namespace {

// Rounding a linear-light channel to a code moves it by at most half a code times the steepest slope of the sRGB
// curve within that half code. The curve is steepest at white, 2.4 / 1.055 linear per unit of encoded value; at linear
// x its slope is 2.4 / 1.055 * x^(1.4 / 2.4), no more than 2.4 / 1.055 * sqrt(x) for x up to 1, and never less than
// the 1 / 12.92 of its straight part.
constexpr double kHalfCode = 0.5 / 255.0;
constexpr double kSteepestSlope = 2.4 / 1.055;

double RoundingReach(double linear) {
    const double above = std::min(1.0, linear + kHalfCode * kSteepestSlope);
    return kHalfCode * std::max(1.0 / 12.92, kSteepestSlope * std::sqrt(above));
}

// How far rounding a colour to a code can move its OKLab lightness. The worst is 0.0533, by a grey just under half a
// code above black rounding to black, where OKLab's cube roots are steepest; from lightness 0.1 up it is under
// 0.0053 (the most found over forty million colours). Both are taken with a margin.
constexpr double kDarkLightness = 0.1;

double RoundingLightnessReach(double lightness) {
    return lightness < kDarkLightness ? 0.06 : 0.01;
}

// How far rounding can move the luminance of a colour in the gamut whose luminance is at most the given one: no
// channel can be more than that luminance over the channel's weight.
double RoundingReachUpTo(double luminance) {
    const auto reach = [&](double weight) { return weight * RoundingReach(std::min(1.0, luminance / weight)); };
    return reach(kLuminanceWeights[0]) + reach(kLuminanceWeights[1]) + reach(kLuminanceWeights[2]) + 1e-12;
}

double DeltaEOkOf(const OkLab& x, const OkLab& y) {
    return DeltaEOk({x.l, x.a, x.b}, {y.l, y.a, y.b});
}

double Luminance(const LinearRgb& rgb) {
    return kLuminanceWeights[0] * rgb.r + kLuminanceWeights[1] * rgb.g + kLuminanceWeights[2] * rgb.b;
}

bool Reaches(double luminance, double otherLuminance, long hundredths) {
    // The same expression as ContrastRatio, so that the search and the tool tip never disagree.
    const double ratio = (std::max(luminance, otherLuminance) + 0.05) / (std::min(luminance, otherLuminance) + 0.05);
    return ShownContrastHundredths(ratio) >= hundredths;
}

long HundredthsOf(double ratio) {
    return std::lround(ratio * 100.0);
}

enum class Way { TowardBlack, TowardWhite };

// The nearest code so far on one path.
struct Nearest {
    double distance = std::numeric_limits<double>::infinity();
    PackedColour code = 0;
    bool found = false;

    void offer(double d, PackedColour c) {
        // The path is walked outward, so of two equally near the earlier wins.
        if (d < distance) {
            distance = d;
            code = c;
            found = true;
        }
    }
};

// What a search needs to know of the pair, worked out once.
struct Goal {
    OkLab start;
    double otherLuminance;
    long hundredths;
    // A code can reach the ratio only at or below the first luminance, or at or above the second.
    double darkestReaching;
    double lightestReaching;

    bool mayReach(double luminance, double rounding) const { return mayReach({luminance, luminance}, rounding); }
    bool mayReach(const std::array<double, 2>& luminance, double rounding) const {
        return luminance[0] - rounding <= darkestReaching || luminance[1] + rounding >= lightestReaching;
    }
};

// Walks one path step by step, passing over the steps whose code cannot reach the ratio, and keeps the nearest code
// on it that does.
class Walker {
public:
    Walker(Way way, const Goal& goal, const SrgbHueSlice& slice, bool endReaches)
        : m_way(way), m_goal(goal), m_slice(slice), m_reaches(endReaches) {
        if (way == Way::TowardBlack) {
            // Every step from SrgbHueSlice::kNarrowFrom up has its chromas within those of SrgbHueSlice::kNarrowFrom,
            // in u.
            const std::array<double, 2> range = slice.luminanceRange(SrgbHueSlice::kNarrowFrom);
            const double l3 = SrgbHueSlice::kNarrowFrom * SrgbHueSlice::kNarrowFrom * SrgbHueSlice::kNarrowFrom;
            m_farthestRange = {range[0] / l3, range[1] / l3};
        }
    }

    bool done() const { return m_done; }
    /// Whether some code on the whole path reaches the ratio.
    bool reaches() const { return m_reaches || m_nearest.found; }
    const Nearest& nearest() const { return m_nearest; }
    /// The step the next call takes, and the first step whose code reached the ratio.
    int nextStep() const { return m_step; }
    int firstReachingStep() const { return m_firstReaching; }

    void step() {
        const int step = m_step++;
        const double lightness = lightnessAt(step);
        if (lightness == (m_way == Way::TowardBlack ? 0.0 : 1.0)) {
            m_done = true;
        }
        if (m_nearest.found && cannotBeNearer(lightness)) {
            m_done = true;
            return;
        }
        // Whatever chroma the step keeps, its luminance lies in this range, and inside the gamut within 0..1.
        const std::array<double, 2> unclamped = m_slice.luminanceRange(lightness);
        const std::array<double, 2> range = {std::max(unclamped[0], 0.0), std::min(unclamped[1], 1.0)};
        // First with the most rounding can do anywhere, then with what it can do at most at these luminances.
        if (!m_goal.mayReach(range, kMostRounding)) {
            passOverStepsThatCannotReach(lightness, unclamped);
            return;
        }
        if (!m_goal.mayReach(range, RoundingReachUpTo(range[1]))) {
            return;
        }
        const double scale = m_slice.mostChromaScale(lightness);
        const LinearRgb colour = ToLinearRgb({lightness, scale * m_goal.start.a, scale * m_goal.start.b});
        const double rounding = 0.2126 * RoundingReach(colour.r) + 0.7152 * RoundingReach(colour.g) +
                                0.0722 * RoundingReach(colour.b) + 1e-12;
        if (!m_goal.mayReach(Luminance(colour), rounding)) {
            return;
        }
        const PackedColour code = PackLinearRgb(colour);
        if (m_evaluated && code == m_lastCode) {
            return;
        }
        m_evaluated = true;
        m_lastCode = code;
        if (Reaches(RelativeLuminance(code), m_goal.otherLuminance, m_goal.hundredths)) {
            if (!m_nearest.found) {
                m_firstReaching = step;
            }
            m_nearest.offer(DeltaEOkOf(ToOkLab(code), m_goal.start), code);
        }
    }

private:
    static constexpr double kMostRounding = kHalfCode * kSteepestSlope + 1e-12;

    double lightnessAt(int step) const {
        return m_way == Way::TowardBlack ? std::max(0.0, m_goal.start.l - step * kContrastFixStep)
                                         : std::min(1.0, m_goal.start.l + step * kContrastFixStep);
    }

    // After a step that cannot reach, the steps after it that cannot either, in one go. Toward white the chromas of
    // a later step lie within this step's (in u, which is the chroma over the lightness), so its luminance is its
    // lightness cubed times a figure within this step's range over its lightness cubed. Toward black the same
    // holds of every step down to SrgbHueSlice::kNarrowFrom against the range there.
    void passOverStepsThatCannotReach(double lightness, const std::array<double, 2>& range) {
        if (lightness < SrgbHueSlice::kNarrowFrom) {
            return;
        }
        const double darkest = m_goal.darkestReaching;
        const double lightest = m_goal.lightestReaching;
        const double l3 = lightness * lightness * lightness;
        if (m_way == Way::TowardWhite) {
            const double least = range[0] / l3;
            const double most = range[1] / l3;
            // The luminance only grows from here, as far as the dark side goes.
            if (!(std::max(0.0, least * l3) - kMostRounding > darkest)) {
                return;
            }
            const double room = lightest - kMostRounding;
            if (room > 1.0 || most <= 0.0) {
                m_done = true;
                return;
            }
            const double until = std::cbrt(std::max(0.0, room) / most) - 1e-9;
            passOverWhile([until](double l) { return l < until; });
            return;
        }
        const double most = m_farthestRange[1];
        const double least = m_farthestRange[0];
        if (!(std::max(0.0, most) * l3 + kMostRounding < lightest)) {
            return;
        }
        const double room = darkest + kMostRounding;
        const double until = room < 0.0 ? 0.0 : least > 0.0 ? std::cbrt(room / least) + 1e-9 : lightness;
        const double floor = std::max(until, SrgbHueSlice::kNarrowFrom);
        passOverWhile([floor](double l) { return l > floor; });
    }

    template <typename Cannot> void passOverWhile(Cannot cannot) {
        while (!m_done && cannot(lightnessAt(m_step))) {
            if (lightnessAt(m_step) == (m_way == Way::TowardBlack ? 0.0 : 1.0)) {
                m_done = true;
            }
            ++m_step;
        }
    }

    // Whether no code at this step or further along can be nearer than the nearest so far: a code is at least as
    // far from the colour as its lightness is, and that is within rounding's reach of its step's lightness.
    bool cannotBeNearer(double lightness) const {
        const double distance = m_nearest.distance;
        const double start = m_goal.start.l;
        const double travelled = std::abs(lightness - start);
        if (m_way == Way::TowardWhite) {
            return travelled - RoundingLightnessReach(lightness) > distance;
        }
        // Toward black the reach grows below kDarkLightness, which the path has yet to cross.
        const double darkTravelled = std::max(travelled, start - kDarkLightness);
        return travelled - RoundingLightnessReach(lightness) > distance &&
               darkTravelled - RoundingLightnessReach(0.0) > distance;
    }

    Way m_way;
    const Goal& m_goal;
    const SrgbHueSlice& m_slice;
    Nearest m_nearest;
    bool m_reaches;
    bool m_done = false;
    bool m_evaluated = false;
    int m_step = 0;
    int m_firstReaching = 0;
    PackedColour m_lastCode = 0;
    // Toward black: the luminance range at SrgbHueSlice::kNarrowFrom over that lightness cubed.
    std::array<double, 2> m_farthestRange{};
};

} // namespace

bool ReachesContrast(PackedColour colour, PackedColour other, double ratio) {
    return ShownContrastHundredths(ContrastRatio(colour, other)) >= HundredthsOf(ratio);
}

ContrastFix FixContrast(PackedColour colour, PackedColour other, double ratio) {
    const long hundredths = HundredthsOf(ratio);
    const double otherLuminance = RelativeLuminance(other);
    if (Reaches(RelativeLuminance(colour), otherLuminance, hundredths)) {
        return {ContrastFixOutcome::AlreadyReaches, colour, true, true};
    }
    // The luminances a code needs, with a margin below the cut's own. No code is darker than black or lighter than
    // white, so a side that those miss is out of reach altogether.
    const double least = (static_cast<double>(hundredths) - 1e-6) / 100.0;
    const double darkest = (otherLuminance + 0.05) / least - 0.05;
    const double lightest = least * (otherLuminance + 0.05) - 0.05;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const Goal goal{ToOkLab(colour), otherLuminance, hundredths, darkest < 0.0 ? -kNever : darkest,
                    lightest > 1.0 ? kNever : lightest};
    const SrgbHueSlice slice(goal.start.a, goal.start.b);
    Walker towardBlack(Way::TowardBlack, goal, slice,
                       Reaches(RelativeLuminance(PackColour(0, 0, 0)), otherLuminance, hundredths));
    Walker towardWhite(Way::TowardWhite, goal, slice,
                       Reaches(RelativeLuminance(PackColour(255, 255, 255)), otherLuminance, hundredths));
    // Side by side, the one behind a step at a time, until one reaches and the other has passed the step where it
    // did: that way changes the lightness the least.
    const auto settled = [&] {
        const bool black = towardBlack.nearest().found;
        const bool white = towardWhite.nearest().found;
        if (black && white) {
            return true;
        }
        if (black) {
            return towardWhite.done() || towardWhite.nextStep() > towardBlack.firstReachingStep();
        }
        if (white) {
            return towardBlack.done() || towardBlack.nextStep() > towardWhite.firstReachingStep();
        }
        return towardBlack.done() && towardWhite.done();
    };
    while (!settled()) {
        const bool blackMayStep = !towardBlack.done() && !towardBlack.nearest().found;
        const bool whiteMayStep = !towardWhite.done() && !towardWhite.nearest().found;
        if (blackMayStep && (!whiteMayStep || towardBlack.nextStep() <= towardWhite.nextStep())) {
            towardBlack.step();
        } else {
            towardWhite.step();
        }
    }
    bool black = towardBlack.nearest().found;
    bool white = towardWhite.nearest().found;
    if (!black && !white) {
        return {ContrastFixOutcome::OutOfReach, colour, false, false};
    }
    if (black && white && towardBlack.firstReachingStep() != towardWhite.firstReachingStep()) {
        (towardBlack.firstReachingStep() < towardWhite.firstReachingStep() ? white : black) = false;
    }
    // Then on along the way taken (both, when they reach at the same step), for a nearer code past the first.
    while (black && !towardBlack.done()) {
        towardBlack.step();
    }
    while (white && !towardWhite.done()) {
        towardWhite.step();
    }
    const bool takeBlack = black && (!white || towardBlack.nearest().distance <= towardWhite.nearest().distance);
    const PackedColour fixed = takeBlack ? towardBlack.nearest().code : towardWhite.nearest().code;
    return {ContrastFixOutcome::Changed, fixed, towardBlack.reaches(), towardWhite.reaches()};
}

} // namespace prismel
