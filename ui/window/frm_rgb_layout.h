#pragma once

// The window's fixed layout: every control with its caption and its box, in tab order, in twips from the top left
// of the client area. The window builds itself from it; so does the benchmark's bare-toolkit copy of the window.

#include "twips.h"

#include <QRect>

#include <array>
#include <string_view>

namespace prismel {

/// The caption is this and the version: "Quenwick's Prismel 2.8".
inline constexpr std::string_view kFrmRGBCaptionName = "Quenwick's Prismel";
inline constexpr int kClientWidth = 385;
inline constexpr int kClientHeight = 214;
inline constexpr std::string_view kSampleFontFamily = "Arial";
inline constexpr double kSamplePointSize = 9.75;

struct ControlLayout {
    std::string_view name;
    std::string_view caption;
    QRect box;
};

inline constexpr std::array<ControlLayout, 22> kFrmRGBLayout = {{
    {"lblGeneral(0)", "&Red", TwipsRect(120, 360, 375, 255)},
    {"SliderR", "", TwipsRect(600, 330, 3975, 375)},
    {"lblGeneral(1)", "&Green", TwipsRect(120, 840, 495, 255)},
    {"SliderG", "", TwipsRect(600, 795, 3975, 375)},
    {"lblGeneral(2)", "&Blue", TwipsRect(120, 1320, 495, 255)},
    {"SliderB", "", TwipsRect(600, 1275, 3975, 375)},
    {"lblGeneral(3)", "&Dec", TwipsRect(4680, 120, 375, 255)},
    {"txtRed", "", TwipsRect(4680, 360, 375, 285)},
    {"txtGreen", "", TwipsRect(4680, 840, 375, 285)},
    {"txtBlue", "", TwipsRect(4680, 1320, 375, 285)},
    {"lblGeneral(4)", "&Hex", TwipsRect(5280, 120, 375, 255)},
    {"txtRedHex", "", TwipsRect(5280, 360, 375, 285)},
    {"txtGreenHex", "", TwipsRect(5280, 840, 375, 285)},
    {"txtBlueHex", "", TwipsRect(5280, 1320, 375, 285)},
    {"lblGeneral(5)", "HTML &Colour", TwipsRect(3510, 1800, 945, 195)},
    {"txtHTMLColour", "", TwipsRect(4680, 1770, 975, 285)},
    {"optForeground", "&Foreground", TwipsRect(720, 1785, 1215, 255)},
    {"optBackground", "B&ackground", TwipsRect(2040, 1785, 1215, 255)},
    {"lblMain", "The quick brown fox jumps over the very lazy dog", TwipsRect(195, 2160, 3945, 495)},
    {"cmdExit", "&Exit", TwipsRect(4320, 2235, 1335, 375)},
    {"chkOnTop", "&Keep Window On Top", TwipsRect(360, 2880, 2055, 195)},
    {"chkLowerCase", "Generate &Lower Case Colour Code", TwipsRect(2640, 2880, 2895, 195)},
}};

/// The layout of the control with that name; every name used is in the table.
constexpr const ControlLayout& LayoutOf(std::string_view name) {
    for (const ControlLayout& control : kFrmRGBLayout) {
        if (control.name == name) {
            return control;
        }
    }
    return kFrmRGBLayout.front();
}

} // namespace prismel
