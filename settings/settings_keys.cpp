/*
 * Carries the settings between the store's texts and typed values, one table row at a time. Each
 * row's variant holds a pointer to a member of StoredSettings, and visiting it lets overload
 * resolution pick the matching Convert on the way in or Format on the way out. A conversion that
 * yields nothing leaves the default standing and prints a warning. Writing follows the save
 * places, not the table order.
 */
#include "settings_keys.h"

#include "settings_store.h"
#include "stored_text.h"

#include <QTextStream>

#include <algorithm>
#include <optional>

namespace prismel {

namespace {

// Each place must lie in range and be taken once; with as many places as keys, none is then left
// empty. If two rows both had 3, some slot in WriteSettings would stay a null pointer and be
// dereferenced there.
constexpr bool EachKeyHasItsOwnSavePlace() {
    std::array<bool, kSettingKeys.size()> taken{};
    for (const SettingKey& key : kSettingKeys) {
        if (key.saveOrder < 0 || key.saveOrder >= static_cast<int>(taken.size()) || taken.at(key.saveOrder)) {
            return false;
        }
        taken.at(key.saveOrder) = true;
    }
    return true;
}
static_assert(EachKeyHasItsOwnSavePlace());

// One converter per stored form, chosen by the type of the value.

std::optional<float> Convert(const QString& text, float*) {
    return ReadSingle(text);
}

std::optional<int> Convert(const QString& text, int*) {
    const std::optional<int> value = ReadInteger16(text);
    // The 16-bit range is wider than a check box needs, so a stored "3" or "-1" is refused here
    // and ends in the default.
    if (!value || *value < 0 || *value > 2) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> Convert(const QString& text, bool*) {
    return ReadTruthValue(text);
}

std::optional<QString> Convert(const QString& text, QString*) {
    return text;
}

QString Format(float value) {
    return FormatSingle(value);
}

QString Format(int value) {
    return QString::number(value);
}

QString Format(bool value) {
    return FormatTruthValue(value);
}

QString Format(const QString& value) {
    return value;
}

void Warn(QTextStream& warnings, const SettingsStore& store, const SettingKey& key, const QString& stored) {
    warnings << "prismel: the setting \"" << key.name << "\" in " << store.filePath() << " cannot be used (" << stored
             << "); its default is used instead\n";
    warnings.flush();
}

} // namespace

const SettingKey& KeyOf(SettingValue value) {
    // The value must be one that has a row, since the search result is dereferenced as it is.
    return *std::find_if(kSettingKeys.begin(), kSettingKeys.end(),
                         [&value](const SettingKey& key) { return key.value == value; });
}

StoredSettings ReadSettings(const SettingsStore& store, const StoredSettings& defaults, QTextStream& warnings) {
    StoredSettings values = defaults;
    for (const SettingKey& key : kSettingKeys) {
        const QString name = QString::fromLatin1(key.name);
        if (!store.contains(name)) {
            continue;
        }
        const QString stored = store.read(name, QString());
        std::visit(
            [&](auto member) {
                auto& value = values.*member;
                // The address serves only to choose the overload and is not read through. The
                // member already holds its default, so a failed conversion has nothing to undo.
                if (auto converted = Convert(stored, &value)) {
                    value = *std::move(converted);
                } else {
                    Warn(warnings, store, key, stored);
                }
            },
            key.value);
    }
    return values;
}

QString StoredTextOf(const SettingKey& key, const StoredSettings& values) {
    return std::visit([&](auto member) { return Format(values.*member); }, key.value);
}

void WriteSettings(SettingsStore& store, const StoredSettings& values) {
    std::array<const SettingKey*, kSettingKeys.size()> inSaveOrder{};
    for (const SettingKey& key : kSettingKeys) {
        inSaveOrder.at(static_cast<std::size_t>(key.saveOrder)) = &key;
    }
    for (const SettingKey* key : inSaveOrder) {
        store.save(QString::fromLatin1(key->name), StoredTextOf(*key, values));
    }
}

} // namespace prismel
