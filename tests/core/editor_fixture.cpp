#include "editor_fixture.h"

#include <sstream>

namespace prismel::testing {

namespace {

std::string colourText(std::optional<PackedColour> colour) {
    if (!colour) {
        return "default";
    }
    return FormatHex(static_cast<std::int32_t>(*colour));
}

} // namespace

const char* FieldName(Field field) {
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
    case Field::optForeground: return editor.target() == Target::Foreground ? "selected" : "";
    case Field::optBackground: return editor.target() == Target::Background ? "selected" : "";
    case Field::chkLowerCase: return FormatDecimal(editor.lowerCase());
    case Field::lblMainForeColour: return colourText(editor.sampleTextColour());
    case Field::lblMainBackColour: return colourText(editor.sampleBackColour());
    }
    return {};
}

void PrintTo(const Change& change, std::ostream* os) {
    *os << FieldName(change.field) << "=\"" << change.value << "\"@" << change.depth;
}

void RecordingObserver::fieldChanged(Field field) {
    changes.push_back({field, FieldValue(m_editor, field), m_editor.nestingDepth()});
}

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
    editor.setOtherColour("#000000");
    editor.selectTarget(Target::Foreground);
    editor.selectTarget(Target::Background);
}

::testing::AssertionResult EndStateHolds(const Editor& editor, const std::array<bool, 3>& decimalKept) {
    std::ostringstream faults;
    const int r = editor.slider(Channel::Red);
    const int g = editor.slider(Channel::Green);
    const int b = editor.slider(Channel::Blue);

    const std::string expectedCode = ApplyCodeCase(ComposeColourCode(r, g, b), editor.isLowerCase());
    if (editor.code() != expectedCode) {
        faults << " code is \"" << editor.code() << "\", sliders make \"" << expectedCode << "\";";
    }
    const std::optional<PackedColour> sample =
        editor.target() == Target::Background ? editor.sampleBackColour() : editor.sampleTextColour();
    if (sample != PackColour(r, g, b)) {
        faults << " selected sample colour is " << colourText(sample) << ", sliders make "
               << colourText(PackColour(r, g, b)) << ";";
    }
    for (const Channel channel : kChannels) {
        const auto i = ChannelIndex(channel);
        const int value = editor.slider(channel);
        if (!decimalKept[i] && editor.decimalText(channel) != FormatDecimal(value)) {
            faults << " " << FieldName(DecimalField(channel)) << " is \"" << editor.decimalText(channel)
                   << "\", slider " << value << ";";
        }
        if (HexToValue(editor.hexText(channel)) != value) {
            faults << " " << FieldName(HexField(channel)) << " is \"" << editor.hexText(channel) << "\", slider "
                   << value << ";";
        }
    }
    const std::string text = faults.str();
    if (text.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "end state broken:" << text;
}

} // namespace prismel::testing
