/*
 * Checks the two conversions from a number to a channel value, one on the scale 0 to 255 and one
 * on the scale 0 to 1. Both suites run on tables of the same case type and expect the same rules:
 * the nearest value wins, anything out of range, infinities included, is clamped to 0 or 255, and
 * NaN gives no value.
 */
#include "core/channel_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace prismel {
namespace {

// number is on the scale of the suite that uses the case; an empty channel means that no value may
// come back.
struct ChannelCase {
    const char* name;
    double number;
    std::optional<int> channel;
};

void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name;
}

// Far above the rounding error of a double at these sizes and far below one channel step, 1 / 255
// or about 0.0039.
constexpr double kNudge = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ChannelOfNumberTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelOfNumberTest, RoundsToTheNearestChannelValue) {
    EXPECT_EQ(ChannelOfNumber(GetParam().number), GetParam().channel);
}

// Halves go up, to odd values too: 0.5 gives 1, where rounding to even would give 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ChannelOfNumberTest,
    ::testing::Values(ChannelCase{"Zero", 0.0, 0}, ChannelCase{"Top", 255.0, 255}, ChannelCase{"Whole", 30.0, 30},
                      ChannelCase{"HalfRoundsUp", 127.5, 128}, ChannelCase{"JustBelowHalf", 127.5 - kNudge, 127},
                      ChannelCase{"FirstHalf", 0.5, 1}, ChannelCase{"LastHalf", 254.5, 255},
                      ChannelCase{"NegativeZero", -0.0, 0}, ChannelCase{"BelowRange", -5.0, 0},
                      ChannelCase{"AboveRange", 300.0, 255}, ChannelCase{"JustAboveRange", 255.4, 255},
                      ChannelCase{"MinusInfinity", -kInfinity, 0}, ChannelCase{"PlusInfinity", kInfinity, 255},
                      ChannelCase{"NaN", kNaN, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A type of its own, since an instantiation applies to every TEST_P of its fixture.
class ChannelOfFractionTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelOfFractionTest, RoundsToTheNearestChannelValue) {
    EXPECT_EQ(ChannelOfFraction(GetParam().number), GetParam().channel);
}

// The edge between channel values k and k + 1 lies at (k + 0.5) / 255.
constexpr double Edge(int k) {
    return (k + 0.5) / 255.0;
}

// The edges are approached from both sides, as most are not exact in binary. Edge(127) is exactly
// 0.5, so Half sits on an edge and goes up to 128. Huge overflows to infinity if multiplied by 255
// and must still clamp.
INSTANTIATE_TEST_SUITE_P(
    Fractions, ChannelOfFractionTest,
    ::testing::Values(ChannelCase{"Zero", 0.0, 0}, ChannelCase{"One", 1.0, 255}, ChannelCase{"Half", 0.5, 128},
                      ChannelCase{"ExactChannel30", 30.0 / 255.0, 30},
                      ChannelCase{"JustBelowFirstEdge", Edge(0) - kNudge, 0},
                      ChannelCase{"JustAboveFirstEdge", Edge(0) + kNudge, 1},
                      ChannelCase{"JustBelowMiddleEdge", Edge(127) - kNudge, 127},
                      ChannelCase{"JustAboveMiddleEdge", Edge(127) + kNudge, 128},
                      ChannelCase{"JustBelowLastEdge", Edge(254) - kNudge, 254},
                      ChannelCase{"JustAboveLastEdge", Edge(254) + kNudge, 255}, ChannelCase{"NegativeZero", -0.0, 0},
                      ChannelCase{"BelowRange", -0.25, 0}, ChannelCase{"AboveRange", 1.5, 255},
                      ChannelCase{"JustAboveOne", 1.0 + 1e-15, 255}, ChannelCase{"Huge", 1e308, 255},
                      ChannelCase{"MinusInfinity", -kInfinity, 0}, ChannelCase{"PlusInfinity", kInfinity, 255},
                      ChannelCase{"NaN", kNaN, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace prismel
