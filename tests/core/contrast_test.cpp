/*
 * Checks the contrast figures shown for a pair of colours, from packed colours to the text on
 * screen. ContrastRatio yields a plain number, which then goes separately to FormatContrastRatio
 * for display and to GradeOf for the verdict, so the grade does not depend on the shortened text.
 * The luminance behind the ratio, the grade wording and the two number formats also have tests of
 * their own, which helps to tell a wrong calculation from a wrong display.
 */
#include "core/contrast.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

struct ContrastCase {
    const char* name;
    PackedColour text;
    PackedColour background;
    const char* ratio;
    ContrastGrade grade;
};

void PrintTo(const ContrastCase& c, std::ostream* os) {
    *os << c.name;
}

class ContrastTest : public ::testing::TestWithParam<ContrastCase> {};

// Figures as the WCAG 2 definition gives them, and as published contrast checkers show them.
TEST_P(ContrastTest, MatchesPublishedFigures) {
    // The ratio is the lighter luminance plus 0.05 over the darker plus 0.05. Black on white gives
    // 1.05 / 0.05 = 21, and red on black 0.2626 / 0.05 = 5.252, shown as 5.25.
    const ContrastCase& c = GetParam();
    const double ratio = ContrastRatio(c.text, c.background);
    EXPECT_EQ(FormatContrastRatio(ratio), c.ratio);
    EXPECT_EQ(GradeOf(ratio), c.grade);
    EXPECT_DOUBLE_EQ(ratio, ContrastRatio(c.background, c.text)) << "the order of the colours does not matter";
}

// Neighbouring greys sit on either side of a limit: 767676 and 777777 around 4.5, 949494 and
// 959595 around 3. A small error in the luminance curve would move one of them into another grade.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContrastTest,
    ::testing::Values(
        ContrastCase{"BlackOnWhite", PackColour(0, 0, 0), PackColour(255, 255, 255), "21.00:1", ContrastGrade::AAA},
        ContrastCase{"SameColour", PackColour(30, 144, 255), PackColour(30, 144, 255), "1.00:1", ContrastGrade::Fails},
        // #777777 on white is 4.478:1: it rounds to 4.5 but fails AA for normal text, so it must never read 4.50.
        ContrastCase{"Grey777OnWhite", PackColour(0x77, 0x77, 0x77), PackColour(255, 255, 255), "4.47:1",
                     ContrastGrade::AALargeOnly},
        ContrastCase{"Grey767676OnWhite", PackColour(0x76, 0x76, 0x76), PackColour(255, 255, 255), "4.54:1",
                     ContrastGrade::AA},
        ContrastCase{"Grey595959OnWhite", PackColour(0x59, 0x59, 0x59), PackColour(255, 255, 255), "7.00:1",
                     ContrastGrade::AAA},
        ContrastCase{"Grey949494OnWhite", PackColour(0x94, 0x94, 0x94), PackColour(255, 255, 255), "3.03:1",
                     ContrastGrade::AALargeOnly},
        ContrastCase{"Grey959595OnWhite", PackColour(0x95, 0x95, 0x95), PackColour(255, 255, 255), "2.99:1",
                     ContrastGrade::Fails},
        ContrastCase{"DodgerBlueOnWhite", PackColour(0x1E, 0x90, 0xFF), PackColour(255, 255, 255), "3.23:1",
                     ContrastGrade::AALargeOnly},
        ContrastCase{"RedOnBlack", PackColour(255, 0, 0), PackColour(0, 0, 0), "5.25:1", ContrastGrade::AA}),
    [](const auto& info) { return std::string(info.param.name); });

// A pure primary at full strength returns its own weight, and the three weights add up to 1 for
// white. Mid grey gives about 0.216, not 0.5, because each channel is made linear before it is
// weighted.
TEST(RelativeLuminanceTest, FollowsTheSrgbCurve) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(PackColour(0, 0, 0)), 0.0);
    EXPECT_NEAR(RelativeLuminance(PackColour(255, 255, 255)), 1.0, 1e-12);
    EXPECT_NEAR(RelativeLuminance(PackColour(255, 0, 0)), 0.2126, 1e-12);
    EXPECT_NEAR(RelativeLuminance(PackColour(0, 255, 0)), 0.7152, 1e-12);
    EXPECT_NEAR(RelativeLuminance(PackColour(0, 0, 255)), 0.0722, 1e-12);
    EXPECT_NEAR(RelativeLuminance(PackColour(128, 128, 128)), 0.2158605, 1e-6);
}

TEST(DescribeGradeTest, NamesEveryGrade) {
    EXPECT_EQ(DescribeGrade(ContrastGrade::AAA), "AAA");
    EXPECT_EQ(DescribeGrade(ContrastGrade::AA), "AA; AAA for large text");
    EXPECT_EQ(DescribeGrade(ContrastGrade::AALargeOnly), "AA for large text only");
    EXPECT_EQ(DescribeGrade(ContrastGrade::Fails), "fails AA");
}

// Cut, not rounded: a ratio a hair under a threshold never shows the threshold.
TEST(FormatContrastRatioTest, CutsToTwoDecimals) {
    const std::pair<double, const char*> cases[] = {
        {4.4999, "4.49:1"}, {4.5, "4.50:1"}, {4.509, "4.50:1"}, {6.9999999, "6.99:1"}, {7.0, "7.00:1"},
        {2.999, "2.99:1"},  {1.0, "1.00:1"}, {1.05, "1.05:1"},  {21.0, "21.00:1"},
    };
    for (const auto& [ratio, text] : cases) {
        EXPECT_EQ(FormatContrastRatio(ratio), text) << ratio;
    }
}

// Unlike the ratio, this figure is rounded: 63.05647 shows as 63.1. An exact half goes away from
// zero, so 7.25 gives 7.3, where rounding to even would give 7.2. A value that rounds to zero
// loses its sign, so -0.04 never reads "-0.0".
TEST(FormatLcTest, SignedWithOneDecimal) {
    const std::pair<double, const char*> cases[] = {
        {106.04067, "Lc 106.0"}, {-107.88473, "Lc -107.9"}, {63.05647, "Lc 63.1"}, {0.0, "Lc 0.0"},
        {-0.04, "Lc 0.0"},       {-0.5, "Lc -0.5"},         {7.25, "Lc 7.3"},
    };
    for (const auto& [lc, text] : cases) {
        EXPECT_EQ(FormatLc(lc), text) << lc;
    }
}

} // namespace
} // namespace prismel
