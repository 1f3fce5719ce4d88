#pragma once

// The general text-to-number conversion: what a decimal field's text means when it is written to a slider, and the
// number behind HexOfDecimalText.
//
// Accepted, and nothing else:
//   - blanks and tabs before and after the number;
//   - an optional sign, "+" or "-", directly before the digits;
//   - decimal digits with an optional fraction after the locale's decimal separator ("12", "12.5", ".5", "12.");
//     at least one digit in all.
// Refused: the empty text, a text of blanks only, letters, a second sign or separator, thousands separators,
// exponents and radix prefixes. The number is rounded to a whole number with halves going to the even neighbour,
// exactly, on the digits as written (2.5 -> 2, 3.5 -> 4, 2.5000001 -> 3).

#include <optional>
#include <string_view>

namespace prismel {

/// The rounded value of a number text, or nothing when the text holds no number. Magnitudes beyond 10^15 are held
/// at 10^15 + 1 with their sign, which every caller refuses as out of range.
std::optional<long long> ParseNumber(std::string_view text, std::string_view decimalSeparator = ".");

} // namespace prismel
