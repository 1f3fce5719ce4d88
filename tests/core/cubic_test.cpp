/*
 * Checks the roots and the value range of cubics over an interval. RootsBetween and RangeBetween
 * both take turning points worked out beforehand, so each test first calls TurningPointsOf on the
 * same polynomial.
 */
#include "core/cubic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prismel {
namespace {

// Coefficients run from the constant term upwards, so {-1, 2, 0, 0} is 2u - 1. The expected roots
// must be in ascending order, and a root exactly at low or high counts.
struct RootsCase {
    const char* name;
    Cubic p;
    double low;
    double high;
    std::vector<double> roots;
};

void PrintTo(const RootsCase& c, std::ostream* os) {
    *os << c.name;
}

class RootsBetweenTest : public ::testing::TestWithParam<RootsCase> {};

TEST_P(RootsBetweenTest, FindsEachCrossingInOrder) {
    const RootsCase& c = GetParam();
    std::array<double, 3> roots{};
    const std::size_t count = RootsBetween(c.p, TurningPointsOf(c.p), c.low, c.high, roots);
    // Must be an ASSERT: if the count were too high, the loop would read past the end of c.roots.
    ASSERT_EQ(count, c.roots.size());
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_NEAR(roots[i], c.roots[i], 1e-12) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cubics, RootsBetweenTest,
                         ::testing::Values(
                             // (u - 1)(u - 2)(u - 3) = u^3 - 6u^2 + 11u - 6.
                             RootsCase{"ThreeCrossings", {-6.0, 11.0, -6.0, 1.0}, 0.0, 4.0, {1.0, 2.0, 3.0}},
                             RootsCase{"OnlyThoseBetween", {-6.0, 11.0, -6.0, 1.0}, 1.5, 2.5, {2.0}},
                             RootsCase{"EndsCount", {-6.0, 11.0, -6.0, 1.0}, 1.0, 3.0, {1.0, 2.0, 3.0}},
                             RootsCase{"NoneBetween", {-6.0, 11.0, -6.0, 1.0}, 3.5, 10.0, {}},
                             // 2u - 1, and a quadratic u^2 - 2 with one root between 0 and 2.
                             RootsCase{"Straight", {-1.0, 2.0, 0.0, 0.0}, 0.0, 1.0, {0.5}},
                             RootsCase{"Quadratic", {-2.0, 0.0, 1.0, 0.0}, 0.0, 2.0, {1.4142135623730951}},
                             // u^2 touches zero at its turning point without crossing: found there.
                             RootsCase{"TouchingAtATurn", {0.0, 0.0, 1.0, 0.0}, -1.0, 1.0, {0.0}},
                             RootsCase{"NeverZero", {1.0, 0.0, 1.0, 0.0}, -5.0, 5.0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RangeBetweenTest, TakesTheTurningPointsInside) {
    // u^3 - 3u turns at -1 (value 2) and at 1 (value -2).
    const Cubic p{0.0, -3.0, 0.0, 1.0};
    const TurningPoints turns = TurningPointsOf(p);
    ASSERT_EQ(turns.count, 2U);
    EXPECT_DOUBLE_EQ(turns.at[0], -1.0);
    EXPECT_DOUBLE_EQ(turns.at[1], 1.0);
    // The ends give only 1.125 and -1.125, so both extremes must come from the turns.
    EXPECT_EQ(RangeBetween(p, turns, -1.5, 1.5), (std::array<double, 2>{-2.0, 2.0}));
    // At 0.5 the value is 0.125 - 1.5 = -1.375, and the ends alone decide.
    EXPECT_EQ(RangeBetween(p, turns, 0.0, 0.5), (std::array<double, 2>{-1.375, 0.0})) << "no turn inside";
    // Here the minimum is the turn at 1 and the maximum is the end, 27 - 9 = 18.
    EXPECT_EQ(RangeBetween(p, turns, 0.0, 3.0), (std::array<double, 2>{-2.0, 18.0}));
}

} // namespace
} // namespace prismel
