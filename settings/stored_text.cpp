/*
 * Turns stored texts into numbers and truth values and back, also when they were written under
 * another locale. Reading first brings digits, signs and exponents to their ASCII forms, then
 * tries the locale's own decimal separator and after it the other of point and comma; the first
 * that parses decides. FormatSingle writes with that same own separator, so ReadSingle takes its
 * finite numbers at the first try under the same locale. Text that fits no form gives an empty
 * optional.
 */
#include "stored_text.h"

#include "core/number_text.h"

#include <cmath>
#include <string>
#include <limits>

namespace prismel {

namespace {

/// The locale's own separator first, then the other common one. A separator of the locale's own script (the Arabic
/// U+066B) is read as "." once the text is plain.
QString OwnSeparator(const QLocale& locale) {
    const QString own = locale.decimalPoint();
    return own == QLatin1String(",") ? own : QStringLiteral(".");
}

QStringList Separators(const QLocale& locale) {
    const QString own = OwnSeparator(locale);
    const QString other = own == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    return {own, other};
}

// Invisible direction controls and the byte order mark; left in, they would keep a number such as
// "-5" from parsing.
bool IsDirectionMark(char16_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0xFEFF;
}

} // namespace

QString PlainNumberText(const QString& text, const QLocale& locale) {
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (IsDirectionMark(u)) {
            continue;
        }
        if (u >= 0x80 && c.category() == QChar::Number_DecimalDigit) {
            plain += QLatin1Char(static_cast<char>('0' + c.digitValue()));
        } else if (u == 0x2212 || u == 0x2012 || u == 0x2013 || u == 0xFE63 || u == 0xFF0D) {
            plain += QLatin1Char('-');
        } else if (u == 0xFE62 || u == 0xFF0B) {
            plain += QLatin1Char('+');
        } else if (u == 0x066B) {
            plain += QLatin1Char('.');
        } else {
            plain += c;
        }
    }
    // Exponents as some locales write them: "اس" in Arabic, "×10^" in Persian and Pashto.
    const QString own = locale.exponential();
    for (const QString& form : {own, QStringLiteral("\u00d710^"), QStringLiteral("\u0627\u0633")}) {
        // Digits are already plain here, so an exponent written with Persian digits matches the
        // "×10^" form: "2×10^3" becomes "2e3". One-character exponents such as "E" are left as
        // they are.
        if (form.size() > 1) {
            plain.replace(form, QStringLiteral("e"));
        }
    }
    return plain;
}

QString FormatSingle(float value, const QLocale& locale) {
    // Seven significant digits drop the noise of widening to double: 0.1f gives "0.1", not
    // "0.1000000015".
    QString text = QLocale::c().toString(static_cast<double>(value), 'g', 7);
    text.replace(QLatin1Char('.'), OwnSeparator(locale));
    return text;
}

std::optional<float> ReadSingle(const QString& text, const QLocale& locale) {
    const QString trimmed = PlainNumberText(text, locale).trimmed();
    for (const QString& separator : Separators(locale)) {
        // Read with the C locale after putting its point in place of the separator in use.
        QString plain = trimmed;
        if (separator != QLatin1String(".")) {
            // A text with a point is not tried with a decimal comma, so "1.5" under a comma locale
            // waits for the second round and reads as 1.5.
            if (plain.contains(QLatin1Char('.'))) {
                continue;
            }
            plain.replace(separator, QStringLiteral("."));
        }
        bool ok = false;
        QLocale c = QLocale::c();
        // Otherwise the C locale would take the comma in "1,234" for grouping and return 1234,
        // before the comma round could read it as 1.234.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        const double value = c.toDouble(plain, &ok);
        // "1e39" is finite as a double but too large for a float, so it is refused before the
        // cast.
        if (ok && std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(value);
        }
    }
    return std::nullopt;
}

std::optional<int> ReadInteger16(const QString& text, const QLocale& locale) {
    const std::string plain = PlainNumberText(text, locale).toStdString();
    for (const QString& separator : Separators(locale)) {
        const std::optional<long long> value = ParseNumber(plain, separator.toStdString());
        if (value) {
            if (*value < std::numeric_limits<std::int16_t>::min() ||
                *value > std::numeric_limits<std::int16_t>::max()) {
                // A number that parses but does not fit, such as 40000, ends the search; the other
                // separator is not tried.
                return std::nullopt;
            }
            return static_cast<int>(*value);
        }
    }
    return std::nullopt;
}

QString FormatTruthValue(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> ReadTruthValue(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    if (const std::optional<float> number = ReadSingle(trimmed, locale)) {
        // Any nonzero number counts as true, so "-1" and "1" both do.
        return *number != 0.0f;
    }
    return std::nullopt;
}

} // namespace prismel
