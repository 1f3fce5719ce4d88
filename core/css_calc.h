#pragma once

// calc() inside colour functions: numbers, percentages and angles, the channel keywords of a relative colour
// ("calc(b / 2)"), the constants e, pi, infinity and NaN, + - * / and parentheses, nested calc() included. Types
// follow CSS: only like types add, a product needs a plain number on one side, a quotient a plain number below.

#include "css_tokens.h"

#include <optional>
#include <span>
#include <string_view>

namespace prismel {

enum class CalcType : unsigned char { Number, Percentage, Angle };

struct CalcValue {
    double value = 0; // an angle in degrees, a percentage as written (50 for 50%)
    CalcType type = CalcType::Number;
};

/// A name that stands for a number in calc(), such as "r" for the red channel of the colour a relative colour
/// starts from.
struct CalcKeyword {
    std::string_view name;
    double value;
};

/// Degrees in an angle of that unit ("deg", "grad", "rad", "turn", any letter case); nothing for another unit.
std::optional<double> DegreesPerUnit(std::string_view unit);

/// Reads what follows "calc(" up to and with its ")". Nothing when it does not read as one value of a known type
/// or nests deeper than `depthLeft` allows. A NaN result is 0, as CSS has it.
std::optional<CalcValue> ReadCalc(CssTokenizer& tokens, std::span<const CalcKeyword> keywords, int depthLeft);

} // namespace prismel
