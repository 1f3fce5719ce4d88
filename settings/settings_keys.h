#pragma once

// The ten settings: one table that says, for each key, what it carries, how it is stored and what it is when the
// file does not hold it. Start-up reads the table into StoredSettings and shut-down writes StoredSettings back
// through it; the converter for each stored form is chosen by the type of the value it carries.
//
//   INI file --SettingsStore--> texts --ReadSettings (convert, or default with a warning)--> StoredSettings
//   StoredSettings --WriteSettings (format)--> texts --SettingsStore::commit--> INI file
//
// The values live under the application "Quenwick", section "Prismel".

#include <QString>

#include <array>
#include <variant>

class QTextStream;

namespace prismel {

class SettingsStore;

inline constexpr const char* kSettingsApplication = "Quenwick";
inline constexpr const char* kSettingsSection = "Prismel";

/// The ten values in their converted forms. The member initialisers are the defaults for a key the file does not
/// hold; the position's default, the centred window, is known only once the window exists, so the caller fills it.
struct StoredSettings {
    float top = 0;  // twips
    float left = 0; // twips
    int onTop = 0;  // 0, 1 or 2 (the grey state)
    int lowerCase = 0;
    bool foreground = false;
    bool background = true;
    QString red = QStringLiteral("255");
    QString green = QStringLiteral("255");
    QString blue = QStringLiteral("255");
    QString otherColour = QStringLiteral("#000000");
};

/// Which value a key carries. Its type picks the stored form: float a single-precision number of twips as decimal
/// text; int a check box value 0, 1 or 2 as decimal text; bool "True" or "False"; QString the text exactly.
using SettingValue =
    std::variant<float StoredSettings::*, int StoredSettings::*, bool StoredSettings::*, QString StoredSettings::*>;

struct SettingKey {
    const char* name;
    SettingValue value;
    /// Where shut-down saves the key, counted from 0.
    int saveOrder;
};

/// In the order start-up reads them.
inline constexpr std::array<SettingKey, 10> kSettingKeys = {{
    {"Top", &StoredSettings::top, 8},
    {"Left", &StoredSettings::left, 9},
    {"OnTop", &StoredSettings::onTop, 6},
    {"LowerCase", &StoredSettings::lowerCase, 7},
    {"Foreground", &StoredSettings::foreground, 3},
    {"Background", &StoredSettings::background, 4},
    {"Red", &StoredSettings::red, 0},
    {"Green", &StoredSettings::green, 1},
    {"Blue", &StoredSettings::blue, 2},
    {"OtherColour", &StoredSettings::otherColour, 5},
}};

/// The row of the table that carries the value.
const SettingKey& KeyOf(SettingValue value);

/// Every key from the store; a key the file does not hold takes its value from defaults, and so does a stored text
/// that does not convert, with a one-line warning naming the key and the file.
StoredSettings ReadSettings(const SettingsStore& store, const StoredSettings& defaults, QTextStream& warnings);

/// Saves every key into the store in the shut-down order; SettingsStore::commit() then writes them.
void WriteSettings(SettingsStore& store, const StoredSettings& values);

/// The text a key is stored as.
QString StoredTextOf(const SettingKey& key, const StoredSettings& values);

} // namespace prismel
