#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace prismel {

namespace {

double Linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(PackedColour colour) {
    return 0.2126 * Linear(colour & 0xFF) + 0.7152 * Linear((colour >> 8) & 0xFF) +
           0.0722 * Linear((colour >> 16) & 0xFF);
}

double ContrastRatio(PackedColour text, PackedColour background) {
    const double a = RelativeLuminance(text);
    const double b = RelativeLuminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ContrastGrade GradeOf(double ratio) {
    if (ratio >= 7.0) {
        return ContrastGrade::AAA;
    }
    if (ratio >= 4.5) {
        return ContrastGrade::AA;
    }
    if (ratio >= 3.0) {
        return ContrastGrade::AALargeOnly;
    }
    return ContrastGrade::Fails;
}

std::string FormatContrastRatio(double ratio) {
    // Cut, with a margin for ratios such as 4.5 that binary arithmetic holds as 4.4999999.
    const long tenths = static_cast<long>(std::floor(ratio * 10.0 + 1e-9));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ":1";
}

std::string DescribeGrade(ContrastGrade grade) {
    switch (grade) {
    case ContrastGrade::AAA: return "AAA";
    case ContrastGrade::AA: return "AA, and AAA for large text";
    case ContrastGrade::AALargeOnly: return "AA for large text only";
    case ContrastGrade::Fails: return "fails AA";
    }
    return {};
}

} // namespace prismel
