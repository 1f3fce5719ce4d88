#pragma once

// The ten settings, in the order start-up reads them, with their stored forms and defaults. They live under the
// application "Quenwick", section "Prismel".

#include <array>

namespace prismel {

inline constexpr const char* kSettingsApplication = "Quenwick";
inline constexpr const char* kSettingsSection = "Prismel";

enum class StoredForm {
    Twips,      // a single-precision number of twips, as decimal text
    CheckValue, // 0, 1 or 2, as decimal text
    TruthValue, // "True" or "False"
    Text,       // the text exactly as the field or value holds it
};

struct SettingKey {
    const char* name;
    StoredForm form;
    /// The text read when the key is absent; none for the position, whose default centres the window.
    const char* defaultText;
};

inline constexpr SettingKey kTop{"Top", StoredForm::Twips, nullptr};
inline constexpr SettingKey kLeft{"Left", StoredForm::Twips, nullptr};
inline constexpr SettingKey kOnTop{"OnTop", StoredForm::CheckValue, "0"};
inline constexpr SettingKey kLowerCase{"LowerCase", StoredForm::CheckValue, "0"};
inline constexpr SettingKey kForeground{"Foreground", StoredForm::TruthValue, "False"};
inline constexpr SettingKey kBackground{"Background", StoredForm::TruthValue, "True"};
inline constexpr SettingKey kRed{"Red", StoredForm::Text, "255"};
inline constexpr SettingKey kGreen{"Green", StoredForm::Text, "255"};
inline constexpr SettingKey kBlue{"Blue", StoredForm::Text, "255"};
inline constexpr SettingKey kOtherColour{"OtherColour", StoredForm::Text, "#000000"};

inline constexpr std::array<SettingKey, 10> kSettingKeys = {kTop,        kLeft, kOnTop, kLowerCase, kForeground,
                                                            kBackground, kRed,  kGreen, kBlue,      kOtherColour};

} // namespace prismel
