#pragma once

// The editor fields and the update network that keeps them consistent.
//
// Each field is the value of one control of the window. A write that changes a field raises that field's
// notification at once; its handler runs to completion, writing other fields whose handlers nest inside it, before
// the write returns. A write that changes nothing raises nothing, and that is what brings the network to rest.
// There is no central recomputation: the handlers below, their order, the decimal handler's guard and the
// blnBuildingCode flag are the whole of the consistency.
//
// A window mirrors the fields through an EditorObserver: it is told of every change, user or handler, at the moment
// the field changes and before the field's handler runs, and shows the new value without raising anything back.
// A user edit enters as exactly one write (writeSlider, writeDecimalText, ...).
//
// What callers want beyond one field write has a name here, made of the handlers' own steps (enterColour,
// swapSampleColours, enterSampleColour, restoreStoredState): a caller says what it wants and never replays clicks.

#include "colour_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prismel {

enum class Channel : std::uint8_t { Red, Green, Blue };
inline constexpr std::array<Channel, 3> kChannels = {Channel::Red, Channel::Green, Channel::Blue};
/// The channel's row in the channel table: 0 red, 1 green, 2 blue.
constexpr std::size_t ChannelIndex(Channel channel) {
    return static_cast<std::size_t>(channel);
}

/// Which sample colour is being edited.
enum class Target : std::uint8_t { Foreground, Background };

constexpr Target OtherTarget(Target target) {
    return target == Target::Foreground ? Target::Background : Target::Foreground;
}

/// The fields, named after the controls that show them.
enum class Field : std::uint8_t {
    SliderR,
    SliderG,
    SliderB,
    txtRed,
    txtGreen,
    txtBlue,
    txtRedHex,
    txtGreenHex,
    txtBlueHex,
    txtHTMLColour,
    optForeground,
    optBackground,
    chkLowerCase,
    lblMainForeColour,
    lblMainBackColour,
};

Field SliderField(Channel channel);
Field DecimalField(Channel channel);
Field HexField(Channel channel);

/// The editor's part of the stored settings, as the start-up sequence restores it.
struct StoredEditorState {
    int lowerCase = 0; // 0, 1 or 2
    bool foreground = false;
    bool background = true;
    std::array<std::string, 3> decimalTexts = {"255", "255", "255"}; // red, green, blue
    std::string otherColour = "#000000";
};

class EditorObserver {
public:
    /// The field has just changed; its handler has not run yet.
    virtual void fieldChanged(Field field) = 0;
    /// The outermost write that changed something has returned: every handler it set off has run, so the fields
    /// stand as the network leaves them.
    virtual void networkAtRest() {}
    /// A colour has come in from outside (enterColour) and the network is at rest again.
    virtual void colourEntered(PackedColour) {}

protected:
    ~EditorObserver() = default;
};

class Editor {
public:
    static constexpr std::size_t kDecimalMaxLength = 3;
    static constexpr std::size_t kHexMaxLength = 2;
    static constexpr std::size_t kCodeMaxLength = 7;
    static constexpr int kSliderMin = 0;
    static constexpr int kSliderMax = 255;

    /// Every field as the window creates it: sliders 0, texts empty, the background target selected, lower case off,
    /// the sample in the platform's colours. The decimal separator is the locale's, used to read fractions.
    explicit Editor(std::string decimalSeparator = ".");

    void setObserver(EditorObserver* observer) { m_observer = observer; }
    EditorObserver* observer() const { return m_observer; }

    int slider(Channel channel) const { return m_channels[ChannelIndex(channel)].slider; }
    const std::string& decimalText(Channel channel) const { return m_channels[ChannelIndex(channel)].decimal; }
    const std::string& hexText(Channel channel) const { return m_channels[ChannelIndex(channel)].hex; }
    const std::string& code() const { return m_code; }
    /// The selected option; none only between a deselection and the next selection, which start-up alone makes.
    std::optional<Target> target() const { return m_target; }
    /// 0 off, 1 on; 2, the grey state that only stored settings bring, counts as on.
    int lowerCase() const { return m_lowerCase; }
    bool isLowerCase() const { return m_lowerCase != 0; }
    /// The sample's colours; nothing while the platform's default stands.
    std::optional<PackedColour> sampleTextColour() const { return m_sampleTextColour; }
    std::optional<PackedColour> sampleBackColour() const { return m_sampleBackColour; }
    const std::string& strOtherColour() const { return m_strOtherColour; }
    bool blnBuildingCode() const { return m_blnBuildingCode; }

    /// A plain assignment: raises nothing.
    void setOtherColour(std::string_view colour) { m_strOtherColour.assign(colour); }

    // Field writes. Each changes one field and, when the value really changed, raises its notification.
    // Texts longer than the field's maximum length are cut to it.

    /// Values outside 0..255 are held at the nearer end, as a slider does.
    void writeSlider(Channel channel, int value);
    /// Converts the text as ParseNumber does; a text that holds no number or one outside 0..255 is refused and the
    /// slider keeps its value. Returns whether the text was accepted.
    bool writeSliderText(Channel channel, std::string_view text);
    void writeDecimalText(Channel channel, std::string_view text);
    void writeHexText(Channel channel, std::string_view text);
    void writeCode(std::string_view text);
    /// Selecting the target that is already selected does nothing.
    void selectTarget(Target target);
    /// Deselects the option if it is selected, leaving neither selected; runs no handler.
    void deselectTarget(Target target);
    /// 0, 1 or 2; other values are refused and change nothing. Returns whether the value was taken.
    bool writeLowerCase(int value);

    // Named operations.

    /// A colour that comes in from outside (pasted, dropped, picked): its code, in the selected letter case, is one
    /// write of the code field, exactly as if it had been typed over the whole field. The network does the rest, so
    /// only the selected target's colour changes.
    void enterColour(PackedColour colour);
    /// Exchanges the two sample colours and keeps the target: afterwards the fields show the colour the other target
    /// had, and the other colour is the one the target had. *Target clicked* runs for the selected target (the
    /// exchange with the other colour), then the target is switched away and back. With no target selected, nothing.
    void swapSampleColours();
    /// Makes the sample's text (Foreground) or background colour the given one, as if typed into the code field:
    /// for the selected target that is enterColour's one write; for the other, the target goes over to it, as the
    /// swap goes, takes enterColour and comes back, so that the code, the sliders and the set-aside colour are what
    /// the network makes of them. With no target selected, nothing.
    void enterSampleColour(Target side, PackedColour colour);
    /// The start-up sequence's steps for the editor, in its order: the lower-case option, the two target options
    /// (a selection runs *Target clicked*, a deselection nothing), the three decimal texts, the other colour as a
    /// plain assignment, and the target switched away and back so that both sample colours are painted.
    void restoreStoredState(const StoredEditorState& stored);

    /// How many handlers are running, one inside another, right now; and the most seen since the last reset.
    int nestingDepth() const { return m_depth; }
    int deepestNesting() const { return m_deepest; }
    void resetDeepestNesting() { m_deepest = 0; }

private:
    struct ChannelFields {
        int slider = 0;
        std::string decimal;
        std::string hex;
    };

    // Handlers, one per notification, step by step.
    void sliderMoved(Channel channel);
    void decimalTextChanged(Channel channel);
    void hexTextChanged(Channel channel);
    void codeTextChanged();
    void lowerCaseClicked();
    void foregroundClicked();
    void backgroundClicked();
    /// The selected option's handler.
    void targetClicked(Target target);

    // Steps shared by several handlers.
    void UpdatePreview();
    void BuildColourCode();

    void notify(Field field);
    void cameToRest();

    std::array<ChannelFields, 3> m_channels;
    std::string m_code;
    std::optional<Target> m_target = Target::Background;
    int m_lowerCase = 0;
    std::optional<PackedColour> m_sampleTextColour;
    std::optional<PackedColour> m_sampleBackColour;
    std::string m_strOtherColour;
    bool m_blnBuildingCode = false;

    std::string m_decimalSeparator;
    EditorObserver* m_observer = nullptr;
    int m_depth = 0;
    int m_deepest = 0;
};

} // namespace prismel
