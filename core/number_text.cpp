/*
 * Reads a decimal text in one pass from left to right: blanks trimmed, sign taken, whole digits
 * gathered, then the fraction reduced to the two facts that decide the rounding. No floating point
 * is involved, so the digits as written decide.
 */
#include "number_text.h"

#include "ascii_text.h"

namespace prismel {

namespace {

constexpr long long kHeldMagnitude = 1'000'000'000'000'000LL + 1;

} // namespace

std::optional<long long> ParseNumber(std::string_view text, std::string_view decimalSeparator) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    std::string_view number = text.substr(begin, end - begin);

    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }

    long long whole = 0;
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; i < number.size() && IsDecimalDigit(number[i]); ++i, ++digits) {
        // The test comes before the multiplication, so whole is at most 10^15 there and the result
        // at most 10^16 + 9, which long long holds.
        whole = whole >= kHeldMagnitude ? kHeldMagnitude : whole * 10 + (number[i] - '0');
    }
    whole = whole > kHeldMagnitude ? kHeldMagnitude : whole;

    // The fraction only matters for rounding: its first digit against 5, then whether anything follows.
    int firstFractionDigit = -1;
    bool restNonZero = false;
    if (i < number.size()) {
        if (decimalSeparator.empty() || number.substr(i, decimalSeparator.size()) != decimalSeparator) {
            return std::nullopt;
        }
        i += decimalSeparator.size();
        for (; i < number.size() && IsDecimalDigit(number[i]); ++i, ++digits) {
            const int digit = number[i] - '0';
            if (firstFractionDigit < 0) {
                firstFractionDigit = digit;
            } else if (digit != 0) {
                restNonZero = true;
            }
        }
        if (i < number.size()) {
            return std::nullopt;
        }
    }
    // Digits on both sides of the separator count, so ".5" passes while "." and a lone sign do
    // not.
    if (digits == 0) {
        return std::nullopt;
    }

    // Rounding works on the magnitude and the sign comes last: -1.5 gives -2, and so does -2.5.
    const bool roundUp = firstFractionDigit > 5 || (firstFractionDigit == 5 && (restNonZero || (whole % 2) == 1));
    if (roundUp && whole < kHeldMagnitude) {
        ++whole;
    }
    return negative ? -whole : whole;
}

} // namespace prismel
