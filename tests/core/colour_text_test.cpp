#include "core/colour_text.h"

#include <gtest/gtest.h>

#include <tuple>

namespace prismel {
namespace {

TEST(FormatDecimalTest, WritesPlainBaseTen) {
    const std::pair<long long, const char*> cases[] = {{0, "0"}, {7, "7"}, {128, "128"}, {255, "255"}, {-5, "-5"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatDecimal(value), text) << value;
    }
}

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

void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.name;
}

class HexToValueTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToValueTest, ReadsByTheNumericPrefixRule) {
    EXPECT_EQ(HexToValue(GetParam().text), GetParam().value);
}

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

TEST(HexOfDecimalTextTest, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(HexOfDecimalText("12,5", ","), "C");
    EXPECT_EQ(HexOfDecimalText("12.5", ","), std::nullopt);
}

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

TEST(SplitColourCodeTest, FillsOutAndTakesThreePairs) {
    using Pairs = std::array<std::string, 3>;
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

TEST(ApplyCodeCaseTest, ChangesOnlyLetters) {
    EXPECT_EQ(ApplyCodeCase("#AbCdEf", true), "#abcdef");
    EXPECT_EQ(ApplyCodeCase("#AbCdEf", false), "#ABCDEF");
    EXPECT_EQ(ApplyCodeCase("1a2b3c", false), "1A2B3C");
    EXPECT_EQ(ApplyCodeCase("#0123456789", true), "#0123456789");
    EXPECT_EQ(ApplyCodeCase("", true), "");
}

TEST(PackColourTest, RedInTheLowestByte) {
    EXPECT_EQ(PackColour(255, 0, 0), 255u);
    EXPECT_EQ(PackColour(0, 255, 0), 255u * 256);
    EXPECT_EQ(PackColour(0, 0, 255), 255u * 65536);
    EXPECT_EQ(PackColour(128, 255, 255), 128u + 255u * 256 + 255u * 65536);
}

} // namespace
} // namespace prismel
