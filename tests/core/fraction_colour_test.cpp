/*
 * Checks that ChannelOfFraction turns a fraction of full intensity into a channel value from 0 to
 * 255, using one table of cases that sit mostly at rounding edges and outside the normal range.
 */
#include "core/fraction_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace prismel {
namespace {

struct FractionCase {
    const char* name;
    double fraction;
    // Empty when the fraction has no channel value, which the table expects for NaN alone.
    std::optional<int> channel;
};

void PrintTo(const FractionCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelOfFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(ChannelOfFractionTest, RoundsToTheNearestChannelValue) {
    EXPECT_EQ(ChannelOfFraction(GetParam().fraction), GetParam().channel);
}

// The edge between channel values k and k + 1 lies at (k + 0.5) / 255.
constexpr double Edge(int k) {
    return (k + 0.5) / 255.0;
}
// Neighbouring edges are 1/255, about 0.004, apart, so this crosses one edge without nearing the
// next and keeps clear of rounding error on the edge itself.
constexpr double kNudge = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// 0.5 * 255 is 127.5 and goes up to 128. Fractions outside 0 to 1, infinities included, are held
// to 0 or 255.
INSTANTIATE_TEST_SUITE_P(
    Fractions, ChannelOfFractionTest,
    ::testing::Values(FractionCase{"Zero", 0.0, 0}, FractionCase{"One", 1.0, 255}, FractionCase{"Half", 0.5, 128},
                      FractionCase{"ExactChannel30", 30.0 / 255.0, 30},
                      FractionCase{"JustBelowFirstEdge", Edge(0) - kNudge, 0},
                      FractionCase{"JustAboveFirstEdge", Edge(0) + kNudge, 1},
                      FractionCase{"JustBelowMiddleEdge", Edge(127) - kNudge, 127},
                      FractionCase{"JustAboveMiddleEdge", Edge(127) + kNudge, 128},
                      FractionCase{"JustBelowLastEdge", Edge(254) - kNudge, 254},
                      FractionCase{"JustAboveLastEdge", Edge(254) + kNudge, 255}, FractionCase{"NegativeZero", -0.0, 0},
                      FractionCase{"BelowRange", -0.25, 0}, FractionCase{"AboveRange", 1.5, 255},
                      FractionCase{"MinusInfinity", -kInfinity, 0}, FractionCase{"PlusInfinity", kInfinity, 255},
                      FractionCase{"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace prismel
