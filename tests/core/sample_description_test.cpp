#include "core/sample_description.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

const PackedColour kBlack = PackColour(0, 0, 0);
const PackedColour kWhite = PackColour(255, 255, 255);
const PackedColour kDesktopGrey = PackColour(0xEF, 0xEF, 0xEF);

TEST(DescribeSampleTest, GivesContrastGradeAndNames) {
    EXPECT_EQ(DescribeSample(PackColour(0x1E, 0x90, 0xFF), kWhite, kBlack, kDesktopGrey),
              "Text #1E90FF on #FFFFFF: 3.2:1 \u2014 AA for large text only\n"
              "Text = dodger blue, background = white");
    EXPECT_EQ(DescribeSample(PackColour(0x10, 0x20, 0x30), PackColour(0xFF, 0xFF, 0xFE), kBlack, kDesktopGrey),
              "Text #102030 on #FFFFFE: 16.5:1 \u2014 AAA\n"
              "Text \u2248 midnight blue, background \u2248 white");
}

// Before start-up has painted a colour the sample shows the desktop's own, and says so.
TEST(DescribeSampleTest, ColoursNotSetYetAreTheDefaults) {
    EXPECT_EQ(DescribeSample(std::nullopt, std::nullopt, kBlack, kDesktopGrey),
              "Text #000000 (the default) on #EFEFEF (the default): 18.2:1 \u2014 AAA\n"
              "Text = black, background \u2248 white smoke");
    EXPECT_EQ(DescribeSample(std::nullopt, kBlack, kBlack, kDesktopGrey),
              "Text #000000 (the default) on #000000: 1.0:1 \u2014 fails AA\nText = black, background = black");
}

} // namespace
} // namespace prismel
