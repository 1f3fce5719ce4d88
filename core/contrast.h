#pragma once

// How legible one colour is on another, as people read it: the WCAG 2 ratio with the grades it passes, and the APCA
// lightness contrast. The figures themselves come from colour_science.h.

#include "colour_science.h"

#include <string>

namespace prismel {

/// What the ratio passes: AA needs 4.5:1 for normal text and 3:1 for large text, AAA 7:1 and 4.5:1.
enum class ContrastGrade {
    Fails,       // under 3:1
    AALargeOnly, // 3:1 to 4.5:1: AA for large text only
    AA,          // 4.5:1 to 7:1: AA for all text, AAA for large text
    AAA,         // 7:1 and more
};
ContrastGrade GradeOf(double ratio);

/// The ratio in the hundredths people read, cut (never rounded up): 447 for 4.478:1.
long ShownContrastHundredths(double ratio);

/// The ratio as people read it, "4.48:1", cut (never rounded up) to two decimals, so that a failing ratio never
/// looks like a passing one.
std::string FormatContrastRatio(double ratio);

/// "AAA", "AA; AAA for large text", "AA for large text only" or "fails AA".
std::string DescribeGrade(ContrastGrade grade);

/// An APCA Lc figure, signed, with one decimal: "Lc 106.0", "Lc -107.9", "Lc 0.0".
std::string FormatLc(double lc);

} // namespace prismel
