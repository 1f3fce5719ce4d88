// The reader's colours checked against colours worked out elsewhere: the CSS standard's own examples, the expected
// values of the web-platform-tests for css/css-color, and a table made once with an independent colour library.

#include "core/copy_formats.h"
#include "core/css_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace prismel {
namespace {

// Turns a reading into text so that a failed expectation prints a code such as #1E90FF instead of
// a packed number. An empty reading becomes words that equal no code, so the two outcomes can be
// compared with one EXPECT_EQ. The code has six digits and carries no alpha, so no comparison made
// through this function sees a difference in alpha.
std::string Shown(std::optional<PackedColour> colour) {
    return colour ? CodeOf(*colour, false) : "no colour";
}

/// The text with each "$" replaced by the space's name.
std::string WithSpace(std::string text, const std::string& space) {
    // The next search starts at the place just filled, not after it. That ends because the space
    // names used here hold no "$" themselves; a name with one would be found again for ever. A
    // text without "$" comes back unchanged.
    for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at)) {
        text.replace(at, 1, space);
    }
    return text;
}

// A row for ExpectSameColours. Both columns go through FindCssColour, so the expected one may be
// in any notation the reader knows, and the row then says that two spellings agree rather than
// what the code is.
struct SameColour {
    const char* text;
    const char* expected; // the same colour as the source writes it
};

// The largest difference in any one channel, not the sum: 0x68A639 against 0x67A73A gives 1,
// though all three channels differ. The order in which the channels are packed does not matter, as
// both colours are taken apart alike.
int ChannelDistance(PackedColour a, PackedColour b) {
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Each byte becomes an int before the subtraction, because an unsigned difference such as
        // 1 - 2 would wrap round to a huge number instead of giving -1.
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
    return most;
}

/// Each text reads as the very code its expected text reads as (or, with a tolerance, no channel further off than
/// that), and that is a colour.
template <std::size_t N> void ExpectSameColours(const SameColour (&cases)[N], int tolerance = 0) {
    // N is deduced from the table, so rows can be added without changing a count anywhere.
    for (const SameColour& c : cases) {
        const std::optional<PackedColour> expected = FindCssColour(c.expected);
        // Without this stop, two texts that both fail to read would show as "no colour" twice and
        // pass as equal, and the tolerance branch would dereference an empty optional. ASSERT
        // returns from this helper at once, so the rows after a bad expected text are not tried,
        // while the calling test goes on after the call.
        ASSERT_TRUE(expected.has_value()) << c.expected;
        const std::optional<PackedColour> found = FindCssColour(c.text);
        // An unread text takes the exact branch even when a tolerance is given: it has no channels
        // to measure, and there it is reported as "no colour" against the expected code.
        if (tolerance == 0 || !found) {
            EXPECT_EQ(Shown(found), Shown(expected)) << c.text << " should be " << c.expected;
        } else {
            // Both readings are printed beside the source texts, because the distance alone would
            // not tell which channel is off or in which direction.
            EXPECT_LE(ChannelDistance(*found, *expected), tolerance)
                << c.text << " is " << Shown(found) << ", should be " << c.expected << " = " << Shown(expected);
        }
    }
}

// CSS Color 4 (the editors' draft), its examples: each colour beside the rgb() its swatch is painted with. The
// standard gives both to four or five figures, so a channel may be one off. (Its swatches for color(xyz ...) are
// painted as if they were xyz-d50, and its oklab(42.1% 41% -25%) purple lands two steps from its swatch, where
// colorjs.io agrees with this reader; both are left out.)
TEST(CssColourStandardExamplesTest, ReadAsTheStandardPaintsThem) {
    // Rows that share an expected colour write it in different notations, so a single failing row
    // points at the conversion of its own space. The rows also mix lightness with and without a
    // percent sign, and percentages for the other axes: 44.888% in lab() is that part of 125, so
    // 56.11. "sRGB" in capitals shows that space names are read in either case. The last two
    // colours lie outside sRGB, as does the lch() they are compared with, so there both columns go
    // through gamut mapping before they meet.
    const SameColour cases[] = {
        // "A leaf is measured ... and found to have the color"
        {"lch(51.2345% 21.2 130)", "rgb(41.587%, 50.3670%, 36.664%)"},
        {"lab(51.2345% -13.6271 16.2401)", "rgb(41.587%, 50.3670%, 36.664%)"},
        {"color(sRGB 0.41587 0.503670 0.36664)", "rgb(41.587%, 50.3670%, 36.664%)"},
        {"color(display-p3 0.43313 0.50108 0.37950)", "rgb(41.587%, 50.3670%, 36.664%)"},
        {"color(a98-rgb 0.44091 0.49971 0.37408)", "rgb(41.587%, 50.3670%, 36.664%)"},
        {"color(prophoto-rgb 0.36589 0.41717 0.31333)", "rgb(41.587%, 50.3670%, 36.664%)"},
        // srgb-linear
        {"color(srgb 0.691 0.139 0.259)", "rgb(69.1% 13.9% 25.9%)"},
        {"color(srgb-linear 0.435 0.017 0.055)", "rgb(69.1% 13.9% 25.9%)"},
        // The samples of lab(), lch(), oklab() and oklch(), six of each.
        {"lab(29.2345% 39.3825 20.0664)", "rgb(49.06% 13.87% 15.9%)"},
        {"lab(52.2345 40.1645 59.9971)", "rgb(77.61% 36.34% 2.45%)"},
        {"lab(60.2345 -5.3654 58.956)", "rgb(61.65% 57.51% 9.28%)"},
        {"lab(62.2345% -34.9638 47.7721)", "rgb(40.73% 65.12% 22.35%)"},
        {"lab(67.5345 -8.6911 -41.6019)", "rgb(38.29% 67.27% 93.85%)"},
        {"lab(29.69% 44.888% -29.04%)", "rgb(50.2% 0% 50.2%)"},
        {"lch(29.2345% 44.2 27)", "rgb(49.06% 13.87% 15.9%)"},
        {"lch(52.2345% 72.2 56.2)", "rgb(77.61% 36.34% 2.45%)"},
        {"lch(60.2345 59.2 95.2)", "rgb(61.65% 57.51% 9.28%)"},
        {"lch(62.2345% 59.2 126.2)", "rgb(40.73% 65.12% 22.35%)"},
        {"lch(67.5345% 42.5 258.2)", "rgb(38.29% 67.27% 93.85%)"},
        {"lch(29.69% 45.553% 327.1)", "rgb(50.2% 0% 50.2%)"},
        {"oklab(40.101% 0.1147 0.0453)", "rgb(49.06% 13.87% 15.9%)"},
        {"oklab(59.686% 0.1009 0.1192)", "rgb(77.61% 36.34% 2.45%)"},
        {"oklab(0.65125 -0.0320 0.1274)", "rgb(61.65% 57.51% 9.28%)"},
        {"oklab(66.016% -0.1084 0.1114)", "rgb(40.73% 65.12% 22.35%)"},
        {"oklab(72.322% -0.0465 -0.1150)", "rgb(38.29% 67.27% 93.85%)"},
        {"oklch(40.101% 0.12332 21.555)", "rgb(49.06% 13.87% 15.9%)"},
        {"oklch(59.686% 0.15619 49.7694)", "rgb(77.61% 36.34% 2.45%)"},
        {"oklch(0.65125 0.13138 104.097)", "rgb(61.65% 57.51% 9.28%)"},
        {"oklch(0.66016 0.15546 134.231)", "rgb(40.73% 65.12% 22.35%)"},
        {"oklch(72.322% 0.12403 247.996)", "rgb(38.29% 67.27% 93.85%)"},
        {"oklch(42.1% 48.25% 328.4)", "rgb(50.2% 0% 50.2%)"},
        // "sRGB blue is lab(29.567% 68.298 -112.0294) while sRGB yellow is lab(97.607% -15.753 93.388)"
        {"lab(29.567% 68.298 -112.0294)", "#00F"},
        {"lab(97.607% -15.753 93.388)", "#FF0"},
        // "This very intense lime color is in-gamut for rec.2020 ... in LCH, that color is ..."
        {"color(rec2020 0.42053 0.979780 0.00579)", "lch(85.9017% 166.116 138.207)"},
        {"color(display-p3 -0.350289 1.00707 -0.144209)", "lch(85.9017% 166.116 138.207)"},
    };
    // One step is needed in practice. The swatch rgb(77.61% 36.34% 2.45%) has a blue of 6.25, so
    // 6, but its sample oklab(59.686% 0.1009 0.1192) reads as #C65D07, with a blue of 7, in the
    // library table further down.
    ExpectSameColours(cases, 1);
}

// web-platform-tests, css/css-color/parsing/color-computed-color-mix-function.html: inputs and their expected
// computed values.
TEST(CssColourWebPlatformTest, ColorMixAsTheBrowsersComputeIt) {
    // The first row averages hue to 75, saturation to 20% and lightness to 30%, which is srgb 0.33
    // 0.36 0.24. Percentages are scaled to a sum of 100: 30% and 90% act as 25% and 75%. A sum
    // below 100, as with 12.5% and 37.5%, keeps the same proportions and lowers alpha to 0.5.
    // Saturation and lightness are weighted by alpha too: 25% opaque and 75% at 0.8 weigh 0.25 and
    // 0.6, so lightness is (0.25 * 20 + 0.6 * 40) / 0.85, about 34.1.
    const SameColour cases[] = {
        {"color-mix(in hsl, hsl(120deg 10% 20%), hsl(30deg 30% 40%))", "color(srgb 0.33 0.36 0.24)"},
        {"color-mix(in hsl, hsl(120deg 10% 20%) 25%, hsl(30deg 30% 40%))", "color(srgb 0.4375 0.415625 0.2625)"},
        {"color-mix(in hsl, 25% hsl(120deg 10% 20%), hsl(30deg 30% 40%))", "color(srgb 0.4375 0.415625 0.2625)"},
        {"color-mix(in hsl, hsl(120deg 10% 20%), hsl(30deg 30% 40%) 25%)", "color(srgb 0.240625 0.2875 0.2125)"},
        {"color-mix(in hsl, hsl(120deg 10% 20%) 30%, hsl(30deg 30% 40%) 90%)", "color(srgb 0.4375 0.415625 0.2625)"},
        {"color-mix(in hsl, hsl(120deg 10% 20%) 12.5%, hsl(30deg 30% 40%) 37.5%)",
         "color(srgb 0.4375 0.415625 0.2625 / 0.5)"},
        {"color-mix(in hsl, hsl(120deg 10% 20%) 0%, hsl(30deg 30% 40%))", "color(srgb 0.52 0.4 0.28)"},
        {"color-mix(in hsl, hsl(120deg 10% 20%) 25%, hsl(30deg 30% 40% / .8))",
         "color(srgb 0.42346021 0.40288927 0.25889273 / 0.85)"},
        {"color-mix(in hsl, 25% hsl(120deg 10% 20% / .4), hsl(30deg 30% 40% / .8))",
         "color(srgb 0.4722449 0.44704082 0.27061224 / 0.7)"},
        {"color-mix(in hsl, transparent, hsl(30deg 30% 40%))", "color(srgb 0.52 0.4 0.28 / 0.5)"},
        {"color-mix(in hsl, hsl(120deg 10% 20% / 0), hsl(30deg 30% 40%))", "color(srgb 0.46 0.52 0.28 / 0.5)"},
        {"color-mix(in hsl, white, blue)", "color(srgb 0.625 0.625 0.875)"},
        {"color-mix(in hsl, white 10%, blue)", "color(srgb 0.145 0.145 0.955)"},
        {"color-mix(in hsl, hsl(50deg 50% 50%), hsl(330deg 50% 50%))", "color(srgb 0.75 0.33333333 0.25)"},
        {"color-mix(in hsl, hsl(20deg 50% 50%), hsl(320deg 50% 50%))", "color(srgb 0.75 0.25 0.33333333)"},
        {"color-mix(in hsl shorter hue, hsl(330deg 50% 50%), hsl(50deg 50% 50%))", "color(srgb 0.75 0.33333333 0.25)"},
        {"color-mix(in hsl longer hue, hsl(40deg 50% 50%), hsl(60deg 50% 50%))", "color(srgb 0.25 0.33333333 0.75)"},
        {"color-mix(in hsl longer hue, hsl(50deg 50% 50%), hsl(330deg 50% 50%))", "color(srgb 0.25 0.66666667 0.75)"},
        {"color-mix(in hsl longer hue, red, white)", "color(srgb 0.625 0.875 0.875)"},
        {"color-mix(in hsl increasing hue, hsl(40deg 50% 50%), hsl(60deg 50% 50%))",
         "color(srgb 0.75 0.66666667 0.25)"},
        {"color-mix(in hsl increasing hue, hsl(60deg 50% 50%), hsl(40deg 50% 50%))",
         "color(srgb 0.25 0.33333333 0.75)"},
        {"color-mix(in hsl increasing hue, hsl(50deg 50% 50%), hsl(330deg 50% 50%))",
         "color(srgb 0.25 0.66666667 0.75)"},
        {"color-mix(in hsl decreasing hue, hsl(50deg 50% 50%), hsl(330deg 50% 50%))",
         "color(srgb 0.75 0.33333333 0.25)"},
        {"color-mix(in hsl decreasing hue, hsl(330deg 50% 50%), hsl(50deg 50% 50%))",
         "color(srgb 0.25 0.66666667 0.75)"},
        {"color-mix(in hsl decreasing hue, hsl(320deg 50% 50%), hsl(20deg 50% 50%))",
         "color(srgb 0.25 0.75 0.66666667)"},
        {"color-mix(in hsl, hsl(none none none), hsl(30deg 40% 80%))", "color(srgb 0.88 0.8 0.72)"},
        {"color-mix(in hsl, hsl(120deg 20% none), hsl(30deg 40% 60%))", "color(srgb 0.66 0.72 0.48)"},
        {"color-mix(in hsl, hsl(none 20% 40%), hsl(30deg none 80%))", "color(srgb 0.68 0.6 0.52)"},
        {"color-mix(in hsl, hsl(120deg 40% 40% / none), hsl(0deg 40% 40%))", "color(srgb 0.56 0.56 0.24)"},
        {"color-mix(in hsl, hsl(30deg 40% 80% / 25%) 0%, hsl(90deg none none / none))",
         "color(srgb 0.8 0.88 0.72 / 0.25)"},
        {"color-mix(in hsl, hsl(30deg 40% 80% / 25%) 0%, hsl(none none 50% / none))", "color(srgb 0.7 0.5 0.3 / 0.25)"},
        {"color-mix(in hwb, hwb(120deg 10% 20%), hwb(30deg 30% 40%))", "color(srgb 0.575 0.7 0.2)"},
        {"color-mix(in hwb, hwb(120deg 10% 20%) 25%, hwb(30deg 30% 40%))", "color(srgb 0.65 0.6 0.25)"},
        {"color-mix(in hwb, hwb(120deg 10% 20%), 25% hwb(30deg 30% 40% / .8))",
         "color(srgb 0.37302632 0.75789474 0.14210526 / 0.95)"},
        {"color-mix(in hwb, white, blue)", "color(srgb 0.5 0.5 1)"},
        {"color-mix(in hwb, white 10%, blue)", "color(srgb 0.1 0.1 1)"},
        {"color-mix(in lch, white, blue)", "lch(64.78415099 65.60072404 301.36426773)"},
        {"color-mix(in lch, white 10%, blue)", "lch(36.61147178 118.08130328 301.36426773)"},
        {"color-mix(in lch shorter hue, red, white)", "lch(77.1452707 53.4185908 40.85765651)"},
        {"color-mix(in lch longer hue, red, white)", "lch(77.1452707 53.4185908 220.85765651)"},
        {"color-mix(in lch longer hue, red, black)", "lch(27.1452707 53.4185908 220.85765651)"},
        {"color-mix(in lch, lch(10 20 none), lch(50 60 70deg))", "lch(30 40 70)"},
        {"color-mix(in lch, lch(none 20 30deg), lch(50 none 70deg))", "lch(50 20 50)"},
        {"color-mix(in lch, lab(50 0 0), black)", "lch(25 0 none)"},
        {"color-mix(in oklch, white, blue)", "oklch(0.72600686 0.15660719 264.05202262)"},
        {"color-mix(in oklch, white 10%, blue)", "oklch(0.50681235 0.28189295 264.05202262)"},
        {"color-mix(in oklch shorter hue, red, white)", "oklch(0.81397768 0.12884165 29.23388028)"},
        {"color-mix(in oklch longer hue, red, white)", "oklch(0.81397768 0.12884165 209.23388028)"},
        {"color-mix(in oklch longer hue, red, black)", "oklch(0.31397768 0.12884165 209.23388028)"},
        {"color-mix(in oklch, oklch(0.1 0.2 30deg) 30%, oklch(0.5 0.6 70deg) 90%)", "oklch(0.4 0.5 60)"},
        {"color-mix(in lab, lab(10 20 none), lab(50 60 70))", "lab(30 40 70)"},
        {"color-mix(in lab, lab(none 20 30), lab(50 none 70))", "lab(50 20 50)"},
        {"color-mix(in lab, lab(10 20 30 / 25%) 0%, lab(50 none none / none))", "lab(50 20 30 / 0.25)"},
        {"color-mix(white, blue)", "oklab(0.726 -0.016 -0.156)"},
        {"color-mix(in oklab, white, blue)", "oklab(0.726 -0.016 -0.156)"},
        {"color-mix(in oklab, oklab(0.1 0.2 none), oklab(0.5 0.6 0.7))", "oklab(0.3 0.4 0.7)"},
        // Once read as the first colour word inside it: red.
        {"color-mix(in srgb, red 50%, blue)", "color(srgb 0.5 0 0.5)"},
    };
    // No tolerance is given, so both columns must round to the same code. Several rows turn on
    // missing components. White has no hue of its own and takes red's 0; the longer way round from
    // 0 to 0 is a full turn, so the middle lies at 180, a light cyan. In the same way
    // "transparent" leaves hue 30 alone, while hsl(120deg 10% 20% / 0) has a written hue, which
    // still pulls the result to 75 although its other components weigh nothing. Alpha in the
    // expected column documents the source's value and is not compared.
    ExpectSameColours(cases);
}

// The same file's loop over every rgb and xyz space, with the same inputs in each.
TEST(CssColourWebPlatformTest, ColorMixInEveryPredefinedSpace) {
    // A space added here is tried with every row below, so it must take three plain numbers as its
    // channels. The list has both "xyz" and "xyz-d65", two names for one space, so that each name
    // is read in the mixes.
    const char* const spaces[] = {"srgb",         "srgb-linear", "display-p3", "display-p3-linear", "a98-rgb",
                                  "prophoto-rgb", "rec2020",     "xyz",        "xyz-d50",           "xyz-d65"};
    // The numbers suit any of the spaces because mixing happens in the space the inputs are
    // written in, so nothing is converted before the average. With alpha 0.5 and 0.8 in equal
    // parts, the first channel is (0.1 * 0.25 + 0.5 * 0.4) / 0.65, about 0.346. Negative alpha
    // counts as 0, which leaves nothing to weigh and gives zeros. In the last row the first colour
    // has 0% weight, yet it supplies the two channels and the alpha that the second marks as none.
    const struct {
        const char* mix;      // "$" is the space
        const char* expected; // in that space
    } cases[] = {
        {"color-mix(in $, color($ .1 .2 .3), color($ .5 .6 .7))", "color($ 0.3 0.4 0.5)"},
        {"color-mix(in $, color($ .1 .2 .3) 25%, color($ .5 .6 .7))", "color($ 0.4 0.5 0.6)"},
        {"color-mix(in $, color($ .1 .2 .3), 25% color($ .5 .6 .7))", "color($ 0.2 0.3 0.4)"},
        {"color-mix(in $, color($ .1 .2 .3) 30%, color($ .5 .6 .7) 90%)", "color($ 0.4 0.5 0.6)"},
        {"color-mix(in $, color($ .1 .2 .3) 12.5%, color($ .5 .6 .7) 37.5%)", "color($ 0.4 0.5 0.6 / 0.5)"},
        {"color-mix(in $, color($ .1 .2 .3 / .5), color($ .5 .6 .7 / .8))",
         "color($ 0.3461539 0.4461539 0.5461539 / 0.65)"},
        {"color-mix(in $, color($ .1 .2 .3 / .4) 25%, color($ .5 .6 .7 / .8))",
         "color($ 0.44285715 0.54285717 0.64285713 / 0.7)"},
        {"color-mix(in $, transparent, color($ 0.3 0.4 0.5))", "color($ 0.3 0.4 0.5 / 0.5)"},
        {"color-mix(in $, color($ 1 1 1) 10%, color($ 0 0 1))", "color($ 0.1 0.1 1)"},
        {"color-mix(in $, color($ -2 -3 -4 / -5), color($ -4 -6 -8 / -10))", "color($ 0 0 0 / 0)"},
        {"color-mix(in $, color($ .1 .2 none), color($ .5 .6 .7))", "color($ 0.3 0.4 0.7)"},
        {"color-mix(in $, color($ none .2 .3), color($ .5 none .7))", "color($ 0.5 0.2 0.5)"},
        {"color-mix(in $, color($ .1 .2 .3 / 25%) 0%, color($ none none 0.5 / none))", "color($ 0.1 0.2 0.5 / 0.25)"},
    };
    const auto in = WithSpace;
    for (const char* space : spaces) {
        for (const auto& c : cases) {
            // The expected text names xyz-d65 where the mix says xyz, so these rows also show that
            // the short name means the D65 white. The std::string makes == compare the letters;
            // two const char pointers would be compared by address.
            const std::string expected = in(c.expected, space == std::string("xyz") ? "xyz-d65" : space);
            // Guards the comparison below against two unread texts matching as "no colour".
            // Standing in the test body itself, a failure here ends the whole test, with the
            // remaining spaces untried.
            ASSERT_TRUE(FindCssColour(expected).has_value()) << expected;
            EXPECT_EQ(Shown(FindCssColour(in(c.mix, space))), Shown(FindCssColour(expected))) << in(c.mix, space);
        }
    }
}

// web-platform-tests, css/css-color/parsing/color-computed-relative-color.html.
TEST(CssColourWebPlatformTest, RelativeColoursAsTheBrowsersComputeThem) {
    // Channel names stand for numbers in the function's own units. In rgb() they run to 255, so
    // rebeccapurple gives r 102, g 51 and b 153, and alpha used as a channel is 1 of 255, or
    // 0.00392157. In hsl() the same colour is 270, 50 and 40, so swapping s and l gives hsl(270
    // 40% 50%), which is srgb 0.5 0.3 0.7. Values out of range are brought back: a hue of 400deg
    // becomes 40, -400 becomes 320, and an infinite lightness ends at 0 or 100 by its sign.
    const SameColour cases[] = {
        {"rgb(from rebeccapurple r g b)", "color(srgb 0.4 0.2 0.6)"},
        {"rgb(from rgb(20%, 40%, 60%, 80%) r g b / alpha)", "color(srgb 0.2 0.4 0.6 / 0.8)"},
        {"rgb(from hsl(120deg 20% 50% / .5) r g b / alpha)", "color(srgb 0.4 0.6 0.4 / 0.5)"},
        {"rgb(from rgb(from rebeccapurple r g b) r g b)", "color(srgb 0.4 0.2 0.6)"},
        {"rgb(from rebeccapurple 0 g b / alpha)", "color(srgb 0 0.2 0.6)"},
        {"rgb(from rebeccapurple 25 g b / alpha)", "color(srgb 0.09803922 0.2 0.6)"},
        {"rgb(from rebeccapurple r g 20% / alpha)", "color(srgb 0.4 0.2 0.2)"},
        {"rgb(from rebeccapurple g b r)", "color(srgb 0.2 0.6 0.4)"},
        {"rgb(from rebeccapurple b alpha r / g)", "color(srgb 0.6 0.00392157 0.4)"},
        {"rgb(from rebeccapurple alpha alpha alpha / alpha)", "color(srgb 0.00392157 0.00392157 0.00392157)"},
        {"rgb(from rebeccapurple r 20% 10)", "color(srgb 0.4 0.2 0.03921569)"},
        {"rgb(from rebeccapurple r calc(g * 2) 10)", "color(srgb 0.4 0.4 0.03921569)"},
        {"rgb(from rebeccapurple b calc(r * .5) 10)", "color(srgb 0.6 0.2 0.03921569)"},
        {"rgb(from rebeccapurple r calc(b * .5 - g * .5) 10)", "color(srgb 0.4 0.2 0.03921569)"},
        {"rgb(from rgb(100 110 120 / 0.8) calc(r + 1) calc(g + 1) calc(b + 1) / calc(alpha + 0.01))",
         "color(srgb 0.39607843 0.43529412 0.4745098 / 0.81)"},
        {"rgb(from rebeccapurple calc((r / 255) * 100%) calc((g / 255) * 100%) calc((b / 255) * 100%) / calc(alpha * "
         "100%))",
         "color(srgb 0.4 0.2 0.6)"},
        {"rgb(from rebeccapurple none none none)", "color(srgb none none none)"},
        {"rgb(from rgb(20% none 60%) r g b)", "color(srgb 0.2 none 0.6)"},
        {"color-mix(in srgb, rgb(from rebeccapurple none g b), rebeccapurple)", "color(srgb 0.4 0.2 0.6)"},
        {"rgb(from color-mix(in srgb, red, red) r g b / alpha)", "color(srgb 1 0 0)"},
        {"hsl(from rebeccapurple h s l)", "color(srgb 0.4 0.2 0.6)"},
        {"hsl(from rebeccapurple 0 s l / alpha)", "color(srgb 0.6 0.2 0.2)"},
        {"hsl(from rebeccapurple 25deg s l / alpha)", "color(srgb 0.6 0.36666667 0.2)"},
        {"hsl(from rebeccapurple h 20% l / alpha)", "color(srgb 0.4 0.32 0.48)"},
        {"hsl(from rebeccapurple h l s)", "color(srgb 0.5 0.3 0.7)"},
        {"hsl(from rebeccapurple h alpha l / s)", "color(srgb 0.4 0.396 0.404)"},
        {"hsl(from rgb(20%, 40%, 60%, 80%) h l l / l)", "color(srgb 0.24 0.4 0.56)"},
        {"hsl(from hsl(20 30 40 / 0.8) calc(h + 1) calc(s + 1) calc(l + 1) / calc(alpha + 0.01))",
         "color(srgb 0.5371 0.37187 0.2829 / 0.81)"},
        {"hsl(from rebeccapurple calc((h / 360) * 360deg) calc((s / 100) * 100%) calc((l / 100) * 100%))",
         "color(srgb 0.4 0.2 0.6)"},
        {"hsl(from rebeccapurple h s calc(50% * l / 100))", "color(srgb 0.2 0.1 0.3)"},
        {"lch(from lch(0.7 45 30 / 40%) 50 120 400deg / 500)", "lch(50 120 40)"},
        {"lch(from lch(50 5 10 / 0.8) calc(l + 1) calc(c + 1) calc(h + 1) / calc(alpha + 0.01))", "lch(51 6 11)"},
        {"lch(from lch(70 45 30) calc((l / 100) * 100%) calc((c / 150) * 100%) calc((h / 360) * 360deg))",
         "lch(70 45 30)"},
        {"lch(from red calc((49.44 - l) * infinity) 0 0)", "lch(0 0 0)"},
        {"lch(from blue calc((49.44 - l) * infinity) 0 0)", "lch(100 0 0)"},
        {"lch(from lch(70 45 30) l c c / alpha)", "lch(70 45 45)"},
        {"oklch(from oklch(0.7 0.45 30) l c h)", "oklch(0.7 0.45 30)"},
        {"oklch(from oklch(-2 -3 -400 / -500%) l c h / alpha)", "oklch(0 0 320 / 0)"},
        {"oklch(from oklch(0.7 0.45 30 / 40%) 2 3 400 / 500)", "oklch(1 3 40)"},
        {"oklch(from oklch(0.7 0.45 30) 0.25 c h / alpha)", "oklch(0.25 0.45 30)"},
        {"oklch(from oklch(0.5 .05 0.1 / 0.8) calc(l + 0.01) calc(c + 0.01) calc(h + 0.01))", "oklch(0.51 0.06 0.11)"},
        {"oklch(from blue .5 .3 .5turn)", "oklch(0.5 0.3 180)"},
        {"oklch(from blue .5 .3 calc(pi * 1rad))", "oklch(0.5 0.3 180)"},
        {"oklch(from blue .5 .3 200grad)", "oklch(0.5 0.3 180)"},
        {"oklch(from blue .5 .3 calc(90deg + (pi * 0.5rad)))", "oklch(0.5 0.3 180)"},
        {"oklch(from blue .5 .3 calc(0.25turn + 100grad))", "oklch(0.5 0.3 180)"},
        {"oklch(from oklab(0.7 45 30) l c h / alpha)", "oklch(0.7 54.08326913 33.69006753)"},
        {"color-mix(in oklch, oklch(from oklch(0.7 0.45 30) l c none), oklch(0.7 0.45 30))", "oklch(0.7 0.45 30)"},
        {"color(from color(display-p3 0.7 0.5 0.3) display-p3 r g b)", "color(display-p3 0.7 0.5 0.3)"},
        {"color(from color(rec2020 0.7 0.5 0.3) rec2020 0 g b / alpha)", "color(rec2020 0 0.5 0.3)"},
        {"color(from color(a98-rgb 0.7 0.5 0.3 / 40%) a98-rgb r g 0 / alpha)", "color(a98-rgb 0.7 0.5 0)"},
        {"color(from color(from color(prophoto-rgb 0.7 0.5 0.3) prophoto-rgb r g b) prophoto-rgb r g b)",
         "color(prophoto-rgb 0.7 0.5 0.3)"},
        // The README's examples.
        {"rgb(from #1e90ff r g calc(b / 2))", "rgb(30 144 127.5)"},
        {"oklch(from tomato l c h)", "tomato"},
    };
    // Exact codes are asked for even where a channel falls on a half. In the row with calc(b / 2)
    // blue is 255 / 2 = 127.5, and the expected text writes 127.5 as well, so both columns round
    // the same number. The angle rows all come to 180 degrees: 0.5turn, 200grad, pi radians, and
    // the sums of two quarter turns.
    ExpectSameColours(cases);
}

// web-platform-tests, css/css-color/parsing/color-invalid-color-function.html and
// color-invalid-relative-color.html: texts that are no colour, each in the spaces those files try.
TEST(CssColourWebPlatformTest, InvalidColoursGiveNoColour) {
    // Each group pairs its texts with its own spaces, since the names allowed as channels differ:
    // l is a channel in lab() but not in rgb(), and x belongs to the xyz spaces alone. Other rows
    // give an angle where a number is due, a percentage as a hue, or a fourth value without the
    // slash that alpha needs. Vectors are used because the groups differ in length.
    const struct {
        std::vector<std::string> spaces;
        std::vector<const char*> texts; // "$" is the space
    } groups[] = {
        {{"srgb", "srgb-linear", "a98-rgb", "rec2020", "prophoto-rgb", "xyz", "xyz-d50", "xyz-d65"},
         {"color($ 0 0 0 0)", "color($ 0deg 0% 0)", "color($ 0% 0 0 1)", "color($ 0% 0 0 10%)", "color($ 0% 0 0deg)",
          "color($ 0% 0% 0deg)", "color($ 40% 0 0deg)"}},
        {{""},
         {"rgb(from rebeccapurple r 10deg 10)", "rgb(from rebeccapurple 10deg g b)",
          "rgb(from rgb(10%, 20%, 30%, 40%) r 10 10deg)", "rgb(from rebeccapurple red g b)",
          "rgb(from rebeccapurple l g b)", "rgb(from rebeccapurple h g b)", "hsl(from rebeccapurple 10% s l)",
          "hsl(from rebeccapurple hue s l)", "hsl(from rebeccapurple x s l)", "hsl(from rebeccapurple h g b)",
          "hwb(from rebeccapurple 10% w b)", "hwb(from rebeccapurple hue w b)", "hwb(from rebeccapurple h g b)"}},
        {{"lab", "oklab"},
         {"$(from $(.25 20 50) l 10deg 10)", "$(from $(.25 20 50) l 10 10deg)", "$(from $(.25 20 50) 10deg a b)",
          "$(from $(.25 20 50 / 40%) l 10deg 10)", "$(from $(.25 20 50) lightness a b)", "$(from $(.25 20 50) x a b)",
          "$(from $(.25 20 50) h g b)"}},
        {{"lch", "oklch"},
         {"$(from $(.70 45 30) l 10deg h)", "$(from $(.70 45 30) l c 10%)", "$(from $(.70 45 30) 10deg c h)",
          "$(from $(.70 45 30 / 40%) l c 10%)", "$(from $(.70 45 30) lightness c h)", "$(from $(.70 45 30) x c h)",
          "$(from $(.70 45 30) l g b)"}},
        {{"srgb", "srgb-linear", "a98-rgb", "rec2020", "prophoto-rgb", "display-p3"},
         {"color(from color($ 0.7 0.5 0.3) $ 10deg g b)", "color(from color($ 0.7 0.5 0.3) $ r 10deg b)",
          "color(from color($ 0.7 0.5 0.3) $ r g 10deg)", "color(from color($ 0.7 0.5 0.3) $ r g b / 10deg)",
          "color(from color($ 0.7 0.5 0.3) $ red g b)", "color(from color($ 0.7 0.5 0.3) $ x g b)",
          "color(from color($ 0.7 0.5 0.3) $ l g b)"}},
        {{"xyz", "xyz-d50", "xyz-d65"},
         {"color(from color($ 7 -20.5 100) $ 10deg y z)", "color(from color($ 7 -20.5 100) $ x y z / 10deg)",
          "color(from color($ 7 -20.5 100) $ red y)", "color(from color($ 7 -20.5 100) $ r y z)",
          "color(from color($ 7 -20.5 100) $ l y z)"}},
    };
    // Runs every text of a group with every space of that group. The group for rgb(), hsl() and
    // hwb() has texts without "$", so its single entry in the list of spaces just makes the loop
    // run once.
    for (const auto& group : groups) {
        for (const std::string& space : group.spaces) {
            for (const char* text : group.texts) {
                // Many of these texts hold something readable inside, such as rebeccapurple, red
                // or a complete color(). Expecting "no colour" therefore also checks that the
                // reader does not fall back on a part of a function it has refused.
                EXPECT_EQ(Shown(FindCssColour(WithSpace(text, space))), "no colour") << WithSpace(text, space);
            }
        }
    }
}

// Made once with colorjs.io 0.7.1 (npm), outside this program: each text parsed by colorjs.io, converted to sRGB,
// mapped into its gamut by toGamut({space: "srgb", method: "css"}), each channel times 255 rounded. Texts with a
// channel within a thousandth of a half are left out: there floating-point noise, not the colour, decides.
TEST(CssColourLibraryTableTest, ReadsAsColorJsDoes) {
    // Here the expected code is a fixed string that does not pass through the reader, so a mistake
    // that shifted two notations alike, which the tables of pairs could miss, shows up. An example
    // by hand is hwb(45 0.5% 75%): the largest channel is 25% of 255, so 64 or 40 in hex; the
    // smallest is 0.5%, so 1; green lies three quarters of the way between them, at 48 or 30 in
    // hex. That is #403001.
    const struct {
        const char* text;
        // Must be six capital digits after the hash, as Shown writes them. Rows with an alpha,
        // such as lab(40 90 70 / 30%), expect the colour itself, not a blend with some background.
        const char* code;
    } cases[] = {
        {"hwb(45 0.5% 75%)", "#403001"},
        {"hwb(150grad 25% 5%)", "#40F26C"},
        {"lab(29.2345% 39.3825 20.0664)", "#7D2329"},
        {"lab(52.2345% 40.1645 59.9971)", "#C65D06"},
        {"lab(60.2345 -5.3654 58.956)", "#9D9318"},
        {"lab(62.2345% -34.9638 47.7721)", "#68A639"},
        {"lab(67.5345% -8.6911 -41.6019)", "#62ACEF"},
        {"lab(29.69% 44.888% -29.04%)", "#800080"},
        {"lab(50 none 20)", "#807655"},
        {"lab(100 0 0)", "#FFFFFF"},
        {"lab(0 0 0)", "#000000"},
        {"lab(75 60 -80)", "#D4AFFF"},
        {"lab(40 90 70 / 30%)", "#C6001D"},
        {"lch(29.2345% 44.2 27)", "#7D2329"},
        {"lch(52.2345% 72.2 56.2)", "#C65D06"},
        {"lch(60.2345 59.2 95.2)", "#9D9318"},
        {"lch(62.2345% 59.2 126.2)", "#68A639"},
        {"lch(67.5345% 42.5 258.2)", "#62ACEF"},
        {"lch(50 100% 0.5turn)", "#00816F"},
        {"lch(70 40 none)", "#ED8EAD"},
        {"lch(45 130 300deg)", "#5759FF"},
        {"lch(85 110 90)", "#F4D200"},
        {"oklab(40.101% 0.1147 0.0453)", "#7D2329"},
        {"oklab(59.686% 0.1009 0.1192)", "#C65D07"},
        {"oklab(0.65125 -0.0320 0.1274)", "#9D9318"},
        {"oklab(66.016% -0.1084 0.1114)", "#68A639"},
        {"oklab(72.322% -0.0465 -0.1150)", "#62ACEF"},
        {"oklab(0.5 40% -40%)", "#911DB8"},
        {"oklab(0.7 none 0.1)", "#B79C51"},
        {"oklab(0.9 0.2 0.2)", "#FFCEB2"},
        {"oklch(40.101% 0.12332 21.555)", "#7D2329"},
        {"oklch(59.686% 0.15619 49.7694)", "#C65D06"},
        {"oklch(0.65125 0.13138 104.097)", "#9D9318"},
        {"oklch(0.66016 0.15546 134.231)", "#68A639"},
        {"oklch(72.322% 0.12403 247.996)", "#62ACEF"},
        {"oklch(0.7 50% 0.75turn)", "#7494FF"},
        {"oklch(0.5 0.1 none)", "#904961"},
        {"oklch(0.8 0.3 150)", "#00E75A"},
        {"oklch(0.3 0.25 280 / 0.2)", "#2A008F"},
        {"oklch(63.7% 0.237 25.331)", "#FB2C36"},
        {"oklch(62.3% 0.214 259.815)", "#2B7FFF"},
        {"oklch(72.3% 0.219 149.579)", "#00C950"},
        {"oklch(79.5% 0.184 86.047)", "#EFB100"},
        {"oklch(55.8% 0.288 302.321)", "#9810FA"},
        {"oklch(97.1% 0.013 17.38)", "#FEF2F2"},
        {"oklch(25.8% 0.092 26.042)", "#460809"},
        {"oklch(70.4% 0.14 182.503)", "#00BBA7"},
        {"oklch(65.6% 0.241 354.308)", "#F6339A"},
        {"oklch(44.6% 0.03 256.802)", "#4A5565"},
        {"color(srgb 0.2 0.4 0.6)", "#336699"},
        {"color(srgb 1.2 -0.1 0.5)", "#FF678D"},
        {"color(srgb-linear 0.2 0.4 0.6)", "#7CAACB"},
        {"color(srgb-linear 1 0.5 0)", "#FFBC00"},
        {"color(display-p3 0.3 0.6 0.9)", "#249BEC"},
        {"color(display-p3 1 0 0)", "#FF0B0C"},
        {"color(display-p3 0 1 0)", "#00FB29"},
        {"color(display-p3 0 0 1)", "#0000FF"},
        {"color(display-p3 1 1 0)", "#FEFF00"},
        {"color(display-p3 0.8 0.2 0.6 / 0.5)", "#DE189D"},
        {"color(a98-rgb 0.3 0.6 0.9)", "#009AE9"},
        {"color(a98-rgb 0 1 0)", "#00EC68"},
        {"color(a98-rgb 1 0.5 0.2)", "#FF9158"},
        {"color(prophoto-rgb 0.3 0.6 0.9)", "#00A9C6"},
        {"color(prophoto-rgb 0.4 0.2 0.1)", "#9F2B17"},
        {"color(prophoto-rgb 1 0 1)", "#FF44E4"},
        {"color(rec2020 0.3 0.6 0.9)", "#0097D0"},
        {"color(rec2020 1 0 0)", "#FF494F"},
        {"color(rec2020 0.5 0.5 0.2)", "#7C7903"},
        {"color(xyz 0.2 0.3 0.4)", "#00A7A4"},
        {"color(xyz-d65 0.5 0.2 0.1)", "#FF0061"},
        {"color(xyz-d50 0.2 0.3 0.4)", "#00A8BC"},
        {"color(xyz-d50 0.9 0.9 0.7)", "#FFEFEC"},
    };
    for (const auto& c : cases) {
        // A failure prints both codes and the source text, and the loop goes on, so one run lists
        // all the rows that disagree.
        EXPECT_EQ(Shown(FindCssColour(c.text)), c.code) << c.text;
    }
}

// Outside sRGB the standard's gamut mapping keeps lightness and hue and gives up chroma, where clipping each
// channel would not: display-p3 red is #FF0B0C, not the #FF0000 that clipping gives.
TEST(CssGamutMappingTest, ReducesChromaRatherThanClipping) {
    // The green 0B and blue 0C are what is left after chroma is reduced at nearly the same
    // lightness and hue. Clipping would set both to 0.
    EXPECT_EQ(Shown(FindCssColour("color(display-p3 1 0 0)")), "#FF0B0C");
    // color(srgb 1 0 0) stands for the clipped result. The two reds must stay apart, although
    // their red channels are equal.
    EXPECT_NE(Shown(FindCssColour("color(display-p3 1 0 0)")), Shown(FindCssColour("color(srgb 1 0 0)")));
    // At or beyond white and black there is nothing to keep.
    EXPECT_EQ(Shown(FindCssColour("oklch(1 0.4 20)")), "#FFFFFF");
    // With lightness 0 the chroma of 0.4 is dropped entirely and the result is plain black,
    // whatever the hue.
    EXPECT_EQ(Shown(FindCssColour("oklch(0 0.4 20)")), "#000000");
    // The same end rule seen from another space: strong a and b values do not tint a lab() colour
    // whose lightness is already 100.
    EXPECT_EQ(Shown(FindCssColour("lab(100 100 -100)")), "#FFFFFF");
    // A colour inside sRGB is only converted.
    EXPECT_EQ(Shown(FindCssColour("color(display-p3 0.5 0.5 0.5)")), "#808080");
}

// Forms that the tables above leave out: blanks and comments, letter case, every angle unit, alpha everywhere.
TEST(CssColourFormsTest, ReadsEverySpelling) {
    // Most rows are one colour, with hue 25.331, spelled differently. 0.07036389 turn times 360
    // and 28.14555556 grad times 0.9 both give that hue, and a calc() that adds 360deg wraps back
    // to it. A chroma of 59.25% is taken of 0.4, which is 0.237. In the nested mix, red and blue
    // first give 0.5 0 0.5, and half of that with half blue gives 0.25 0 0.75. The comment inside
    // oklch() shows that its "red-500" is passed over as a blank.
    const SameColour cases[] = {
        {"OKLCH(63.7% 0.237 25.331)", "oklch(63.7% 0.237 25.331)"},
        {"oklch( 63.7%  0.237  25.331 /* red-500 */ )", "oklch(63.7% 0.237 25.331)"},
        {"oklch(63.7% 0.237 25.331deg / 50%)", "oklch(63.7% 0.237 25.331)"},
        {"oklch(63.7% 0.237 0.07036389turn)", "oklch(63.7% 0.237 25.331)"},
        {"oklch(63.7% 0.237 28.14555556grad)", "oklch(63.7% 0.237 25.331)"},
        {"oklch(63.7% 0.237 0.44210590rad)", "oklch(63.7% 0.237 25.331)"},
        {"oklch(63.7% 59.25% 25.331)", "oklch(63.7% 0.237 25.331)"},
        {"oklch(63.7% 0.237 calc(25.331deg + 360deg))", "oklch(63.7% 0.237 25.331)"},
        {"lab(29.2345% 39.3825 20.0664 / none)", "lab(29.2345% 39.3825 20.0664)"},
        {"hwb(120 10% 20% / 0.5)", "hwb(120deg 10% 20%)"},
        {"hwb(none 100% 0%)", "white"},
        {"rgba(30 144 255 / 0.5)", "#1E90FF"},
        {"rgba(30, 144, 255, 50%)", "#1E90FF"},
        {"rgb(30 144 255 / calc(1 / 2))", "#1E90FF"},
        {"hsla(210, 100%, 50%, .5)", "hsl(210 100% 50%)"},
        {"hsl(calc(200 + 10) 100% 50%)", "hsl(210 100% 50%)"},
        {"color(srgb 11.76% 56.47% 100%)", "#1E90FF"},
        {"color(xyz-d65 0.2 0.3 0.4)", "color(xyz 0.2 0.3 0.4)"},
        {"color(display-p3-linear 1 1 1)", "white"},
        {"color-mix(in oklch, oklch(63.7% 0.237 25.331), oklch(63.7% 0.237 25.331))", "oklch(63.7% 0.237 25.331)"},
        {"color-mix(in srgb, red calc(25% * 2), blue)", "color(srgb 0.5 0 0.5)"},
        {"color-mix(in srgb, color-mix(in srgb, red, blue), blue 50%)", "color(srgb 0.25 0 0.75)"},
    };
    // Where the left text has an alpha the right one mostly has none. They still match because the
    // packed colour keeps the three channels alone, whether alpha is a number, a percentage, a
    // calc() or none.
    ExpectSameColours(cases);
}

// A colour still reads inside what a person copies from a style sheet or a framework's variables.
TEST(CssColourFormsTest, ReadsWholeDeclarations) {
    // The surroundings hold traps for a search by words. "--color-red-500" contains red, and
    // "background-color:" ends in the name of the color() function, yet the value after them is
    // what must be found. In the var() row, red is the fallback inside a function that cannot be
    // read, so the search has to go past the closing bracket and take the oklch() of the next
    // declaration.
    const SameColour cases[] = {
        {"--color-red-500: oklch(63.7% 0.237 25.331);", "oklch(63.7% 0.237 25.331)"},
        {"color: oklch(63.7% 0.237 25.331);", "oklch(63.7% 0.237 25.331)"},
        {"--brand: lab(29.2345% 39.3825 20.0664)", "lab(29.2345% 39.3825 20.0664)"},
        {"  background-color: color(display-p3 1 0 0) !important;\n", "color(display-p3 1 0 0)"},
        {".button { border: 1px solid color-mix(in srgb, red 50%, blue); }", "color(srgb 0.5 0 0.5)"},
        {"fill=\"hwb(120 10% 20%)\"", "hwb(120 10% 20%)"},
        // A function that cannot be read is skipped whole, and the colour after it is found.
        {"shade(red, 10%) #123456", "#123456"},
        {"var(--accent, red); color: oklch(0.5 0.1 200)", "oklch(0.5 0.1 200)"},
    };
    // The expected column repeats the bare colour, so these rows test where the reader looks,
    // while the tables above test the value it works out.
    ExpectSameColours(cases);
}

// A function that cannot be read gives no colour and never a colour word inside it; where the colour is written in
// a way only the page it came from can work out, the reason says so in a few words.
TEST(CssColourFormsTest, GivesNoColourForWhatCannotBeRead) {
    // A reason is expected where the text is well formed but depends on the page: var(), env(),
    // attr(), currentcolor, system colours, light-dark() and names starting with two dashes. The
    // rest are plain mistakes with an empty reason, among them commas in lab(), commas mixed with
    // blanks in rgb(), hsl() with commas but no percent signs, shares outside 0 to 100%, a hue
    // direction for srgb, which has no hue, and calc() adding a percentage to a number. Thus
    // "--brand-space" is explained, but the unknown name "profoto-rgb" is not.
    const struct {
        const char* text;
        // Compared as a whole, so the wording is part of the contract. The piece of input is
        // repeated in its own letter case, as "currentColor" shows, and it is the inner var(--r)
        // that is named, not the rgb() round it.
        const char* reason; // empty: simply no colour
    } cases[] = {
        {"var(--brand)", "var(--brand) cannot be read here"},
        {"color: var(--brand);", "var(--brand) cannot be read here"},
        {"rgb(var(--r) 0 0)", "var(--r) cannot be read here"},
        {"oklch(from var(--c) l c h)", "var(--c) cannot be read here"},
        {"color-mix(in srgb, env(--safe), red)", "env(--safe) cannot be read here"},
        {"color-mix(in srgb, attr(data-colour), red)", "attr(data-colour) cannot be read here"},
        {"currentcolor", "currentcolor cannot be read here"},
        {"color-mix(in srgb, currentColor, red)", "currentColor cannot be read here"},
        {"rgb(from Canvas r g b)", "the system colour Canvas cannot be read here"},
        {"light-dark(red, blue)", "light-dark() cannot be read here"},
        {"color(--brand-space 1 0 0)", "the colour space --brand-space cannot be read here"},
        {"color-mix(in --mine, red, blue)", "the colour space --mine cannot be read here"},
        {"shade(red)", ""},
        {"rgb(1 2)", ""},
        {"oklch(0.5 0.1", ""},
        {"oklch(0.5 0.1 200 0.3)", ""},
        {"lab(50, 20, 30)", ""},
        {"hwb(120, 10%, 20%)", ""},
        {"oklch(0.5, 0.1, 200)", ""},
        {"rgb(from red r g b, 1)", ""},
        {"rgb(30, 144 255)", ""},
        {"hsl(210, 100, 50)", ""},
        {"lch(50 40% 20%)", ""},
        {"color(srgb 1 0)", ""},
        {"color(hsl 1 0 0)", ""},
        {"color(profoto-rgb 0.4835 0.9167 0.2188)", ""},
        {"color-mix(in srgb, red 150%, blue)", ""},
        {"color-mix(in srgb, red -10%, blue)", ""},
        {"color-mix(in srgb, red)", ""},
        {"color-mix(in srgb red, blue)", ""},
        {"color-mix(in hsl longer, red, blue)", ""},
        {"color-mix(in srgb longer hue, red, blue)", ""},
        {"color-mix(in srgb, red 10% 20%, blue)", ""},
        {"rgb(from red calc(r + 10%) g b)", ""},
        {"rgb(from red calc(r * 2deg) g b)", ""},
        {"oklch(from red l c h q)", ""},
        {"hsl(from red h s l / 0.5 0.5)", ""},
    };
    for (const auto& c : cases) {
        // This call returns the colour and the reason together, where FindCssColour, used in the
        // other tests, gives just the colour.
        const CssColourFinding finding = FindCssColourOrReason(c.text);
        EXPECT_EQ(Shown(finding.colour), "no colour") << c.text;
        // Checked for the empty reasons too, so a text that is merely malformed must not come back
        // with an explanation.
        EXPECT_EQ(finding.reason, c.reason) << c.text;
    }
}

} // namespace
} // namespace prismel
