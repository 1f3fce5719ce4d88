#include "contrast.h"

#include <cmath>
#include <cstdlib>

namespace prismel {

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

long ShownContrastHundredths(double ratio) {
    // Cut, with a margin for ratios such as 4.5 that binary arithmetic holds as 4.4999999.
    return static_cast<long>(std::floor(ratio * 100.0 + 1e-7));
}

std::string FormatContrastRatio(double ratio) {
    const long hundredths = ShownContrastHundredths(ratio);
    const long fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") + std::to_string(fraction) + ":1";
}

std::string DescribeGrade(ContrastGrade grade) {
    switch (grade) {
    case ContrastGrade::AAA: return "AAA";
    case ContrastGrade::AA: return "AA; AAA for large text";
    case ContrastGrade::AALargeOnly: return "AA for large text only";
    case ContrastGrade::Fails: return "fails AA";
    }
    return {};
}

std::string FormatLc(double lc) {
    // Written by hand rather than by printf, whose decimal point follows the locale.
    const long tenths = std::lround(lc * 10.0);
    const long whole = std::labs(tenths);
    return std::string("Lc ") + (tenths < 0 ? "-" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

} // namespace prismel
