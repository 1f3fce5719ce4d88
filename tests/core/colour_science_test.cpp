/*
 * Checks the colour arithmetic against known figures and against itself. Fixed pairs and colours
 * pin the contrast measures, the colour vision simulation and OkLab, while loops over many codes
 * check that a conversion and its inverse return the starting code. Inputs are mostly packed 8-bit
 * colours, and several functions pass through linear light, so an error in the sRGB curve tested
 * first would show up in later tests as well.
 */
#include "core/colour_science.h"

#include <gtest/gtest.h>

#include <cmath>

namespace prismel {
namespace {

// Covers all 256 values, which is every input the decoder has for a valid channel. The round trip
// alone does not pin the curve, so the end points and one value on each side of the join are
// checked too.
TEST(SrgbCurveTest, EncodeUndoesDecodeForEveryChannelValue) {
    for (int channel = 0; channel <= 255; ++channel) {
        const double linear = DecodeSrgb(channel);
        EXPECT_NEAR(LinearToSrgb(linear) * 255.0, channel, 1e-9) << channel;
        if (channel > 0) {
            // Strictly rising, so no two channel values share a linear value; 0 has no predecessor
            // to compare with.
            EXPECT_GT(linear, DecodeSrgb(channel - 1)) << channel;
        }
    }
    EXPECT_DOUBLE_EQ(DecodeSrgb(0), 0.0);
    EXPECT_DOUBLE_EQ(DecodeSrgb(255), 1.0);
    // The straight part of the curve ends at 10/255 (0.0392 < 0.04045); 11/255 is on the power part.
    EXPECT_DOUBLE_EQ(DecodeSrgb(10), 10 / 255.0 / 12.92);
    EXPECT_NEAR(DecodeSrgb(11), std::pow((11 / 255.0 + 0.055) / 1.055, 2.4), 1e-15);
}

// lc is signed: dark text on a light background is positive and light on dark negative. Swapping
// the two colours changes the size as well (106.04 against -107.88), so text and background must
// keep their places.
struct ApcaCase {
    const char* name;
    PackedColour text;
    PackedColour background;
    double lc;
};

void PrintTo(const ApcaCase& c, std::ostream* os) {
    *os << c.name;
}

class ApcaTest : public ::testing::TestWithParam<ApcaCase> {};

// The figures that the APCA-W3 0.0.98G-4g reference implementation prints for these pairs.
TEST_P(ApcaTest, MatchesTheReferenceFigures) {
    const ApcaCase& c = GetParam();
    // The expected figures carry five decimals, and the tolerance stays well above their rounding.
    EXPECT_NEAR(ApcaContrast(c.text, c.background), c.lc, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ApcaTest,
    ::testing::Values(ApcaCase{"BlackOnWhite", PackColour(0, 0, 0), PackColour(255, 255, 255), 106.04067},
                      ApcaCase{"WhiteOnBlack", PackColour(255, 255, 255), PackColour(0, 0, 0), -107.88473},
                      ApcaCase{"Grey888OnWhite", PackColour(0x88, 0x88, 0x88), PackColour(255, 255, 255), 63.05647},
                      ApcaCase{"WhiteOnGrey888", PackColour(255, 255, 255), PackColour(0x88, 0x88, 0x88), -68.54146},
                      ApcaCase{"BlackOnGreyAAA", PackColour(0, 0, 0), PackColour(0xAA, 0xAA, 0xAA), 58.14626},
                      ApcaCase{"GreyAAAOnBlack", PackColour(0xAA, 0xAA, 0xAA), PackColour(0, 0, 0), -56.24113},
                      // Too close to tell apart, and below the low clip: both read 0.
                      ApcaCase{"SameColour", PackColour(30, 144, 255), PackColour(30, 144, 255), 0.0},
                      ApcaCase{"NearlyTheSame", PackColour(0x77, 0x77, 0x77), PackColour(0x7A, 0x7A, 0x7A), 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContrastRatioTest, IsSymmetricAndSpansOneToTwentyOne) {
    // The largest ratio: white has luminance 1 and black 0, so (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(ContrastRatio(PackColour(0, 0, 0), PackColour(255, 255, 255)), 21.0, 1e-12);
    EXPECT_DOUBLE_EQ(ContrastRatio(PackColour(9, 99, 199), PackColour(9, 99, 199)), 1.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(PackColour(0x1E, 0x90, 0xFF), PackColour(0, 0, 0)),
                     ContrastRatio(PackColour(0, 0, 0), PackColour(0x1E, 0x90, 0xFF)));
}

// seen is the exact code expected after rounding, so a case allows no tolerance on any channel.
struct VisionCase {
    ColourVision vision;
    PackedColour colour;
    PackedColour seen;
};

// The code is printed as one packed number with red in the low byte, so it reads blue first: 1E,
// 90, FF appears as ff901e.
void PrintTo(const VisionCase& c, std::ostream* os) {
    *os << ColourVisionName(c.vision) << " " << std::hex << c.colour;
}

class SeenWithTest : public ::testing::TestWithParam<VisionCase> {};

TEST_P(SeenWithTest, SimulatesInLinearLight) {
    const VisionCase& c = GetParam();
    // The streamed value repeats the result in hex, because a failed comparison would print the
    // packed codes in decimal.
    EXPECT_EQ(SeenWith(c.vision, c.colour), c.seen) << std::hex << SeenWith(c.vision, c.colour);
}

// Worked by hand from the published matrices: decode, matrix, encode, clamp, round. Pure red under protanopia is
// linear (0.152286, 0.114503, -0.003882), which encodes as 109, 95 and (clamped) 0.
INSTANTIATE_TEST_SUITE_P(
    Colours, SeenWithTest,
    ::testing::Values(VisionCase{ColourVision::Normal, PackColour(0x1E, 0x90, 0xFF), PackColour(0x1E, 0x90, 0xFF)},
                      VisionCase{ColourVision::Protanopia, PackColour(255, 0, 0), PackColour(0x6D, 0x5F, 0x00)},
                      VisionCase{ColourVision::Protanopia, PackColour(0, 255, 0), PackColour(0xFF, 0xE5, 0x00)},
                      VisionCase{ColourVision::Protanopia, PackColour(0x1E, 0x90, 0xFF), PackColour(0x55, 0x99, 0xFF)},
                      VisionCase{ColourVision::Deuteranopia, PackColour(255, 0, 0), PackColour(0xA3, 0x90, 0x00)},
                      VisionCase{ColourVision::Deuteranopia, PackColour(0, 0, 255), PackColour(0x00, 0x3D, 0xFB)},
                      VisionCase{ColourVision::Deuteranopia, PackColour(255, 165, 0), PackColour(0xD9, 0xC1, 0x0E)},
                      VisionCase{ColourVision::Tritanopia, PackColour(0, 0, 255), PackColour(0x00, 0x6B, 0x96)},
                      VisionCase{ColourVision::Tritanopia, PackColour(0, 255, 0), PackColour(0x00, 0xF7, 0xD9)},
                      VisionCase{ColourVision::Tritanopia, PackColour(255, 0, 0), PackColour(0xFF, 0x00, 0x0F)},
                      VisionCase{ColourVision::Achromatopsia, PackColour(255, 0, 0), PackColour(0x7F, 0x7F, 0x7F)},
                      VisionCase{ColourVision::Achromatopsia, PackColour(0, 255, 0), PackColour(0xDC, 0xDC, 0xDC)},
                      VisionCase{ColourVision::Achromatopsia, PackColour(0, 0, 255), PackColour(0x4C, 0x4C, 0x4C)},
                      VisionCase{ColourVision::Achromatopsia, PackColour(0x1E, 0x90, 0xFF),
                                 PackColour(0x8F, 0x8F, 0x8F)}));

// A grey has three equal linear channels, so it stays unchanged only if each row of a vision's
// matrix adds up to 1. A mistyped coefficient therefore tends to show here even for colours the
// table above leaves out. Steps of 17 give the 16 greys from 00 to FF, both ends included.
TEST(SeenWithTest, GreysLookTheSameToEveryone) {
    for (const ColourVision vision : kColourVisions) {
        for (int grey = 0; grey <= 255; grey += 17) {
            EXPECT_EQ(SeenWith(vision, PackColour(grey, grey, grey)), PackColour(grey, grey, grey))
                << ColourVisionName(vision) << " " << grey;
        }
    }
}

TEST(OkLabTest, MatchesTheReferenceFigures) {
    // Björn Ottosson's figures for sRGB white and red.
    const OkLab white = ToOkLab(PackColour(255, 255, 255));
    EXPECT_NEAR(white.l, 1.0, 1e-6);
    // A neutral colour has no chroma, so both a and b must vanish; l runs from 0 for black to 1
    // for white.
    EXPECT_NEAR(white.a, 0.0, 1e-6);
    EXPECT_NEAR(white.b, 0.0, 1e-6);
    const OkLab red = ToOkLab(PackColour(255, 0, 0));
    EXPECT_NEAR(red.l, 0.627955, 1e-5);
    EXPECT_NEAR(red.a, 0.224863, 1e-5);
    EXPECT_NEAR(red.b, 0.125846, 1e-5);
    EXPECT_NEAR(ToOkLab(PackColour(0, 0, 0)).l, 0.0, 1e-12);
}

// Shows that the matrices of the two directions are inverses closely enough for 8-bit codes. The
// last check leaves the gamut: -0.5 and 1.5 clamp to 0 and 255, and linear 0.5 encodes to about
// 0.7354, which times 255 is 187.5 and rounds to 188.
TEST(OkLabTest, BackToLinearRgbGivesTheSameCode) {
    // Steps of 3 reach 255 exactly (3 * 85), so the corners of the cube are included: 86 values a
    // channel, 636,056 colours in all.
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; b += 3) {
                const PackedColour colour = PackColour(r, g, b);
                // ASSERT stops at the first mismatch; a wrong coefficient would otherwise print
                // hundreds of thousands of failures.
                ASSERT_EQ(PackLinearRgb(ToLinearRgb(ToOkLab(colour))), colour) << r << " " << g << " " << b;
            }
        }
    }
    // Outside the gamut each channel is clamped before rounding.
    EXPECT_EQ(PackLinearRgb({-0.5, 0.5, 1.5}), PackColour(0, 188, 255));
}

// The names are C strings, so STREQ compares their characters where EXPECT_EQ would compare
// addresses. Normal is the one whose text differs from its enumerator.
TEST(ColourVisionNameTest, NamesEveryVision) {
    EXPECT_STREQ(ColourVisionName(ColourVision::Normal), "Normal Vision");
    EXPECT_STREQ(ColourVisionName(ColourVision::Protanopia), "Protanopia");
    EXPECT_STREQ(ColourVisionName(ColourVision::Deuteranopia), "Deuteranopia");
    EXPECT_STREQ(ColourVisionName(ColourVision::Tritanopia), "Tritanopia");
    EXPECT_STREQ(ColourVisionName(ColourVision::Achromatopsia), "Achromatopsia");
}

} // namespace
} // namespace prismel
