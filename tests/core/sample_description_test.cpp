/*
 * Compares the whole text that DescribeSample builds for a pair of colours: their codes, the WCAG
 * 2 ratio with its verdict, the APCA figure and the colour names. The first two arguments are the
 * text and background colours and may be unset; the next two are the defaults that then take their
 * place. An optional fifth argument names a kind of colour vision and can put a preview line in
 * front. The match is exact, so a change of wording, rounding or line breaks fails here.
 */
#include "core/sample_description.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

const PackedColour kBlack = PackColour(0, 0, 0);
const PackedColour kWhite = PackColour(255, 255, 255);
// The default background in these tests. It matches no named colour exactly, so its name is given
// with the sign for "about".
const PackedColour kDesktopGrey = PackColour(0xEF, 0xEF, 0xEF);

// Ends the WCAG line, line feed included, so the APCA figure follows it directly in the expected
// texts.
const std::string kWcagMeaning = ": how much lighter the light colour is; body text needs 4.5:1.\n";
const std::string kApcaMeaning =
    ": how strong the lightness contrast looks; body text wants about 75, minus is light on dark.\n";

TEST(DescribeSampleTest, GivesBothContrastsAndNames) {
    // A ratio of 3.23 lies between the 3:1 that AA asks for large text and the 4.5:1 for body
    // text.
    EXPECT_EQ(DescribeSample(PackColour(0x1E, 0x90, 0xFF), kWhite, kBlack, kDesktopGrey),
              "Text #1E90FF on #FFFFFF\nWCAG 2 ratio 3.23:1, AA for large text only" + kWcagMeaning + "APCA Lc 59.0" +
                  kApcaMeaning + "Text = dodger blue, background = white");
    // One step of blue away from white is enough to turn "=" into the sign for "about".
    EXPECT_EQ(DescribeSample(PackColour(0x10, 0x20, 0x30), PackColour(0xFF, 0xFF, 0xFE), kBlack, kDesktopGrey),
              "Text #102030 on #FFFFFE\nWCAG 2 ratio 16.50:1, AAA" + kWcagMeaning + "APCA Lc 103.4" + kApcaMeaning +
                  "Text \u2248 midnight blue, background \u2248 white");
    // Light text on a dark background: the APCA figure turns negative.
    EXPECT_EQ(DescribeSample(kWhite, kBlack, kBlack, kDesktopGrey),
              "Text #FFFFFF on #000000\nWCAG 2 ratio 21.00:1, AAA" + kWcagMeaning + "APCA Lc -107.9" + kApcaMeaning +
                  "Text = white, background = black");
}

// Before start-up has painted a colour the sample shows the desktop's own, and says so.
TEST(DescribeSampleTest, ColoursNotSetYetAreTheDefaults) {
    EXPECT_EQ(DescribeSample(std::nullopt, std::nullopt, kBlack, kDesktopGrey),
              "Text #000000 (the default) on #EFEFEF (the default)\nWCAG 2 ratio 18.26:1, AAA" + kWcagMeaning +
                  "APCA Lc 96.5" + kApcaMeaning + "Text = black, background \u2248 white smoke");
    // Only the unset colour is marked as the default, even though both are black. Equal colours
    // give the lowest ratio, 1:1.
    EXPECT_EQ(DescribeSample(std::nullopt, kBlack, kBlack, kDesktopGrey),
              "Text #000000 (the default) on #000000\nWCAG 2 ratio 1.00:1, fails AA" + kWcagMeaning + "APCA Lc 0.0" +
                  kApcaMeaning + "Text = black, background = black");
}

// A preview begins with its name and the colours as seen; the rest describes the true colours.
TEST(DescribeSampleTest, APreviewComesFirst) {
    // Built without a vision argument, so the comparisons below show that a preview adds a line
    // and leaves the figures for the true red alone.
    const std::string plain = DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey);
    EXPECT_EQ(DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey, ColourVision::Protanopia),
              "Protanopia preview: seen as #6D5F00 on #FFFFFF\n" + plain);
    EXPECT_EQ(DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey, ColourVision::Achromatopsia),
              "Achromatopsia preview: seen as #7F7F7F on #FFFFFF\n" + plain);
    // Normal vision adds no line at all.
    EXPECT_EQ(DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey, ColourVision::Normal), plain);
}

} // namespace
} // namespace prismel
