#include "core/contrast_fix.h"

#include "core/colour_science.h"
#include "core/contrast.h"
#include "core/gamut_mapping.h"
#include "core/srgb_hue_slice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace prismel {
namespace {

std::string Code(PackedColour colour) {
    std::ostringstream text;
    text << "#" << std::uppercase << std::hex << std::setfill('0') << std::setw(2) << (colour & 0xFF) << std::setw(2)
         << ((colour >> 8) & 0xFF) << std::setw(2) << ((colour >> 16) & 0xFF);
    return text.str();
}

// The search done the slow way: every lightness step of both paths to their ends, every code that reaches the ratio
// compared with every other.
struct Candidate {
    PackedColour code;
    double distance;
};

struct PathResult {
    std::optional<Candidate> nearest;
    int firstStep = 0; // the first step whose code reaches
};

struct BruteForce {
    std::optional<Candidate> nearest;
    bool towardBlackReaches = false;
    bool towardWhiteReaches = false;
};

PathResult WalkWholePath(PackedColour colour, PackedColour other, double ratio, bool towardBlack) {
    const OkLab start = ToOkLab(colour);
    const SrgbHueSlice slice(start.a, start.b);
    PathResult result;
    for (int step = 0;; ++step) {
        const double lightness = towardBlack ? std::max(0.0, start.l - step * kContrastFixStep)
                                             : std::min(1.0, start.l + step * kContrastFixStep);
        const double scale = slice.mostChromaScale(lightness);
        const PackedColour code = PackLinearRgb(ToLinearRgb({lightness, scale * start.a, scale * start.b}));
        if (ReachesContrast(code, other, ratio)) {
            const OkLab lab = ToOkLab(code);
            const double distance = DeltaEOk({lab.l, lab.a, lab.b}, {start.l, start.a, start.b});
            if (!result.nearest) {
                result.firstStep = step;
            }
            if (!result.nearest || distance < result.nearest->distance) {
                result.nearest = Candidate{code, distance};
            }
        }
        if (lightness == (towardBlack ? 0.0 : 1.0)) {
            return result;
        }
    }
}

BruteForce SearchEveryStep(PackedColour colour, PackedColour other, double ratio) {
    const PathResult black = WalkWholePath(colour, other, ratio, true);
    const PathResult white = WalkWholePath(colour, other, ratio, false);
    BruteForce result;
    result.towardBlackReaches = black.nearest.has_value();
    result.towardWhiteReaches = white.nearest.has_value();
    const bool takeWhite =
        white.nearest && (!black.nearest || white.firstStep < black.firstStep ||
                          (white.firstStep == black.firstStep && white.nearest->distance < black.nearest->distance));
    result.nearest = takeWhite ? white.nearest : black.nearest;
    return result;
}

void ExpectAgreesWithBruteForce(PackedColour colour, PackedColour other, double ratio) {
    const ContrastFix fix = FixContrast(colour, other, ratio);
    const std::string pair = Code(colour) + " against " + Code(other) + " to " + std::to_string(ratio);
    if (ReachesContrast(colour, other, ratio)) {
        EXPECT_EQ(fix.outcome, ContrastFixOutcome::AlreadyReaches) << pair;
        EXPECT_EQ(fix.colour, colour) << pair;
        return;
    }
    const BruteForce expected = SearchEveryStep(colour, other, ratio);
    EXPECT_EQ(fix.towardBlackReaches, expected.towardBlackReaches) << pair;
    EXPECT_EQ(fix.towardWhiteReaches, expected.towardWhiteReaches) << pair;
    if (!expected.nearest) {
        EXPECT_EQ(fix.outcome, ContrastFixOutcome::OutOfReach) << pair;
        EXPECT_EQ(fix.colour, colour) << pair;
        return;
    }
    ASSERT_EQ(fix.outcome, ContrastFixOutcome::Changed) << pair;
    EXPECT_TRUE(ReachesContrast(fix.colour, other, ratio)) << pair << " gave " << Code(fix.colour);
    EXPECT_EQ(Code(fix.colour), Code(expected.nearest->code)) << pair;
}

struct FixCase {
    const char* name;
    PackedColour colour;
    PackedColour other;
    double ratio;
    ContrastFixOutcome outcome;
    const char* fixed; // the code the brute force finds
    bool towardBlackReaches;
    bool towardWhiteReaches;
};

void PrintTo(const FixCase& c, std::ostream* os) {
    *os << c.name;
}

class ContrastFixTest : public ::testing::TestWithParam<FixCase> {};

TEST_P(ContrastFixTest, FindsTheNearestCodeThatReaches) {
    const FixCase& c = GetParam();
    const ContrastFix fix = FixContrast(c.colour, c.other, c.ratio);
    EXPECT_EQ(fix.outcome, c.outcome);
    EXPECT_EQ(Code(fix.colour), c.fixed);
    if (c.outcome != ContrastFixOutcome::AlreadyReaches) {
        EXPECT_EQ(fix.towardBlackReaches, c.towardBlackReaches);
        EXPECT_EQ(fix.towardWhiteReaches, c.towardWhiteReaches);
    }
    ExpectAgreesWithBruteForce(c.colour, c.other, c.ratio);
}

constexpr PackedColour kWhite = PackColour(255, 255, 255);
constexpr PackedColour kBlack = PackColour(0, 0, 0);
constexpr auto kChanged = ContrastFixOutcome::Changed;

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContrastFixTest,
    ::testing::Values(
        // Greys stay grey; these are the greys contrast checkers give for white.
        FixCase{"Grey777OnWhiteToAA", PackColour(0x77, 0x77, 0x77), kWhite, 4.5, kChanged, "#767676", true, false},
        FixCase{"Grey777OnWhiteToAAA", PackColour(0x77, 0x77, 0x77), kWhite, 7.0, kChanged, "#595959", true, false},
        FixCase{"WhiteOnWhiteToAAA", kWhite, kWhite, 7.0, kChanged, "#595959", true, false},
        FixCase{"BlackOnBlackToAA", kBlack, kBlack, 4.5, kChanged, "#757575", false, true},
        FixCase{"Grey767676OnWhiteToAA", PackColour(0x76, 0x76, 0x76), kWhite, 4.5, ContrastFixOutcome::AlreadyReaches,
                "#767676", true, true},
        // Both ways reach; white is nearer.
        FixCase{"Grey808OnGrey767ToAA", PackColour(0x80, 0x80, 0x80), PackColour(0x76, 0x76, 0x76), 4.5, kChanged,
                "#FEFEFE", true, true},
        // White is reached with the smaller change of lightness, though the code toward black is nearer.
        FixCase{"SlateBlueOnCeriseToAA", PackColour(0x58, 0x61, 0xE6), PackColour(0xD7, 0x30, 0x78), 4.5, kChanged,
                "#FCFDFF", true, true},
        // Against a light middle grey, 7:1 is out of reach toward white; against a middle grey, either way.
        FixCase{"GreyB0B0B0OnGreyA0A0A0ToAAA", PackColour(0xB0, 0xB0, 0xB0), PackColour(0xA0, 0xA0, 0xA0), 7.0,
                kChanged, "#141414", true, false},
        FixCase{"Grey808OnGrey808ToAAA", PackColour(0x80, 0x80, 0x80), PackColour(0x80, 0x80, 0x80), 7.0,
                ContrastFixOutcome::OutOfReach, "#808080", false, false},
        FixCase{"WhiteOnDodgerBlueToAAA", kWhite, PackColour(0x1E, 0x90, 0xFF), 7.0, ContrastFixOutcome::OutOfReach,
                "#FFFFFF", false, false},
        FixCase{"WhiteOnDodgerBlueToAA", kWhite, PackColour(0x1E, 0x90, 0xFF), 4.5, kChanged, "#282828", true, false},
        // Saturated colours keep their hue and lose chroma where the gamut narrows toward black or white.
        FixCase{"DodgerBlueOnWhiteToAA", PackColour(0x1E, 0x90, 0xFF), kWhite, 4.5, kChanged, "#0077DB", true, false},
        FixCase{"YellowOnWhiteToAA", PackColour(255, 255, 0), kWhite, 4.5, kChanged, "#7A7A00", true, false},
        FixCase{"GreenOnWhiteToAA", PackColour(0, 255, 0), kWhite, 4.5, kChanged, "#008A00", true, false},
        FixCase{"CyanOnGrey808ToAA", PackColour(0, 255, 255), PackColour(0x80, 0x80, 0x80), 4.5, kChanged, "#001B1B",
                true, false},
        FixCase{"NavyOnBlackToAA", PackColour(0, 0, 0x80), kBlack, 4.5, kChanged, "#3C6EE4", false, true},
        FixCase{"BlueOnBlackToAAA", PackColour(0, 0, 255), kBlack, 7.0, kChanged, "#6092FF", false, true},
        FixCase{"RedOnBlackToAAA", PackColour(255, 0, 0), kBlack, 7.0, kChanged, "#FF604E", false, true},
        FixCase{"DarkRedOnBlackToAA", PackColour(0x40, 0, 0), kBlack, 4.5, kChanged, "#A96156", false, true},
        FixCase{"MagentaOnBlackToAAA", PackColour(255, 0, 255), kBlack, 7.0, kChanged, "#FF2AFE", false, true},
        FixCase{"NearWhiteOnWhiteToAAA", PackColour(0xFA, 0xF0, 0xE6), kWhite, 7.0, kChanged, "#60574F", true, false},
        // A primary darkened stays that primary: along its own hue the gamut is a spike out to it.
        FixCase{"BlueOnGrey777ToAA", PackColour(0, 0, 255), PackColour(0x77, 0x77, 0x77), 4.5, kChanged, "#00002F",
                true, false},
        FixCase{"NearlyBlueOnGrey777ToAA", PackColour(1, 1, 255), PackColour(0x77, 0x77, 0x77), 4.5, kChanged,
                "#00002F", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReachesContrastTest, ReadsTheRatioAsTheToolTipShowsIt) {
    // #777777 on white is 4.478:1, which would round to 4.48 and shows as 4.47: short of 4.5.
    EXPECT_FALSE(ReachesContrast(PackColour(0x77, 0x77, 0x77), kWhite, 4.5));
    EXPECT_TRUE(ReachesContrast(PackColour(0x76, 0x76, 0x76), kWhite, 4.5));
    // #595959 on white is 7.004:1 and #5A5A5A 6.90:1.
    EXPECT_TRUE(ReachesContrast(PackColour(0x59, 0x59, 0x59), kWhite, 7.0));
    EXPECT_FALSE(ReachesContrast(PackColour(0x5A, 0x5A, 0x5A), kWhite, 7.0));
    EXPECT_TRUE(ReachesContrast(kBlack, kWhite, 7.0));
    EXPECT_TRUE(ReachesContrast(kWhite, kBlack, 7.0)) << "either order";
}

// Over many pairs: every fix reaches its ratio, no code nearer on the way taken reaches it, and no code on the other
// way reaches it in fewer steps.
TEST(ContrastFixPropertyTest, NoReachingCodeOnThePathIsNearer) {
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> channel(0, 255);
    const auto any = [&] { return PackColour(channel(random), channel(random), channel(random)); };
    // The primaries and their mixtures sit on the spikes of their hues' gamut, where the search is hardest.
    for (const PackedColour full : {PackColour(255, 0, 0), PackColour(0, 255, 0), PackColour(0, 0, 255),
                                    PackColour(255, 255, 0), PackColour(0, 255, 255), PackColour(255, 0, 255)}) {
        for (int i = 0; i < 100; ++i) {
            const PackedColour other = any();
            for (const double ratio : {4.5, 7.0}) {
                ExpectAgreesWithBruteForce(full, other, ratio);
            }
        }
    }
    for (int i = 0; i < 300; ++i) {
        const PackedColour text = any();
        const PackedColour background = any();
        for (const double ratio : {4.5, 7.0}) {
            ExpectAgreesWithBruteForce(text, background, ratio);
            ExpectAgreesWithBruteForce(background, text, ratio);
        }
    }
}

} // namespace
} // namespace prismel
