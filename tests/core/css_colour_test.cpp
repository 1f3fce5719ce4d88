/*
 * Checks that FindCssColour picks the intended colour, or none at all, out of arbitrary text. The
 * parameterised suites feed their rows through one shared test body, which compares the found and
 * expected results in printable form, so a failure reads as two colour codes. The suites divide
 * the ground into accepted notations, rounding and clamping, colours surrounded by other text, and
 * text that must yield nothing. A table-driven test then covers the named colours, and the last
 * two tests use oversized and malformed strings.
 */
#include "core/css_colour.h"

#include "core/copy_formats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace prismel {
namespace {

// One row of a suite. The name ends up in the gtest case name, so it must be unique within its
// suite and hold only letters, digits and underscores; "Blanks" can appear in two suites because
// each has its own prefix. A colour of std::nullopt means that nothing may be found in the text.
struct CssCase {
    const char* name;
    std::string text;
    std::optional<PackedColour> colour;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CssCase.
// Without it, gtest would print the raw bytes of the struct in failure messages.
void PrintTo(const CssCase& c, std::ostream* os) {
    *os << c.name;
}

// Folds both outcomes into one string, so a single EXPECT_EQ can compare a colour with a missing
// one. "no colour" can't be mistaken for a code. The named colour test also relies on the form
// produced here: a leading # and six upper-case digits, such as #1E90FF.
std::string Shown(std::optional<PackedColour> colour) {
    return colour ? CodeOf(*colour, false) : "no colour";
}

class FindCssColourTest : public ::testing::TestWithParam<CssCase> {};

TEST_P(FindCssColourTest, FindsTheColourMeant) {
    const CssCase& c = GetParam();
    // The text is added to the message because the two compared strings don't show which input led
    // to them.
    EXPECT_EQ(Shown(FindCssColour(c.text)), Shown(c.colour)) << "text: " << c.text;
}

// Passed as the last argument of each suite, so cases are listed by their own names instead of by
// index. Inserting a row then leaves the other case names unchanged.
std::string CaseName(const ::testing::TestParamInfo<CssCase>& info) {
    return info.param.name;
}

// In decimal this is 30, 144, 255, so the hex and rgb() rows can expect the same value.
constexpr PackedColour kDodgerBlue = PackColour(0x1E, 0x90, 0xFF);

INSTANTIATE_TEST_SUITE_P(
    Forms, FindCssColourTest,
    ::testing::Values(
        CssCase{"HashSix", "#1e90ff", kDodgerBlue}, CssCase{"HashSixUpper", "#1E90FF", kDodgerBlue},
        CssCase{"HashThree", "#abc", PackColour(0xAA, 0xBB, 0xCC)},
        CssCase{"HashFourDropsAlpha", "#abc8", PackColour(0xAA, 0xBB, 0xCC)},
        CssCase{"HashEightDropsAlpha", "#1E90FF80", kDodgerBlue}, CssCase{"BareSix", "1e90ff", kDodgerBlue},
        CssCase{"BareThree", "ABC", PackColour(0xAA, 0xBB, 0xCC)},
        CssCase{"BareFour", "abcd", PackColour(0xAA, 0xBB, 0xCC)}, CssCase{"BareEight", "1E90FFCC", kDodgerBlue},
        CssCase{"BareDigitsOnly", "123", PackColour(0x11, 0x22, 0x33)}, CssCase{"HexLiteral", "0x1E90FF", kDodgerBlue},
        CssCase{"HexLiteralUpperX", "0X1e90ff", kDodgerBlue}, CssCase{"RgbCommas", "rgb(30, 144, 255)", kDodgerBlue},
        CssCase{"RgbSpaces", "rgb(30 144 255)", kDodgerBlue}, CssCase{"RgbNoBlanks", "rgb(30,144,255)", kDodgerBlue},
        CssCase{"RgbaCommas", "rgba(30, 144, 255, 0.5)", kDodgerBlue},
        CssCase{"RgbSlashAlpha", "rgb(30 144 255 / 50%)", kDodgerBlue},
        CssCase{"RgbaSpacesSlash", "rgba(30 144 255 / .25)", kDodgerBlue},
        CssCase{"RgbPercentages", "rgb(0%, 50%, 100%)", PackColour(0, 128, 255)},
        CssCase{"RgbPercentagesSpaces", "rgb(100% 0% 0%)", PackColour(255, 0, 0)},
        CssCase{"RgbUpperCaseName", "RGB(30, 144, 255)", kDodgerBlue},
        CssCase{"RgbNone", "rgb(none 144 255)", PackColour(0, 144, 255)},
        CssCase{"RgbExponent", "rgb(3e1 1.44e2 2.55E+2)", kDodgerBlue},
        CssCase{"RgbSignedNumbers", "rgb(+30, 144, 255)", kDodgerBlue},
        CssCase{"RgbBlankLines", "rgb(\n  30,\n  144,\n  255\n)", kDodgerBlue},
        CssCase{"HslCommas", "hsl(210, 100%, 50%)", PackColour(0x00, 0x80, 0xFF)},
        CssCase{"HslSpaces", "hsl(210 100% 50%)", PackColour(0x00, 0x80, 0xFF)},
        CssCase{"HslaAlpha", "hsla(210, 100%, 50%, 0.3)", PackColour(0x00, 0x80, 0xFF)},
        CssCase{"HslSlashAlpha", "hsl(210 100% 50% / 30%)", PackColour(0x00, 0x80, 0xFF)},
        CssCase{"HslDegrees", "hsl(210deg, 100%, 50%)", PackColour(0x00, 0x80, 0xFF)},
        CssCase{"HslTurns", "hsl(0.5turn 100% 50%)", PackColour(0x00, 0xFF, 0xFF)},
        CssCase{"HslGradians", "hsl(200grad 100% 50%)", PackColour(0x00, 0xFF, 0xFF)},
        CssCase{"HslRadians", "hsl(3.14159265rad 100% 50%)", PackColour(0x00, 0xFF, 0xFF)},
        CssCase{"HslUpperCaseUnit", "HSL(120DEG 100% 25%)", PackColour(0x00, 0x80, 0x00)},
        CssCase{"HslNegativeHue", "hsl(-120, 100%, 50%)", PackColour(0x00, 0x00, 0xFF)},
        CssCase{"HslHueBeyondATurn", "hsl(480, 100%, 50%)", PackColour(0x00, 0xFF, 0x00)},
        CssCase{"HslGrey", "hsl(77, 0%, 50%)", PackColour(128, 128, 128)},
        CssCase{"HslNumbersForPercent", "hsl(210 100 50)", PackColour(0x00, 0x80, 0xFF)},
        CssCase{"NamedColour", "tomato", PackColour(0xFF, 0x63, 0x47)},
        CssCase{"NamedColourMixedCase", "DodgerBlue", kDodgerBlue},
        CssCase{"AmericanGray", "LightSlateGray", PackColour(0x77, 0x88, 0x99)}),
    CaseName);

// CSS Color 4 clamps each channel into range and rounds halves up.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FindCssColourTest,
    ::testing::Values(CssCase{"ClampsAndRoundsHalfUp", "rgb(300, -5, 127.5)", PackColour(0xFF, 0x00, 0x80)},
                      CssCase{"JustUnderHalf", "rgb(127.49, 0, 0)", PackColour(127, 0, 0)},
                      CssCase{"AHairUnderHalf", "rgb(127.4999999, 0, 0)", PackColour(127, 0, 0)},
                      CssCase{"ExactHalfOfAFraction", "color(srgb 0.1 0 0)", PackColour(26, 0, 0)},
                      CssCase{"HalfOfOnePercent", "rgb(0.2%, 0%, 0%)", PackColour(1, 0, 0)},
                      CssCase{"FiftyPercentIsHalfway", "rgb(50%, 50%, 50%)", PackColour(128, 128, 128)},
                      CssCase{"PercentOverAHundred", "rgb(150%, -10%, 0%)", PackColour(255, 0, 0)},
                      CssCase{"HugeNumberClamps", "rgb(1e30, 0, 0)", PackColour(255, 0, 0)},
                      CssCase{"HslHalfwayGreen", "hsl(210, 100%, 50%)", PackColour(0x00, 0x80, 0xFF)},
                      CssCase{"HslLightnessClamped", "hsl(0, 100%, 150%)", PackColour(255, 255, 255)},
                      CssCase{"HslSaturationClamped", "hsl(0, 200%, 50%)", PackColour(255, 0, 0)},
                      CssCase{"HslFromCopyAs", "hsl(210, 100%, 56%)", PackColour(0x1F, 0x8F, 0xFF)}),
    CaseName);

// The first colour in reading order wins, so #000 beats the later #1e90ff and dodgerblue beats
// navy. A name counts only as a whole word, and a hyphen or dot joins words: the "red" in
// a.red-link is passed over and the search goes on to "blue". A function that fails to parse
// doesn't end the search either, as rgb(1, 2) followed by #abc shows.
INSTANTIATE_TEST_SUITE_P(
    JunkAround, FindCssColourTest,
    ::testing::Values(CssCase{"Blanks", "  \t#1e90ff\n", kDodgerBlue},
                      CssCase{"Declaration", "color: #1e90ff;", kDodgerBlue},
                      CssCase{"DeclarationWithNamedColour", "background: tomato !important;",
                              PackColour(0xFF, 0x63, 0x47)},
                      CssCase{"WholeRule", ".button {\n  color: rgb(30 144 255);\n}", kDodgerBlue},
                      CssCase{"ClassNameIsNotAColour", "a.red-link { color: blue }", PackColour(0, 0, 255)},
                      CssCase{"FirstOfALine", "border: 1px solid #000; color: #1e90ff", PackColour(0, 0, 0)},
                      CssCase{"CustomProperty", "--accent: hsl(210 100% 50%);", PackColour(0x00, 0x80, 0xFF)},
                      CssCase{"InASentence", "The logo is dodgerblue, not navy.", kDodgerBlue},
                      CssCase{"SecondLine", "no colour here\n  fill: #abc;", PackColour(0xAA, 0xBB, 0xCC)},
                      CssCase{"BrokenFunctionThenColour", "rgb(1, 2) #abc", PackColour(0xAA, 0xBB, 0xCC)},
                      CssCase{"QuotedInJson", "{\"color\": \"#1E90FF\"}", kDodgerBlue},
                      CssCase{"HexLiteralInCode", "const int kBlue = 0x1E90FF;", kDodgerBlue}),
    CaseName);

// Near misses that must give no colour. Hex digits without a prefix count only when they are the
// whole text: "123" is a colour in the Forms suite, but "call 123 now" is not. Separators can't be
// mixed, and none is refused between commas though rgb(none 144 255) is read. 1e400 exceeds the
// range of a double and is refused, while 1e30 fits and clamps to 255. The arguments of a rejected
// function aren't searched, so shade(red) doesn't yield red.
INSTANTIATE_TEST_SUITE_P(
    JunkAlone, FindCssColourTest,
    ::testing::Values(
        CssCase{"Empty", "", std::nullopt}, CssCase{"Blanks", " \t\n ", std::nullopt},
        CssCase{"Words", "hello world", std::nullopt},
        CssCase{"ColourWordInsideAWord", "redirect tangent bluetooth", std::nullopt},
        CssCase{"ClassName", ".tan { margin: 0 }", std::nullopt}, CssCase{"FileExtension", "notes.tan", std::nullopt},
        CssCase{"BareHexInText", "call 123 now", std::nullopt}, CssCase{"BareHexOfFiveDigits", "12345", std::nullopt},
        CssCase{"BareHexOfSevenDigits", "1e90ff0", std::nullopt}, CssCase{"HashOfFiveDigits", "#12345", std::nullopt},
        CssCase{"HashFollowedByLetters", "#abcxyz", std::nullopt}, CssCase{"HashAlone", "#", std::nullopt},
        CssCase{"HexLiteralOfFiveDigits", "0x1E90F", std::nullopt}, CssCase{"RgbTwoValues", "rgb(1, 2)", std::nullopt},
        CssCase{"RgbUnclosed", "rgb(30, 144, 255", std::nullopt},
        CssCase{"RgbMixedSeparators", "rgb(30, 144 255)", std::nullopt},
        CssCase{"RgbAngle", "rgb(30deg, 144, 255)", std::nullopt}, CssCase{"RgbWords", "rgb(a, b, c)", std::nullopt},
        CssCase{"RgbNoneInCommas", "rgb(none, 144, 255)", std::nullopt},
        CssCase{"RgbFiveValues", "rgb(1 2 3 4 5)", std::nullopt},
        CssCase{"RgbOutOfRangeExponent", "rgb(1e400, 0, 0)", std::nullopt},
        CssCase{"RgbInfinity", "rgb(inf, 0, 0)", std::nullopt},
        CssCase{"RgbDotWithoutDigits", "rgb(1., 2, 3)", std::nullopt},
        CssCase{"HslPercentHue", "hsl(50%, 100%, 50%)", std::nullopt},
        CssCase{"HslUnknownUnit", "hsl(210px, 100%, 50%)", std::nullopt},
        CssCase{"UnknownFunction", "shade(red)", std::nullopt},
        CssCase{"ColourInsideAFunctionThatIsNoColour", "rgb(rgb(1, 2, 3))", std::nullopt},
        CssCase{"NotANamedColour", "transparent", std::nullopt}),
    CaseName);

// The code is compared as text with the output of Shown, so it must have a leading # and
// upper-case digits. Writing #f0f8ff for aliceblue would fail even though the colour is the same.
struct CssNamed {
    const char* name;
    const char* code;
};

// The 148 named colours of CSS Color 4, as the CSS standard lists them.
constexpr CssNamed kCssNamedColours[] = {
    {"aliceblue", "#F0F8FF"},
    {"antiquewhite", "#FAEBD7"},
    {"aqua", "#00FFFF"},
    {"aquamarine", "#7FFFD4"},
    {"azure", "#F0FFFF"},
    {"beige", "#F5F5DC"},
    {"bisque", "#FFE4C4"},
    {"black", "#000000"},
    {"blanchedalmond", "#FFEBCD"},
    {"blue", "#0000FF"},
    {"blueviolet", "#8A2BE2"},
    {"brown", "#A52A2A"},
    {"burlywood", "#DEB887"},
    {"cadetblue", "#5F9EA0"},
    {"chartreuse", "#7FFF00"},
    {"chocolate", "#D2691E"},
    {"coral", "#FF7F50"},
    {"cornflowerblue", "#6495ED"},
    {"cornsilk", "#FFF8DC"},
    {"crimson", "#DC143C"},
    {"cyan", "#00FFFF"},
    {"darkblue", "#00008B"},
    {"darkcyan", "#008B8B"},
    {"darkgoldenrod", "#B8860B"},
    {"darkgray", "#A9A9A9"},
    {"darkgreen", "#006400"},
    {"darkgrey", "#A9A9A9"},
    {"darkkhaki", "#BDB76B"},
    {"darkmagenta", "#8B008B"},
    {"darkolivegreen", "#556B2F"},
    {"darkorange", "#FF8C00"},
    {"darkorchid", "#9932CC"},
    {"darkred", "#8B0000"},
    {"darksalmon", "#E9967A"},
    {"darkseagreen", "#8FBC8F"},
    {"darkslateblue", "#483D8B"},
    {"darkslategray", "#2F4F4F"},
    {"darkslategrey", "#2F4F4F"},
    {"darkturquoise", "#00CED1"},
    {"darkviolet", "#9400D3"},
    {"deeppink", "#FF1493"},
    {"deepskyblue", "#00BFFF"},
    {"dimgray", "#696969"},
    {"dimgrey", "#696969"},
    {"dodgerblue", "#1E90FF"},
    {"firebrick", "#B22222"},
    {"floralwhite", "#FFFAF0"},
    {"forestgreen", "#228B22"},
    {"fuchsia", "#FF00FF"},
    {"gainsboro", "#DCDCDC"},
    {"ghostwhite", "#F8F8FF"},
    {"gold", "#FFD700"},
    {"goldenrod", "#DAA520"},
    {"gray", "#808080"},
    {"green", "#008000"},
    {"greenyellow", "#ADFF2F"},
    {"grey", "#808080"},
    {"honeydew", "#F0FFF0"},
    {"hotpink", "#FF69B4"},
    {"indianred", "#CD5C5C"},
    {"indigo", "#4B0082"},
    {"ivory", "#FFFFF0"},
    {"khaki", "#F0E68C"},
    {"lavender", "#E6E6FA"},
    {"lavenderblush", "#FFF0F5"},
    {"lawngreen", "#7CFC00"},
    {"lemonchiffon", "#FFFACD"},
    {"lightblue", "#ADD8E6"},
    {"lightcoral", "#F08080"},
    {"lightcyan", "#E0FFFF"},
    {"lightgoldenrodyellow", "#FAFAD2"},
    {"lightgray", "#D3D3D3"},
    {"lightgreen", "#90EE90"},
    {"lightgrey", "#D3D3D3"},
    {"lightpink", "#FFB6C1"},
    {"lightsalmon", "#FFA07A"},
    {"lightseagreen", "#20B2AA"},
    {"lightskyblue", "#87CEFA"},
    {"lightslategray", "#778899"},
    {"lightslategrey", "#778899"},
    {"lightsteelblue", "#B0C4DE"},
    {"lightyellow", "#FFFFE0"},
    {"lime", "#00FF00"},
    {"limegreen", "#32CD32"},
    {"linen", "#FAF0E6"},
    {"magenta", "#FF00FF"},
    {"maroon", "#800000"},
    {"mediumaquamarine", "#66CDAA"},
    {"mediumblue", "#0000CD"},
    {"mediumorchid", "#BA55D3"},
    {"mediumpurple", "#9370DB"},
    {"mediumseagreen", "#3CB371"},
    {"mediumslateblue", "#7B68EE"},
    {"mediumspringgreen", "#00FA9A"},
    {"mediumturquoise", "#48D1CC"},
    {"mediumvioletred", "#C71585"},
    {"midnightblue", "#191970"},
    {"mintcream", "#F5FFFA"},
    {"mistyrose", "#FFE4E1"},
    {"moccasin", "#FFE4B5"},
    {"navajowhite", "#FFDEAD"},
    {"navy", "#000080"},
    {"oldlace", "#FDF5E6"},
    {"olive", "#808000"},
    {"olivedrab", "#6B8E23"},
    {"orange", "#FFA500"},
    {"orangered", "#FF4500"},
    {"orchid", "#DA70D6"},
    {"palegoldenrod", "#EEE8AA"},
    {"palegreen", "#98FB98"},
    {"paleturquoise", "#AFEEEE"},
    {"palevioletred", "#DB7093"},
    {"papayawhip", "#FFEFD5"},
    {"peachpuff", "#FFDAB9"},
    {"peru", "#CD853F"},
    {"pink", "#FFC0CB"},
    {"plum", "#DDA0DD"},
    {"powderblue", "#B0E0E6"},
    {"purple", "#800080"},
    {"rebeccapurple", "#663399"},
    {"red", "#FF0000"},
    {"rosybrown", "#BC8F8F"},
    {"royalblue", "#4169E1"},
    {"saddlebrown", "#8B4513"},
    {"salmon", "#FA8072"},
    {"sandybrown", "#F4A460"},
    {"seagreen", "#2E8B57"},
    {"seashell", "#FFF5EE"},
    {"sienna", "#A0522D"},
    {"silver", "#C0C0C0"},
    {"skyblue", "#87CEEB"},
    {"slateblue", "#6A5ACD"},
    {"slategray", "#708090"},
    {"slategrey", "#708090"},
    {"snow", "#FFFAFA"},
    {"springgreen", "#00FF7F"},
    {"steelblue", "#4682B4"},
    {"tan", "#D2B48C"},
    {"teal", "#008080"},
    {"thistle", "#D8BFD8"},
    {"tomato", "#FF6347"},
    {"turquoise", "#40E0D0"},
    {"violet", "#EE82EE"},
    {"wheat", "#F5DEB3"},
    {"white", "#FFFFFF"},
    {"whitesmoke", "#F5F5F5"},
    {"yellow", "#FFFF00"},
    {"yellowgreen", "#9ACD32"},
};

// Works on its own copy, so the caller's string keeps its case.
std::string Upper(std::string text) {
    for (char& c : text) {
        // std::toupper is defined only for EOF and values that fit an unsigned char, so a plain
        // char, which may be negative, has to be converted first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Runs each table row through four spellings. For tomato they are tomato, TOMATO, Tomato and
// "color: tomato;", all of which must give #FF6347.
TEST(CssNamedColoursTest, EveryNameReadsInAnyCaseAndInADeclaration) {
    std::set<std::string> names;
    for (const CssNamed& named : kCssNamedColours) {
        // insert reports false in second when the name is already in the set, so a row entered
        // twice fails here with its name.
        EXPECT_TRUE(names.insert(named.name).second) << named.name;
        const std::string name = named.name;
        std::string capitalised = name;
        capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        for (const std::string& text : {name, Upper(name), capitalised, "color: " + name + ";"}) {
            EXPECT_EQ(Shown(FindCssColour(text)), named.code) << text;
        }
    }
    // Catches a row that was lost from the table, which the loop alone would not notice.
    EXPECT_EQ(names.size(), 148u);
}

TEST(FindCssColourHostileTest, LooksOnlyAtTheStartOfAHugeText) {
    const std::string blanks(kCssColourReadLimit, ' ');
    // The blanks fill the whole read limit, so "red" starts at the first character beyond it and
    // must not be seen.
    EXPECT_EQ(FindCssColour(blanks + "red"), std::nullopt);
    // With four blanks fewer, the text is one character shorter than the limit, so "red" lies
    // wholly inside and must be found.
    EXPECT_EQ(FindCssColour(std::string(kCssColourReadLimit - 4, ' ') + "red"), PackColour(255, 0, 0));
    // Ten megabytes, which a clipboard can hold, with a colour only at the end.
    std::string huge(10 << 20, 'x');
    // Overwrites the last seven x characters with the seven of #1e90ff, so the length stays at 10
    // << 20, which is 10485760.
    huge.replace(huge.size() - 7, 7, "#1e90ff");
    EXPECT_EQ(FindCssColour(huge), std::nullopt);
}

TEST(FindCssColourHostileTest, SurvivesMalformedInput) {
    // Strings with an embedded NUL are built with an explicit length, 12 and 5 here. Without it,
    // the constructor would stop at the NUL and pass on just "rgb(" or "#ab". If you edit such a
    // literal, update its length too.
    const std::string texts[] = {
        std::string(5000, '('),
        std::string(5000, '#'),
        [] {
            // A thousand openings with no closing bracket, 4000 characters in all: input on which
            // a parser that recursed or rescanned for each bracket would work hardest.
            std::string nested;
            for (int i = 0; i < 1000; ++i) {
                nested += "rgb(";
            }
            return nested;
        }(),
        std::string("rgb(\0, 0, 0)", 12),
        std::string("#ab\0c", 5),
        "rgb(" + std::string(4000, '9') + ", 0, 0)",
        "hsl(" + std::string(4000, '1') + "e-99999, 0%, 0%)",
        "\xff\xfe\x80\x80 red",
        "rgb(-, +, .)",
        "rgb(1e, 2e+, 3e-)",
    };
    // A crash or an endless loop is what fails this part. The checks after it pin down the results
    // for three of the texts.
    for (const std::string& text : texts) {
        (void)FindCssColour(text); // must return, whatever it finds
    }
    // The NUL must end the run of digits, leaving two, which is no valid length. Skipping it would
    // wrongly give #abc.
    EXPECT_EQ(FindCssColour(std::string("#ab\0c", 5)), std::nullopt);
    // Bytes that aren't valid UTF-8 are passed over, and the search still reaches the name after
    // the blank.
    EXPECT_EQ(FindCssColour("\xff\xfe\x80\x80 red"), PackColour(255, 0, 0));
    // A number beyond what a double holds is refused, like 1e400.
    EXPECT_EQ(FindCssColour("rgb(" + std::string(4000, '9') + ", 0, 0)"), std::nullopt);
}

} // namespace
} // namespace prismel
