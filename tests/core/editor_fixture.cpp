/*
 * Gives the editor tests a way to read the editor's fields as text, to record its changes and to
 * judge its resting state. RecordingObserver reads a field back through FieldValue at the moment
 * of the notification, so its trace holds the values passed through on the way as well as the last
 * ones. EndStateHolds takes the three sliders as the truth, works out the code, packed colour and
 * hexadecimal values from them with its own arithmetic, and gathers the disagreements into one
 * failure message.
 */
#include "editor_fixture.h"

#include <sstream>
#include <string_view>

namespace prismel::testing {

namespace {

// The test is for an empty optional, not for the value 0, so black prints as a number and does not
// pass for the platform's default colour.
std::string colourText(std::optional<PackedColour> colour) {
    if (!colour) {
        return "default";
    }
    return FormatHex(static_cast<std::int32_t>(*colour));
}

} // namespace

const char* FieldName(Field field) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a field is added. A value without a case falls through to "?".
    switch (field) {
    case Field::SliderR: return "SliderR";
    case Field::SliderG: return "SliderG";
    case Field::SliderB: return "SliderB";
    case Field::txtRed: return "txtRed";
    case Field::txtGreen: return "txtGreen";
    case Field::txtBlue: return "txtBlue";
    case Field::txtRedHex: return "txtRedHex";
    case Field::txtGreenHex: return "txtGreenHex";
    case Field::txtBlueHex: return "txtBlueHex";
    case Field::txtHTMLColour: return "txtHTMLColour";
    case Field::optForeground: return "optForeground";
    case Field::optBackground: return "optBackground";
    case Field::chkLowerCase: return "chkLowerCase";
    case Field::lblMainForeColour: return "lblMainForeColour";
    case Field::lblMainBackColour: return "lblMainBackColour";
    }
    return "?";
}

std::string FieldValue(const Editor& editor, Field field) {
    switch (field) {
    case Field::SliderR: return FormatDecimal(editor.slider(Channel::Red));
    case Field::SliderG: return FormatDecimal(editor.slider(Channel::Green));
    case Field::SliderB: return FormatDecimal(editor.slider(Channel::Blue));
    case Field::txtRed: return editor.decimalText(Channel::Red);
    case Field::txtGreen: return editor.decimalText(Channel::Green);
    case Field::txtBlue: return editor.decimalText(Channel::Blue);
    case Field::txtRedHex: return editor.hexText(Channel::Red);
    case Field::txtGreenHex: return editor.hexText(Channel::Green);
    case Field::txtBlueHex: return editor.hexText(Channel::Blue);
    case Field::txtHTMLColour: return editor.code();
    // With no target selected the comparison is false for both options, and both read as "".
    case Field::optForeground: return editor.target() == Target::Foreground ? "selected" : "";
    case Field::optBackground: return editor.target() == Target::Background ? "selected" : "";
    // The check box keeps its number because it has three states: 0, 1 and 2 must stay apart in a
    // trace.
    case Field::chkLowerCase: return FormatDecimal(editor.lowerCase());
    case Field::lblMainForeColour: return colourText(editor.sampleTextColour());
    case Field::lblMainBackColour: return colourText(editor.sampleBackColour());
    }
    return {};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Change. A user's write of 255 into the red field prints as txtRed="255"@0.
void PrintTo(const Change& change, std::ostream* os) {
    *os << FieldName(change.field) << "=\"" << change.value << "\"@" << change.depth;
}

void RecordingObserver::fieldChanged(Field field) {
    // Value and depth are copied now, since a later handler may write the same field again. Two
    // writes of one field give two entries.
    changes.push_back({field, FieldValue(m_editor, field), m_editor.nestingDepth()});
}

// Repeats are kept, and the result is empty if the field has not changed since the trace was last
// cleared.
std::vector<std::string> RecordingObserver::valuesOf(Field field) const {
    std::vector<std::string> values;
    for (const Change& change : changes) {
        if (change.field == field) {
            values.push_back(change.value);
        }
    }
    return values;
}

void ReachStartState(Editor& editor) {
    for (const Channel channel : kChannels) {
        editor.writeDecimalText(channel, "255");
    }
    // The other colour has to be in place before the two selections, because switching targets
    // brings it into use. The editor ends with the background selected.
    editor.setOtherColour("#000000");
    editor.selectTarget(Target::Foreground);
    editor.selectTarget(Target::Background);
}

namespace {

// The end state worked out from the three channel values by the rules a person checks the window with, written
// out here rather than taken from the program's conversions, so that a fault in those shows. Each channel's row:
// where its pair stands in the code "#RRGGBB", and its weight in the packed colour R + 256 * G + 65536 * B.
struct ChannelRule {
    Channel channel;
    std::size_t pairAt;
    PackedColour weight;
};
// For "#1E90FF" the pairs start at 1, 3 and 5, counting the hash as 0, and the packed colour is 30
// + 256 * 144 + 65536 * 255 = 16748574.
constexpr std::array<ChannelRule, 3> kChannelRules = {{
    {Channel::Red, 1, 1},
    {Channel::Green, 3, 256},
    {Channel::Blue, 5, 65536},
}};
constexpr std::string_view kUpperDigits = "0123456789ABCDEF";
constexpr std::string_view kLowerDigits = "0123456789abcdef";

/// The two digits of a value 0..255: its sixteens, then its ones.
std::string ExpectedPair(int value, bool lowerCase) {
    const std::string_view digits = lowerCase ? kLowerDigits : kUpperDigits;
    // 171 gives 10 and 11, so "AB" or "ab". A value above 255 would index past the sixteen digits,
    // so callers must check the range first.
    return {digits[static_cast<std::size_t>(value / 16)], digits[static_cast<std::size_t>(value % 16)]};
}

/// What a hexadecimal field's text reads as: blanks, tabs and line feeds are passed over, the digits (of either
/// case) are read from the start up to the first other character, and a text without a digit there reads as 0.
long long ReadHexField(std::string_view text) {
    long long value = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') {
            continue;
        }
        // The position in the digit string is the digit's value. Decimal digits and capitals are
        // found at the first try, and 'a' to 'f' at the second.
        std::size_t digit = kUpperDigits.find(c);
        if (digit == std::string_view::npos) {
            digit = kLowerDigits.find(c);
        }
        if (digit == std::string_view::npos) {
            // "1G2" therefore reads as 1.
            break;
        }
        // The mask keeps the low 32 bits, so a text of any length cannot overflow: "123456789"
        // reads as 0x23456789.
        value = (value * 16 + static_cast<long long>(digit)) & 0xFFFFFFFFLL;
    }
    return value;
}

} // namespace

::testing::AssertionResult EndStateHolds(const Editor& editor, const std::array<bool, 3>& decimalKept) {
    std::ostringstream faults;
    std::array<int, 3> values{};
    for (const ChannelRule& rule : kChannelRules) {
        const int value = editor.slider(rule.channel);
        // This returns at once instead of collecting, because ExpectedPair below needs values in
        // 0..255.
        if (value < 0 || value > 255) {
            faults << " " << FieldName(SliderField(rule.channel)) << " is " << value << ", outside 0..255;";
            return ::testing::AssertionFailure() << "end state broken:" << faults.str();
        }
        values[ChannelIndex(rule.channel)] = value;
    }

    // Lower case while the box is not clear: ticked (1) or greyed (2).
    const bool lowerCase = editor.lowerCase() != 0;
    // The underscores hold the places of the six digits, so that each replacement keeps the length
    // and the later positions stay right.
    std::string expectedCode = "#______";
    PackedColour expectedColour = 0;
    for (const ChannelRule& rule : kChannelRules) {
        const int value = values[ChannelIndex(rule.channel)];
        expectedCode.replace(rule.pairAt, 2, ExpectedPair(value, lowerCase));
        expectedColour += static_cast<PackedColour>(value) * rule.weight;
    }
    if (editor.code() != expectedCode) {
        faults << " code is \"" << editor.code() << "\", sliders make \"" << expectedCode << "\";";
    }
    const std::optional<PackedColour> sample =
        editor.target() == Target::Background ? editor.sampleBackColour() : editor.sampleTextColour();
    // An empty sample is unequal to any colour, so a selected sample still at the platform's
    // default is reported too.
    if (sample != expectedColour) {
        faults << " selected sample colour is " << colourText(sample) << ", sliders make " << colourText(expectedColour)
               << ";";
    }
    for (const ChannelRule& rule : kChannelRules) {
        const int value = values[ChannelIndex(rule.channel)];
        const auto i = ChannelIndex(rule.channel);
        // The decimal text is compared letter for letter, so "007" would not do for 7, unless the
        // caller says the user's own text still stands.
        if (!decimalKept[i] && editor.decimalText(rule.channel) != std::to_string(value)) {
            faults << " " << FieldName(DecimalField(rule.channel)) << " is \"" << editor.decimalText(rule.channel)
                   << "\", slider " << value << ";";
        }
        // The hexadecimal text is compared by value, so "a" and "0A" both match 10.
        if (ReadHexField(editor.hexText(rule.channel)) != value) {
            faults << " " << FieldName(HexField(rule.channel)) << " is \"" << editor.hexText(rule.channel)
                   << "\", slider " << value << ";";
        }
    }
    const std::string text = faults.str();
    if (text.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "end state broken:" << text;
}

} // namespace prismel::testing
