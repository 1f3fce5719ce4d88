#pragma once

// How legible one colour is on another, by the WCAG 2 contrast ratio: (L1 + 0.05) / (L2 + 0.05) of the two
// relative luminances, lighter over darker, from 1:1 (the same colour) to 21:1 (black on white).

#include "colour_text.h"

#include <string>

namespace prismel {

/// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double RelativeLuminance(PackedColour colour);

double ContrastRatio(PackedColour text, PackedColour background);

/// What the ratio passes: AA needs 4.5:1 for normal text and 3:1 for large text, AAA 7:1 and 4.5:1.
enum class ContrastGrade {
    Fails,       // under 3:1
    AALargeOnly, // 3:1 to 4.5:1: AA for large text only
    AA,          // 4.5:1 to 7:1: AA for all text, AAA for large text
    AAA,         // 7:1 and more
};
ContrastGrade GradeOf(double ratio);

/// The ratio as people read it, "3.2:1", cut (never rounded up) to one decimal so that a failing ratio never looks
/// like a passing one.
std::string FormatContrastRatio(double ratio);

/// "AAA", "AA, and AAA for large text", "AA for large text only" or "fails AA".
std::string DescribeGrade(ContrastGrade grade);

} // namespace prismel
