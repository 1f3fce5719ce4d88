/*
 * Checks SrgbHueSlice, which for one OkLab a, b direction gives the largest fraction of that
 * chroma that sRGB can show at a lightness. Inside converts a point independently, and
 * ExpectMostChroma uses it to test the answer and probe the fractions above it, for random hues
 * and for blue's awkward edge.
 */
#include "core/srgb_hue_slice.h"

#include "core/colour_science.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace prismel {
namespace {

bool Inside(double lightness, double a, double b) {
    const LinearRgb rgb = ToLinearRgb({lightness, a, b});
    // Absorbs rounding for points exactly on the gamut's edge.
    constexpr double kTolerance = 1e-12;
    const auto within = [](double c) { return c >= -kTolerance && c <= 1.0 + kTolerance; };
    return within(rgb.r) && within(rgb.g) && within(rgb.b);
}

// The most chroma is inside the gamut, and no greater chroma on a fine grid above it is.
void ExpectMostChroma(const SrgbHueSlice& slice, double lightness, double a, double b) {
    const double scale = slice.mostChromaScale(lightness);
    ASSERT_GE(scale, 0.0);
    ASSERT_LE(scale, 1.0);
    if (scale > 0.0) {
        EXPECT_TRUE(Inside(lightness, scale * a, scale * b)) << lightness << " " << a << " " << b;
    }
    constexpr int kGrid = 2000;
    for (int i = 1; i <= kGrid; ++i) {
        // From scale 0.5 the steps are 0.00025, so the first probe is 0.500250001. The added 1e-9
        // keeps probes off the edge itself and pushes the last one past 1, where it is skipped.
        const double above = scale + (1.0 - scale) * i / kGrid + 1e-9;
        if (above <= 1.0) {
            EXPECT_FALSE(Inside(lightness, above * a, above * b))
                << "at lightness " << lightness << " the scale " << above << " is inside, above " << scale;
        }
    }
}

TEST(SrgbHueSliceTest, FindsTheMostChromaTheGamutHolds) {
    std::mt19937 random(26);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i < 200; ++i) {
        const double hue = 2.0 * kPi * unit(random);
        const double chroma = 0.4 * unit(random);
        const double a = chroma * std::cos(hue);
        const double b = chroma * std::sin(hue);
        const SrgbHueSlice slice(a, b);
        for (const double lightness : {0.001, 0.05, 0.2, 0.45, 0.7, 0.9, 0.99, 1.0}) {
            ExpectMostChroma(slice, lightness, a, b);
        }
    }
}

TEST(SrgbHueSliceTest, KeepsAPrimaryDarkenedAlongItsOwnHue) {
    // Along blue's own hue, blue darkened is inside while slightly less chroma is not: the spike must be found.
    const OkLab blue = ToOkLab(PackColour(0, 0, 255));
    const SrgbHueSlice slice(blue.a, blue.b);
    const double lightness = blue.l * 0.5;
    const double scale = slice.mostChromaScale(lightness);
    // OkLab cubes its values on the way to linear light, so halving l, a and b leaves an eighth of
    // blue, (0, 0, 0.125), still on the gamut's edge.
    EXPECT_NEAR(scale, 0.5, 1e-6);
    // The inside fractions are not one unbroken range from grey, so plain bisection could miss the
    // answer.
    EXPECT_FALSE(Inside(lightness, 0.9 * scale * blue.a, 0.9 * scale * blue.b));
    ExpectMostChroma(slice, lightness, blue.a, blue.b);
}

TEST(SrgbHueSliceTest, GreysAndTheEnds) {
    const SrgbHueSlice grey(0.0, 0.0);
    // With no chroma every scale gives the same grey, so the largest, 1, is right.
    EXPECT_EQ(grey.mostChromaScale(0.5), 1.0);
    const SrgbHueSlice red(0.2, 0.1);
    EXPECT_EQ(red.mostChromaScale(0.0), 0.0);
    EXPECT_EQ(red.mostChromaScale(1.0), 0.0);
}

} // namespace
} // namespace prismel
