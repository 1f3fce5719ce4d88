/*
 * Runs the editor's fields as a chain of nested writes: a changed value is stored, the observer
 * told and the field's handler called, which writes related fields in turn until a write finds its
 * value already there. Hex edits reach the slider through the decimal text; the code is split into
 * hex texts or composed from the sliders. The nesting depth, shared by the handlers, tells when
 * the outermost write is done.
 */
#include "editor.h"

#include "copy_formats.h"
#include "number_text.h"
#include "utf16_text.h"

#include <algorithm>

namespace prismel {

namespace {

/// Where a channel's pair starts in the code, counted from 0 ("#" being 0).
constexpr std::size_t pairStart(Channel channel) {
    // Red starts at 1, green at 3 and blue at 5, so green in "#1E90FF" is "90".
    return 1 + 2 * ChannelIndex(channel);
}

} // namespace

Field SliderField(Channel channel) {
    // The sum relies on Field listing the three sliders together in Channel's order, as it does
    // the decimal and hex fields.
    return static_cast<Field>(static_cast<int>(Field::SliderR) + ChannelIndex(channel));
}
Field DecimalField(Channel channel) {
    return static_cast<Field>(static_cast<int>(Field::txtRed) + ChannelIndex(channel));
}
Field HexField(Channel channel) {
    return static_cast<Field>(static_cast<int>(Field::txtRedHex) + ChannelIndex(channel));
}

/// Counts one handler for as long as it runs.
class HandlerScope {
public:
    explicit HandlerScope(int& depth, int& deepest) : m_depth(depth) {
        ++m_depth;
        deepest = std::max(deepest, m_depth);
    }
    // The count also falls on an early return, as when decimalTextChanged refuses a text;
    // otherwise cameToRest would not see zero again.
    ~HandlerScope() { --m_depth; }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    int& m_depth;
};

Editor::Editor(std::string decimalSeparator) : m_decimalSeparator(std::move(decimalSeparator)) {}

void Editor::notify(Field field) {
    if (m_observer != nullptr) {
        m_observer->fieldChanged(field);
    }
}

void Editor::cameToRest() {
    // Nested writes call this too, but a handler is still running then, so the depth is above zero
    // and the observer hears nothing.
    if (m_depth == 0 && m_observer != nullptr) {
        m_observer->networkAtRest();
    }
}

void Editor::writeSlider(Channel channel, int value) {
    value = std::clamp(value, kSliderMin, kSliderMax);
    int& slider = m_channels[ChannelIndex(channel)].slider;
    if (slider == value) {
        return;
    }
    slider = value;
    notify(SliderField(channel));
    sliderMoved(channel);
    cameToRest();
}

bool Editor::writeSliderText(Channel channel, std::string_view text) {
    const std::optional<long long> number = ParseNumber(text, m_decimalSeparator);
    if (!number || *number < kSliderMin || *number > kSliderMax) {
        return false;
    }
    writeSlider(channel, static_cast<int>(*number));
    return true;
}

void Editor::writeDecimalText(Channel channel, std::string_view text) {
    text = CutToUtf16Length(text, kDecimalMaxLength);
    std::string& field = m_channels[ChannelIndex(channel)].decimal;
    if (field == text) {
        return;
    }
    // Stored before the handler judges it: a refused text such as "300" stays in the field while
    // the slider keeps its value.
    field.assign(text);
    notify(DecimalField(channel));
    decimalTextChanged(channel);
    cameToRest();
}

void Editor::writeHexText(Channel channel, std::string_view text) {
    text = CutToUtf16Length(text, kHexMaxLength);
    std::string& field = m_channels[ChannelIndex(channel)].hex;
    if (field == text) {
        return;
    }
    field.assign(text);
    notify(HexField(channel));
    hexTextChanged(channel);
    cameToRest();
}

void Editor::writeCode(std::string_view text) {
    text = CutToUtf16Length(text, kCodeMaxLength);
    if (m_code == text) {
        return;
    }
    m_code.assign(text);
    notify(Field::txtHTMLColour);
    codeTextChanged();
    cameToRest();
}

void Editor::selectTarget(Target target) {
    if (m_target == target) {
        return;
    }
    // Set before the handler runs, because UpdatePreview paints the sample of whichever target is
    // selected by then.
    m_target = target;
    notify(target == Target::Foreground ? Field::optForeground : Field::optBackground);
    targetClicked(target);
    cameToRest();
}

void Editor::deselectTarget(Target target) {
    if (m_target != target) {
        return;
    }
    m_target.reset();
    notify(target == Target::Foreground ? Field::optForeground : Field::optBackground);
    cameToRest();
}

bool Editor::writeLowerCase(int value) {
    if (value < 0 || value > 2) {
        return false;
    }
    if (m_lowerCase != value) {
        m_lowerCase = value;
        notify(Field::chkLowerCase);
        lowerCaseClicked();
        cameToRest();
    }
    return true;
}

void Editor::enterColour(PackedColour colour) {
    writeCode(CodeOf(colour, isLowerCase()));
    // Reached even when the code already showed this colour and writeCode changed nothing.
    if (m_observer != nullptr) {
        m_observer->colourEntered(colour);
    }
}

// With code A and B set aside, the three exchanges give B with A aside, then A with B aside for
// the other target, then B with A aside.
void Editor::swapSampleColours() {
    if (!m_target) {
        return;
    }
    const Target target = *m_target;
    // The target's handler with the target kept: its sample takes the other colour, its own colour is set aside.
    targetClicked(target);
    cameToRest();
    // Over to the other target, which takes the set-aside colour, and back, which brings the first colour back.
    selectTarget(OtherTarget(target));
    selectTarget(target);
}

// For the side not selected, with code A and B set aside, the switch brings B into the code, the
// new colour replaces it, and the switch back leaves A in the code with the new colour set aside.
void Editor::enterSampleColour(Target side, PackedColour colour) {
    if (!m_target) {
        return;
    }
    const Target target = *m_target;
    // Selecting the selected target does nothing, so for it this is the one write of the code.
    selectTarget(side);
    enterColour(colour);
    selectTarget(target);
}

void Editor::restoreStoredState(const StoredEditorState& stored) {
    writeLowerCase(stored.lowerCase);
    const auto setSelection = [this](Target target, bool selected) {
        if (selected) {
            selectTarget(target);
        } else {
            deselectTarget(target);
        }
    };
    setSelection(Target::Foreground, stored.foreground);
    setSelection(Target::Background, stored.background);
    for (const Channel channel : kChannels) {
        writeDecimalText(channel, stored.decimalTexts[ChannelIndex(channel)]);
    }
    // Comes after the selections, whose handlers exchange this value with the code, and before the
    // switch below, which writes it into the code.
    setOtherColour(stored.otherColour);
    // Switching away and back paints both sample colours.
    const Target saved = m_target == Target::Foreground ? Target::Foreground : Target::Background;
    // This leaves a target selected even if both stored options were off; background is taken
    // then.
    selectTarget(OtherTarget(saved));
    selectTarget(saved);
}

void Editor::sliderMoved(Channel channel) {
    const HandlerScope scope(m_depth, m_deepest);
    writeDecimalText(channel, FormatDecimal(slider(channel)));
    writeHexText(channel, FormatHex(slider(channel)));
    UpdatePreview();
}

void Editor::decimalTextChanged(Channel channel) {
    const HandlerScope scope(m_depth, m_deepest);
    // Guarded: a refused text ends the handler silently, and what is done stays done.
    if (!writeSliderText(channel, decimalText(channel))) {
        return;
    }
    // The nested handlers of the slider write may have rewritten the field, so it is read again.
    const std::optional<std::string> hex = HexOfDecimalText(decimalText(channel), m_decimalSeparator);
    if (!hex) {
        return;
    }
    if (*hex != hexText(channel)) {
        writeHexText(channel, *hex);
    }
    UpdatePreview();
}

void Editor::hexTextChanged(Channel channel) {
    const HandlerScope scope(m_depth, m_deepest);
    const std::int32_t value = HexToValue(hexText(channel));
    // The slider follows only through the decimal handler, so this must precede BuildColourCode,
    // which composes the code from the sliders.
    writeDecimalText(channel, FormatDecimal(value));
    if (Utf16Mid(m_code, pairStart(channel), 2) != hexText(channel)) {
        BuildColourCode();
    }
}

void Editor::codeTextChanged() {
    const HandlerScope scope(m_depth, m_deepest);
    // While BuildColourCode writes, the text comes from the sliders and must not be split back
    // into the channels. A text without a leading "#" changes no channel either.
    if (!m_blnBuildingCode && !m_code.empty() && m_code.front() == '#') {
        // The pairs come from this copy: the nested handlers rewrite the code field meanwhile.
        const std::array<std::string, 3> pairs = SplitColourCode(m_code);
        writeHexText(Channel::Red, pairs[0]);
        writeHexText(Channel::Green, pairs[1]);
        writeHexText(Channel::Blue, pairs[2]);
    }
    lowerCaseClicked();
}

void Editor::lowerCaseClicked() {
    const HandlerScope scope(m_depth, m_deepest);
    // A changed code raises codeTextChanged, which calls this again; the chain ends once
    // ApplyCodeCase returns the text it was given.
    writeCode(ApplyCodeCase(m_code, isLowerCase()));
}

void Editor::foregroundClicked() {
    const HandlerScope scope(m_depth, m_deepest);
    // Copied first, since writeCode overwrites m_code before it can be set aside.
    const std::string code = m_code;
    writeCode(m_strOtherColour);
    m_strOtherColour = code;
}

void Editor::backgroundClicked() {
    const HandlerScope scope(m_depth, m_deepest);
    // As designed, the background option's handler is the foreground option's, one level deeper.
    foregroundClicked();
}

void Editor::targetClicked(Target target) {
    if (target == Target::Foreground) {
        foregroundClicked();
    } else {
        backgroundClicked();
    }
}

void Editor::UpdatePreview() {
    const PackedColour colour = PackColour(slider(Channel::Red), slider(Channel::Green), slider(Channel::Blue));
    // With no target selected, the text sample is the one painted.
    const bool background = m_target == Target::Background;
    std::optional<PackedColour>& sample = background ? m_sampleBackColour : m_sampleTextColour;
    // A sample that has no colour yet differs from every colour, so its first painting is
    // notified.
    if (sample != colour) {
        sample = colour;
        notify(background ? Field::lblMainBackColour : Field::lblMainForeColour);
    }
}

void Editor::BuildColourCode() {
    const HandlerScope scope(m_depth, m_deepest);
    m_blnBuildingCode = true;
    writeCode(ComposeColourCode(slider(Channel::Red), slider(Channel::Green), slider(Channel::Blue)));
    // A plain reset is enough: while the flag is set the code handler writes no hex text, so this
    // method does not nest in itself.
    m_blnBuildingCode = false;
}

} // namespace prismel
