#pragma once

// The stored text forms of the settings and their conversions. Numbers are written with ASCII digits, an ASCII minus
// and the locale's decimal separator when that is "." or "," (else "."), and read with it; a number written under a
// locale with the other common separator is read too, and so is one that an earlier build wrote in a locale's own
// digits, signs, separator and direction marks (Arabic-Indic digits, U+2212, U+066B, U+200E), so that a change of
// locale never makes a stored value unreadable.

#include <QLocale>
#include <QString>

#include <optional>

namespace prismel {

/// A single-precision number as decimal text, with up to seven significant digits, ASCII digits and no group
/// separators.
QString FormatSingle(float value, const QLocale& locale = QLocale());
/// Blanks around the number are allowed; infinities and non-numbers are refused.
std::optional<float> ReadSingle(const QString& text, const QLocale& locale = QLocale());

/// A whole number in the 16-bit range; a fraction is rounded, halves to the even neighbour.
std::optional<int> ReadInteger16(const QString& text, const QLocale& locale = QLocale());

/// The text with every decimal digit in ASCII, the minus and plus signs and the exponent in ASCII and the direction
/// marks left out: the form that the readers below take.
QString PlainNumberText(const QString& text, const QLocale& locale = QLocale());

/// "True" or "False".
QString FormatTruthValue(bool value);
/// "True" and "False" in any letter case, or a number, 0 being false.
std::optional<bool> ReadTruthValue(const QString& text, const QLocale& locale = QLocale());

} // namespace prismel
