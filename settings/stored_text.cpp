#include "stored_text.h"

#include "core/number_text.h"

#include <cmath>
#include <limits>

namespace prismel {

namespace {

/// The locale's own separator first, then the other common one.
QStringList Separators(const QLocale& locale) {
    const QString own = locale.decimalPoint();
    const QString other = own == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    return {own, other};
}

} // namespace

QString FormatSingle(float value, const QLocale& locale) {
    QLocale writer = locale;
    writer.setNumberOptions(QLocale::OmitGroupSeparator);
    return writer.toString(static_cast<double>(value), 'g', 7);
}

std::optional<float> ReadSingle(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    for (const QString& separator : Separators(locale)) {
        // Read with the C locale after putting its point in place of the separator in use.
        QString plain = trimmed;
        if (separator != QLatin1String(".")) {
            if (plain.contains(QLatin1Char('.'))) {
                continue;
            }
            plain.replace(separator, QStringLiteral("."));
        }
        bool ok = false;
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        const double value = c.toDouble(plain, &ok);
        if (ok && std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(value);
        }
    }
    return std::nullopt;
}

std::optional<int> ReadInteger16(const QString& text, const QLocale& locale) {
    for (const QString& separator : Separators(locale)) {
        const std::optional<long long> value = ParseNumber(text.toStdString(), separator.toStdString());
        if (value) {
            if (*value < std::numeric_limits<std::int16_t>::min() ||
                *value > std::numeric_limits<std::int16_t>::max()) {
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
        return *number != 0.0f;
    }
    return std::nullopt;
}

} // namespace prismel
