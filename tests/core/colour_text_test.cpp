/*
 * Pins how channel numbers, hex pairs and whole colour codes turn into one another as text. Most
 * tests walk a table of inputs and expected outputs, so a new rule usually means one more row.
 * Single values are covered first, then composing and splitting a code, then changing its letter
 * case, and last the packing of three channels into one integer. Text is UTF-8, written as byte
 * escapes where it leaves ASCII, while lengths are counted in UTF-16 units. The case conversion
 * gets the most attention, because other code relies on it to settle after one pass and to keep a
 * text's length.
 */
#include "core/colour_text.h"

#include "core/utf16_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <tuple>

namespace prismel {
namespace {

TEST(FormatDecimalTest, WritesPlainBaseTen) {
    const std::pair<long long, const char*> cases[] = {{0, "0"}, {7, "7"}, {128, "128"}, {255, "255"}, {-5, "-5"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatDecimal(value), text) << value;
    }
}

// A negative number is written as its 32-bit two's complement pattern, so -1 gives eight Fs, not a
// minus sign as FormatDecimal would give. No zero is put in front: 10 gives "A", and bringing it
// to two digits is left to ComposeColourCode.
TEST(FormatHexTest, UpperCaseUnpadded) {
    const std::pair<int, const char*> cases[] = {{0, "0"},    {10, "A"},   {15, "F"},    {16, "10"},      {128, "80"},
                                                 {171, "AB"}, {255, "FF"}, {300, "12C"}, {-1, "FFFFFFFF"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatHex(value), text) << value;
    }
}

struct HexCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be shown as raw bytes instead of by its name.
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.name;
}

class HexToValueTest : public ::testing::TestWithParam<HexCase> {};

// Reading cannot fail: it stops at the first character it does not accept and returns what it has,
// or 0 when there was no digit. Blanks, tabs and line feeds are skipped even between digits, so "1
// 2" reads as 0x12, which is 18, but a carriage return stops it. Only the low 32 bits are kept, so
// FFFFFFFF comes back as -1 and the leading 1 of nine digits drops out.
TEST_P(HexToValueTest, ReadsByTheNumericPrefixRule) {
    EXPECT_EQ(HexToValue(GetParam().text), GetParam().value);
}

// The lambda turns each row's name into part of the test name, so names must be unique within the
// list and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, HexToValueTest,
                         ::testing::Values(HexCase{"UpperFF", "FF", 255}, HexCase{"LowerFF", "ff", 255},
                                           HexCase{"Mixed", "aB", 171}, HexCase{"OneDigit", "F", 15},
                                           HexCase{"LeadingZero", "0A", 10}, HexCase{"BlankBefore", " F", 15},
                                           HexCase{"BlankAfter", "F ", 15}, HexCase{"BlankInside", "1 2", 18},
                                           HexCase{"TabAndLineFeed", "\t1\n2", 18}, HexCase{"StopsAtNonDigit", "1G", 1},
                                           HexCase{"NoDigitG", "G", 0}, HexCase{"Empty", "", 0},
                                           HexCase{"MinusOne", "-1", 0}, HexCase{"CarriageReturnStops", "\r1", 0},
                                           HexCase{"NonAscii", "\xC3\xA9", 0}, HexCase{"EightDigits", "FFFFFFFF", -1},
                                           HexCase{"NineDigitsKeepLow32Bits", "123456789", 0x23456789}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HexOfDecimalTextTest, ConvertsNumbersAndRefusesTheRest) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {{"128", "80"},
                                                                        {"12.5", "C"},
                                                                        {"13.5", "E"},
                                                                        {"255", "FF"},
                                                                        {"0", "0"},
                                                                        {" 10 ", "A"},
                                                                        {"300", "12C"},
                                                                        {"-0.4", "0"},
                                                                        {"", std::nullopt},
                                                                        {"abc", std::nullopt},
                                                                        {" ", std::nullopt},
                                                                        {"1e3", std::nullopt},
                                                                        {"99999999999", std::nullopt}};
    for (const auto& [text, hex] : cases) {
        EXPECT_EQ(HexOfDecimalText(text), hex) << '"' << text << '"';
    }
}

// The separator replaces the point, it is not added to it: once a comma is given, "12.5" is no
// longer a number.
TEST(HexOfDecimalTextTest, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(HexOfDecimalText("12,5", ","), "C");
    EXPECT_EQ(HexOfDecimalText("12.5", ","), std::nullopt);
}

// The padding matters because 5, 5, 5 would otherwise come out as "#555", which CSS reads as
// #555555.
TEST(ComposeColourCodeTest, PadsEachChannelToAPair) {
    const std::tuple<int, int, int, const char*> cases[] = {{0, 128, 255, "#0080FF"},
                                                            {255, 255, 255, "#FFFFFF"},
                                                            {10, 0, 171, "#0A00AB"},
                                                            {0, 0, 0, "#000000"},
                                                            {5, 5, 5, "#050505"}};
    for (const auto& [r, g, b, code] : cases) {
        EXPECT_EQ(ComposeColourCode(r, g, b), code);
    }
}

// What follows the hash is upper-cased, filled with zeros on the right up to six places and cut
// into pairs; anything after the sixth place is dropped. "#1" thus becomes 100000 and gives 10,
// 00, 00, not 01. Nothing checks for hex digits, so "GG" passes through as a pair.
TEST(SplitColourCodeTest, FillsOutAndTakesThreePairs) {
    using Pairs = std::array<std::string, 3>;
    // The literal in the last row is split before "ab" because a hex escape takes in as many hex
    // digits as follow it, and would swallow both letters.
    const std::pair<const char*, Pairs> cases[] = {
        {"#abcdef", {"AB", "CD", "EF"}},
        {"#12", {"12", "00", "00"}},
        {"#", {"00", "00", "00"}},
        {"#1", {"10", "00", "00"}},
        {"#abcdef12", {"AB", "CD", "EF"}},
        {"#GGhh0z", {"GG", "HH", "0Z"}},
        // A character beyond the Basic Multilingual Plane fills two places, as it does in the text field.
        {"#\xF0\x9F\x98\x80"
         "ab",
         {"\xF0\x9F\x98\x80", "AB", "00"}}};
    for (const auto& [code, pairs] : cases) {
        EXPECT_EQ(SplitColourCode(code), pairs) << code;
    }
}

struct CaseCase {
    const char* name;
    std::string text;
    bool lowerCase;
    std::string converted;
};

void PrintTo(const CaseCase& c, std::ostream* os) {
    *os << c.name;
}

class ApplyCodeCaseTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(ApplyCodeCaseTest, ConvertsTheWholeText) {
    EXPECT_EQ(ApplyCodeCase(GetParam().text, GetParam().lowerCase), GetParam().converted);
}

// Bytes that are not valid UTF-8 pass through unchanged without stopping the conversion: in
// StrayBytesStay the letters on both sides of the bad bytes still become A and Z. ED A0 80 is
// there because it would decode to a surrogate, which UTF-8 does not allow.
INSTANTIATE_TEST_SUITE_P(
    Texts, ApplyCodeCaseTest,
    ::testing::Values(CaseCase{"Lower", "#AbCdEf", true, "#abcdef"}, CaseCase{"Upper", "#AbCdEf", false, "#ABCDEF"},
                      CaseCase{"WithoutHash", "1a2b3c", false, "1A2B3C"},
                      CaseCase{"DigitsStay", "#0123456789", true, "#0123456789"}, CaseCase{"Empty", "", true, ""},
                      // Beyond ASCII: every letter that has a simple mapping changes.
                      CaseCase{"EAcuteUpper", "\xC3\xA9\xC3\xA9", false, "\xC3\x89\xC3\x89"},
                      CaseCase{"EAcuteLower", "\xC3\x89", true, "\xC3\xA9"},
                      CaseCase{"GreekUpper", "#\xCE\xB1\xCF\x89", false, "#\xCE\x91\xCE\xA9"},
                      // Deseret, beyond the Basic Multilingual Plane: U+10428 and U+10400.
                      CaseCase{"DeseretUpper", "\xF0\x90\x90\xA8x", false, "\xF0\x90\x90\x80X"},
                      CaseCase{"DeseretLower", "#\xF0\x90\x90\x80", true, "#\xF0\x90\x90\xA8"},
                      // The same in every language: dotless and dotted I keep to the simple mapping, and "i" to "I".
                      CaseCase{"DotlessIUpper", "\xC4\xB1", false, "I"},
                      CaseCase{"DottedCapitalILower", "\xC4\xB0", true, "i"},
                      CaseCase{"SmallIUpper", "#ii", false, "#II"},
                      // Simple mapping: one character for one, so sharp s has no upper case of its own.
                      CaseCase{"SharpSStays", "#\xC3\x9F", false, "#\xC3\x9F"},
                      CaseCase{"EmojiStays", "#\xF0\x9F\x98\x80", false, "#\xF0\x9F\x98\x80"},
                      CaseCase{"StrayBytesStay", "a\xFF\xED\xA0\x80z", false, "A\xFF\xED\xA0\x80Z"},
                      CaseCase{"CutCharacterStays", "a\xC3", false, "A\xC3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Turkish rules pair "i" with a dotted capital and "I" with a dotless small letter, so a
// conversion that asked the locale would give different codes here.
TEST(ApplyCodeCaseTest, SameUnderATurkishLocale) {
    // Copied into a string because the returned pointer refers to storage that a later setlocale
    // call may overwrite.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "the tr_TR.UTF-8 locale is not installed";
    const std::locale previous = std::locale::global(std::locale("tr_TR.UTF-8"));
    // EXPECT, not ASSERT, so that a failure still reaches the lines that put the locales back for
    // the tests that follow.
    EXPECT_EQ(ApplyCodeCase("#ii", false), "#II");
    EXPECT_EQ(ApplyCodeCase("#II", true), "#ii");
    // Setting a named C++ locale also sets the C one, so the C locale is restored after it and has
    // the last word.
    std::locale::global(previous);
    std::setlocale(LC_ALL, before.c_str());
}

// The network comes to rest only because converting a converted code changes nothing, and a code stays within its
// field only because a conversion keeps its length in the fields' units: both hold for every character.
TEST(ApplyCodeCaseTest, EveryCharacterKeepsItsUnitsAndConvertsOnce) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string text;
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            // The code point's bits are spread over the bytes, six in each trailing one: U+00E9
            // gives C0 | 3 = C3 and 80 | 29 = A9.
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        for (const bool lowerCase : {false, true}) {
            const std::string once = ApplyCodeCase(text, lowerCase);
            // Units are compared, not bytes, because the byte count may change: dotless i takes
            // two bytes and its capital "I" one, yet both are one UTF-16 unit. ASSERT ends the
            // test at the first bad character instead of reporting thousands.
            ASSERT_EQ(Utf16Length(once), Utf16Length(text)) << "U+" << std::hex << static_cast<unsigned>(c);
            ASSERT_EQ(ApplyCodeCase(once, lowerCase), once) << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

// Written as hex, the packed value reads blue, green, red, the reverse of a colour code, so the
// two must not be mixed up.
TEST(PackColourTest, RedInTheLowestByte) {
    EXPECT_EQ(PackColour(255, 0, 0), 255u);
    EXPECT_EQ(PackColour(0, 255, 0), 255u * 256);
    EXPECT_EQ(PackColour(0, 0, 255), 255u * 65536);
    EXPECT_EQ(PackColour(128, 255, 255), 128u + 255u * 256 + 255u * 65536);
}

} // namespace
} // namespace prismel
