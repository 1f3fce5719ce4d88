/*
 * Checks ParseNumber against a table of texts, each paired with the whole number it must give or
 * with nullopt where the text is refused. The parameterised suite turns each row into a test of
 * its own, named after the row, and calls the function with the text alone. A separate test passes
 * the decimal separator as a second argument, first as a comma and then as a two-byte character.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

struct NumberCase {
    const char* name;
    const char* text;
    // Empty for a text that must be refused, which is not the same as 0: "0", "-0" and "0.5" are
    // all read and give 0.
    std::optional<long long> value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, ReadsTheDocumentedForms) {
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().value);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. A number too large is held at a bound instead of overflowing: thirty
// digits do not fit a long long, yet "Huge" gives 1000000000000001.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    ::testing::Values(
        NumberCase{"PlainDigits", "128", 128}, NumberCase{"LeadingZeros", "007", 7}, NumberCase{"Zero", "0", 0},
        NumberCase{"BlanksAround", "  42\t", 42}, NumberCase{"Plus", "+5", 5}, NumberCase{"Minus", "-5", -5},
        NumberCase{"MinusZero", "-0", 0}, NumberCase{"Fraction", "12.4", 12}, NumberCase{"FractionOnly", ".6", 1},
        NumberCase{"TrailingSeparator", "12.", 12},
        // Halves go to the even neighbour, judged on the digits as written.
        NumberCase{"HalfDown", "12.5", 12}, NumberCase{"HalfUp", "13.5", 14}, NumberCase{"ZeroHalf", "0.5", 0},
        NumberCase{"NegativeHalf", "-2.5", -2}, NumberCase{"NegativeOddHalf", "-3.5", -4},
        NumberCase{"HalfWithTrailingZeros", "2.5000", 2}, NumberCase{"JustOverHalf", "2.5000001", 3},
        NumberCase{"JustUnderHalf", "2.4999999", 2}, NumberCase{"LongFraction", "254.99999999999999999999", 255},
        NumberCase{"Huge", "123456789012345678901234567890", 1'000'000'000'000'001LL},
        NumberCase{"HugeNegative", "-123456789012345678901234567890", -1'000'000'000'000'001LL},
        NumberCase{"Empty", "", std::nullopt}, NumberCase{"BlanksOnly", "   ", std::nullopt},
        NumberCase{"Letters", "abc", std::nullopt}, NumberCase{"DigitsThenLetter", "12a", std::nullopt},
        NumberCase{"SignOnly", "-", std::nullopt}, NumberCase{"SeparatorOnly", ".", std::nullopt},
        NumberCase{"TwoSigns", "+-1", std::nullopt}, NumberCase{"BlankAfterSign", "- 1", std::nullopt},
        NumberCase{"BlankInside", "1 2", std::nullopt}, NumberCase{"TwoSeparators", "1.2.3", std::nullopt},
        NumberCase{"Exponent", "1e2", std::nullopt}, NumberCase{"HexPrefix", "0x10", std::nullopt},
        NumberCase{"Thousands", "1,000", std::nullopt}, NumberCase{"NonAsciiDigit", "\xD9\xA1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNumberLocaleTest, ReadsFractionsWithTheLocalesSeparator) {
    EXPECT_EQ(ParseNumber("12,5", ","), 12);
    EXPECT_EQ(ParseNumber("12,6", ","), 13);
    // Once the comma is the separator a point is an unknown character, so the text is refused and
    // not cut to 12.
    EXPECT_EQ(ParseNumber("12.6", ","), std::nullopt);
    // Separators of more than one byte, such as the Arabic decimal separator.
    EXPECT_EQ(ParseNumber("3\xD9\xAB"
                          "7",
                          "\xD9\xAB"),
              4);
}

} // namespace
} // namespace prismel
