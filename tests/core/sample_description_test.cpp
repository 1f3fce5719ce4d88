/*
 * Compares whole strings from DescribeSample, which turns a text and a background colour into
 * lines of codes and names, a WCAG 2 ratio with its grade in words, and an APCA figure. The third
 * and fourth arguments stand in for a text or background that is missing; the optional last two
 * choose a colour vision to preview and lower-case codes. The explanations the expectations share
 * are kept in two constants, while the contrast figures are literals for the pair under test.
 */
#include "core/sample_description.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

const PackedColour kBlack = PackColour(0, 0, 0);
const PackedColour kWhite = PackColour(255, 255, 255);
const PackedColour kDesktopGrey = PackColour(0xEF, 0xEF, 0xEF);

// Begins with a line break to close the grade's line and ends with one so that the APCA line can
// follow; kApcaMeaning has none at its end because it closes the description.
const std::string kWcagMeaning = "\n(how much lighter the light colour is;\nbody text needs 4.5:1)\n";
const std::string kApcaMeaning =
    "\n(how strong the lightness contrast looks;\nbody text wants about 75, minus is light on dark)";

TEST(DescribeSampleTest, GivesBothContrastsAndNames) {
    EXPECT_EQ(DescribeSample(PackColour(0x1E, 0x90, 0xFF), kWhite, kBlack, kDesktopGrey),
              "Text #1E90FF = dodger blue\non #FFFFFF = white\nWCAG 2 ratio 3.23:1\nAA for large text only" +
                  kWcagMeaning + "APCA Lc 59.0" + kApcaMeaning);
    // One step of blue away from white is enough to turn "=" into the sign for a nearest name.
    EXPECT_EQ(DescribeSample(PackColour(0x10, 0x20, 0x30), PackColour(0xFF, 0xFF, 0xFE), kBlack, kDesktopGrey),
              "Text #102030 \u2248 midnight blue\non #FFFFFE \u2248 white\nWCAG 2 ratio 16.50:1\nAAA for all text" +
                  kWcagMeaning + "APCA Lc 103.4" + kApcaMeaning);
    // Light text on a dark background: the APCA figure turns negative.
    EXPECT_EQ(DescribeSample(kWhite, kBlack, kBlack, kDesktopGrey),
              "Text #FFFFFF = white\non #000000 = black\nWCAG 2 ratio 21.00:1\nAAA for all text" + kWcagMeaning +
                  "APCA Lc -107.9" + kApcaMeaning);
}

// The codes follow the lower-case option, as Copy Contrast's do; the preview's too.
TEST(DescribeSampleTest, CodesInTheChosenLetterCase) {
    EXPECT_EQ(
        DescribeSample(PackColour(0x1E, 0x90, 0xFF), std::nullopt, kBlack, kDesktopGrey, ColourVision::Normal, true),
        "Text #1e90ff = dodger blue\non #efefef (the default) \u2248 white smoke\nWCAG 2 ratio 2.81:1\n"
        "fails AA, even for large text" +
            kWcagMeaning + "APCA Lc 49.5" + kApcaMeaning);
    // Only the first line is compared here, so the case of the preview's codes is tested apart
    // from the rest.
    const std::string preview =
        DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey, ColourVision::Protanopia, true);
    EXPECT_EQ(preview.substr(0, preview.find('\n')), "Protanopia preview: seen as #6d5f00 on #ffffff");
}

// Before start-up has painted a colour the sample shows the desktop's own, and says so.
TEST(DescribeSampleTest, ColoursNotSetYetAreTheDefaults) {
    EXPECT_EQ(DescribeSample(std::nullopt, std::nullopt, kBlack, kDesktopGrey),
              "Text #000000 (the default) = black\non #EFEFEF (the default) \u2248 white smoke\n"
              "WCAG 2 ratio 18.26:1\nAAA for all text" +
                  kWcagMeaning + "APCA Lc 96.5" + kApcaMeaning);
    // The default mark goes by side: the missing text gets it, the given background does not.
    // Equal colours give the lowest ratio, 1.00.
    EXPECT_EQ(DescribeSample(std::nullopt, kBlack, kBlack, kDesktopGrey),
              "Text #000000 (the default) = black\non #000000 = black\nWCAG 2 ratio 1.00:1\n"
              "fails AA, even for large text" +
                  kWcagMeaning + "APCA Lc 0.0" + kApcaMeaning);
}

TEST(DescribeSampleTest, GradesInWords) {
    EXPECT_EQ(PlainGrade(ContrastGrade::AAA), "AAA for all text");
    // Two claims in one grade, because WCAG asks 4.5:1 both of body text for AA and of large text
    // for AAA.
    EXPECT_EQ(PlainGrade(ContrastGrade::AA), "AA for all text, AAA for large text only");
    EXPECT_EQ(PlainGrade(ContrastGrade::AALargeOnly), "AA for large text only");
    EXPECT_EQ(PlainGrade(ContrastGrade::Fails), "fails AA, even for large text");
}

// No line is long: the tool tip stays narrow.
TEST(DescribeSampleTest, LinesAreShort) {
    // An exact long name on both sides, plus a preview line of 48 characters: "Deuteranopia
    // preview: seen as " is 30, two codes are 14 and " on " is 4.
    const std::string description = DescribeSample(PackColour(0xFA, 0xFA, 0xD2), PackColour(0xFA, 0xFA, 0xD2), kBlack,
                                                   kDesktopGrey, ColourVision::Deuteranopia);
    std::size_t start = 0;
    while (start <= description.size()) {
        // The last line has no line break, so find gives npos and min turns it into the size;
        // start then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(description.find('\n', start), description.size());
        EXPECT_LE(end - start, 50u) << description.substr(start, end - start);
        start = end + 1;
    }
}

// A preview begins with its name and the colours as seen; the rest describes the true colours.
TEST(DescribeSampleTest, APreviewComesFirst) {
    const std::string plain = DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey);
    EXPECT_EQ(DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey, ColourVision::Protanopia),
              "Protanopia preview: seen as #6D5F00 on #FFFFFF\n" + plain);
    EXPECT_EQ(DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey, ColourVision::Achromatopsia),
              "Achromatopsia preview: seen as #7F7F7F on #FFFFFF\n" + plain);
    // Normal vision adds no line and equals leaving the argument out.
    EXPECT_EQ(DescribeSample(PackColour(255, 0, 0), kWhite, kBlack, kDesktopGrey, ColourVision::Normal), plain);
}

} // namespace
} // namespace prismel
