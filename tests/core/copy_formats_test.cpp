/*
 * Pins the exact text that each copy format produces from three channels, or from two packed
 * colours in the case of the contrast line. The forms are compared character by character,
 * including blanks, commas and letter case.
 */
#include "core/copy_formats.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

// The flag tells which case is in use now, so CodeInOtherCase answers false with small letters and
// true with capitals. In HexLiteral it changes the digits only; the "0x" stays small.
TEST(CopyFormatsTest, WritesEachForm) {
    EXPECT_EQ(CodeWithoutHash(30, 144, 255, false), "1E90FF");
    EXPECT_EQ(CodeWithoutHash(30, 144, 255, true), "1e90ff");
    EXPECT_EQ(CodeInOtherCase(30, 144, 255, false), "#1e90ff");
    EXPECT_EQ(CodeInOtherCase(30, 144, 255, true), "#1E90FF");
    EXPECT_EQ(CssRgb(30, 144, 255), "rgb(30, 144, 255)");
    EXPECT_EQ(CssRgb(0, 0, 0), "rgb(0, 0, 0)");
    EXPECT_EQ(HexLiteral(10, 0, 171, false), "0x0A00AB");
    EXPECT_EQ(HexLiteral(10, 0, 171, true), "0x0a00ab");
}

// The hue is rounded first and then wrapped: 255, 0, 1 lies at about 359.8 degrees, which rounds
// to 360 and must be written as 0, while 255, 0, 4 at about 359.1 stays 359. Greys have no hue, so
// hue and saturation are both 0.
TEST(CopyFormatsTest, WritesHslInWholeDegreesAndPercent) {
    const std::tuple<int, int, int, const char*> cases[] = {
        {30, 144, 255, "hsl(210, 100%, 56%)"}, {0, 0, 0, "hsl(0, 0%, 0%)"},      {255, 255, 255, "hsl(0, 0%, 100%)"},
        {128, 128, 128, "hsl(0, 0%, 50%)"},    {255, 0, 0, "hsl(0, 100%, 50%)"}, {0, 255, 0, "hsl(120, 100%, 50%)"},
        {0, 0, 255, "hsl(240, 100%, 50%)"},    {255, 0, 1, "hsl(0, 100%, 50%)"}, {255, 0, 4, "hsl(359, 100%, 50%)"},
        {102, 51, 153, "hsl(270, 50%, 40%)"},
    };
    for (const auto& [r, g, b, text] : cases) {
        EXPECT_EQ(CssHsl(r, g, b), text) << r << " " << g << " " << b;
    }
}

// The text colour comes first and the background second. The flag affects the codes, not the
// grade's wording.
TEST(CopyFormatsTest, ContrastLineGivesBothCodesTheRatioAndTheLevels) {
    const PackedColour black = PackColour(0, 0, 0);
    const PackedColour white = PackColour(255, 255, 255);
    const PackedColour dodgerBlue = PackColour(0x1E, 0x90, 0xFF);
    EXPECT_EQ(ContrastLine(black, dodgerBlue, false), "#000000 on #1E90FF: 6.48:1, AA; AAA for large text");
    EXPECT_EQ(ContrastLine(black, dodgerBlue, true), "#000000 on #1e90ff: 6.48:1, AA; AAA for large text");
    EXPECT_EQ(ContrastLine(black, white, false), "#000000 on #FFFFFF: 21.00:1, AAA");
    EXPECT_EQ(ContrastLine(PackColour(0x77, 0x77, 0x77), white, false),
              "#777777 on #FFFFFF: 4.47:1, AA for large text only");
    EXPECT_EQ(ContrastLine(dodgerBlue, dodgerBlue, false), "#1E90FF on #1E90FF: 1.00:1, fails AA");
}

} // namespace
} // namespace prismel
