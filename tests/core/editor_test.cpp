/*
 * Drives an Editor through its public writes and checks how one change spreads to the sliders, the
 * decimal and hexadecimal texts, the colour code and the two sample colours. Most tests first
 * bring a new editor to the start state, white background with black text, and then make a few
 * writes. End results are compared field by field or as a whole Snapshot; where the order or
 * number of changes matters, a RecordingObserver is attached after the setup so that it sees only
 * the write under test. Tables of cases cover the texts that are cut, filled out, re-cased or
 * refused.
 */
#include "core/editor.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace prismel {
namespace {

using testing::Change;
using testing::FieldValue;
using testing::RecordingObserver;

/// Every field at once, for comparing whole states.
struct Snapshot {
    std::array<int, 3> sliders{};
    std::array<std::string, 3> decimals;
    std::array<std::string, 3> hexes;
    std::string code;
    // Empty when neither option is selected, which deselecting the current target brings about.
    std::optional<Target> target;
    int lowerCase = 0;
    // Empty while the platform's own colour stands, as on an editor that has just been created.
    std::optional<PackedColour> textColour;
    std::optional<PackedColour> backColour;
    std::string otherColour;
    bool operator==(const Snapshot&) const = default;
};

// A field added to Snapshot must be filled here too. Otherwise both sides of a comparison hold its
// default and a change in it goes unnoticed.
Snapshot Take(const Editor& editor) {
    Snapshot s;
    for (const Channel c : kChannels) {
        // The channel's enum value is the array index, so index 0 is red; the refused-text test
        // relies on this when it sets decimals[0].
        const auto i = static_cast<std::size_t>(c);
        s.sliders[i] = editor.slider(c);
        s.decimals[i] = editor.decimalText(c);
        s.hexes[i] = editor.hexText(c);
    }
    s.code = editor.code();
    s.target = editor.target();
    s.lowerCase = editor.lowerCase();
    s.textColour = editor.sampleTextColour();
    s.backColour = editor.sampleBackColour();
    s.otherColour = editor.strOtherColour();
    return s;
}

// Gathers the three channels in the order red, green, blue, so that one comparison covers them and
// a failure prints all three.
std::array<std::string, 3> Decimals(const Editor& e) {
    return {e.decimalText(Channel::Red), e.decimalText(Channel::Green), e.decimalText(Channel::Blue)};
}
std::array<std::string, 3> Hexes(const Editor& e) {
    return {e.hexText(Channel::Red), e.hexText(Channel::Green), e.hexText(Channel::Blue)};
}
std::array<int, 3> Sliders(const Editor& e) {
    return {e.slider(Channel::Red), e.slider(Channel::Green), e.slider(Channel::Blue)};
}

// GoogleTest builds a new fixture object for each test, so no test sees the edits of another and
// each begins from the start state.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ReachStartState(editor); }

    Editor editor;
};

TEST(EditorCreatedTest, HoldsTheDesignedState) {
    // Made without the EditorTest fixture, whose SetUp would already have moved the editor on to
    // the start state.
    const Editor editor;
    EXPECT_EQ(Sliders(editor), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Decimals(editor), (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(Hexes(editor), (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(editor.code(), "");
    EXPECT_EQ(editor.target(), Target::Background);
    EXPECT_EQ(editor.lowerCase(), 0);
    EXPECT_EQ(editor.sampleTextColour(), std::nullopt);
    EXPECT_EQ(editor.sampleBackColour(), std::nullopt);
    EXPECT_EQ(editor.strOtherColour(), "");
    EXPECT_FALSE(editor.blnBuildingCode());
}

TEST_F(EditorTest, StartStateIsWhiteOnBackgroundWithBlackText) {
    EXPECT_EQ(Sliders(editor), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(Decimals(editor), (std::array<std::string, 3>{"255", "255", "255"}));
    EXPECT_EQ(Hexes(editor), (std::array<std::string, 3>{"FF", "FF", "FF"}));
    EXPECT_EQ(editor.code(), "#FFFFFF");
    EXPECT_EQ(editor.target(), Target::Background);
    EXPECT_EQ(editor.sampleBackColour(), PackColour(255, 255, 255));
    // Black reaches the text colour because start-up switches the target: while the foreground is
    // selected, the other colour is loaded and painted there, and switching back brings white to
    // the background again.
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0, 0, 0));
    EXPECT_EQ(editor.strOtherColour(), "#000000");
    EXPECT_EQ(editor.nestingDepth(), 0);
    EXPECT_TRUE(testing::EndStateHolds(editor));
}

// The road of one event: the green slider dragged to 10, every change in order with the depth it happened at.
TEST_F(EditorTest, GreenSliderToTenTakesTheDocumentedRoad) {
    // Attached after SetUp, so start-up changes are not in the list. As a local it is also
    // destroyed before the fixture's editor, which its destructor still uses.
    RecordingObserver observer(editor);
    editor.writeSlider(Channel::Green, 10);
    // Depth counts the handlers running when the change happens. The code changes at 4, inside the
    // hexadecimal handler and BuildColourCode, and the sample is painted afterwards at 2, back in
    // the decimal handler. The value 10 is "A" in its field but is padded to "0A" in the code.
    // There is no second txtGreenHex entry: the rebuilt code is not split back into the fields.
    const std::vector<Change> expected = {
        {Field::SliderG, "10", 0},               // the user's write
        {Field::txtGreen, "10", 1},              // Slider moved, step 1
        {Field::txtGreenHex, "A", 2},            // Decimal text changed, step 2
        {Field::txtHTMLColour, "#FF0AFF", 4},    // Hexadecimal text changed -> BuildColourCode
        {Field::lblMainBackColour, "FF0AFF", 2}, // Decimal text changed, step 3
    };
    EXPECT_EQ(observer.changes, expected);
    EXPECT_EQ(editor.nestingDepth(), 0);
    EXPECT_EQ(observer.rests, (std::vector<std::size_t>{expected.size()})) << "at rest once, after every change";
}

TEST_F(EditorTest, RedSliderTo128) {
    RecordingObserver observer(editor);
    editor.writeSlider(Channel::Red, 128);
    EXPECT_EQ(editor.decimalText(Channel::Red), "128");
    // 128 is 8 * 16, hence "80". The lists hold one value each, which also proves that the field
    // and the code are written once and not passed through an intermediate value.
    EXPECT_EQ(observer.valuesOf(Field::txtRedHex), (std::vector<std::string>{"80"}));
    EXPECT_EQ(observer.valuesOf(Field::txtHTMLColour), (std::vector<std::string>{"#80FFFF"}));
    EXPECT_EQ(editor.sampleBackColour(), PackColour(128, 255, 255));
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0, 0, 0));
}

TEST_F(EditorTest, ForegroundFromTheStartStateBringsTheOtherColourIn) {
    RecordingObserver observer(editor);
    editor.resetDeepestNesting();
    editor.selectTarget(Target::Foreground);
    // The pair split from "#000000" is "00". It moves the red slider to 0, and the decimal handler
    // that follows writes the same number again without padding, as "0".
    EXPECT_EQ(observer.valuesOf(Field::txtRedHex), (std::vector<std::string>{"00", "0"}));
    EXPECT_EQ(observer.valuesOf(Field::txtHTMLColour).front(), "#000000");
    // Channels are taken over one at a time. After red alone, green and blue still hold FF, so the
    // rebuilt code is briefly "#00FFFF" before it ends at "#000000".
    EXPECT_EQ(observer.valuesOf(Field::txtHTMLColour)[1], "#00FFFF");
    EXPECT_EQ(editor.code(), "#000000");
    EXPECT_EQ(Sliders(editor), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Decimals(editor), (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_EQ(Hexes(editor), (std::array<std::string, 3>{"0", "0", "0"}));
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0, 0, 0));
    EXPECT_EQ(editor.sampleBackColour(), PackColour(255, 255, 255));
    // The switch is an exchange: the code that was showing, "#FFFFFF", becomes the other colour.
    EXPECT_EQ(editor.strOtherColour(), "#FFFFFF");
    EXPECT_EQ(editor.deepestNesting(), 9);
}

// The deepest chains: a target switch whose colour has a single-digit channel, so that each split pair is written
// again unpadded, and with lower case on every rebuilt code is re-cased twice.
TEST_F(EditorTest, BackgroundWithLowerCaseGoesTwelveDeep) {
    editor.writeLowerCase(1);
    // 0a is 10, a single digit when unpadded, so each channel takes the longer road of a padded
    // write followed by an unpadded one.
    editor.writeCode("#0a0a0a");
    editor.resetDeepestNesting();
    editor.selectTarget(Target::Foreground);
    EXPECT_EQ(editor.deepestNesting(), 11);
    // Reset again so that the second figure belongs to the switch back alone and not to the larger
    // of the two switches.
    editor.resetDeepestNesting();
    editor.selectTarget(Target::Background);
    EXPECT_EQ(editor.deepestNesting(), 12) << "the background handler runs the foreground handler";
    EXPECT_EQ(editor.code(), "#0a0a0a");
    EXPECT_EQ(editor.strOtherColour(), "#000000");
    EXPECT_EQ(editor.sampleBackColour(), PackColour(10, 10, 10));
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0, 0, 0));
}

TEST_F(EditorTest, SelectingTheSelectedTargetDoesNothing) {
    RecordingObserver observer(editor);
    const Snapshot before = Take(editor);
    // A switch exchanges the code with the other colour, so running the handler again for the
    // selected target would swap the two colours.
    editor.selectTarget(Target::Background);
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_EQ(Take(editor), before);
}

// With neither option selected the sample's text colour is the one painted, and selecting an option runs the
// target handler as usual.
TEST_F(EditorTest, DeselectedTargetPaintsTheTextColour) {
    RecordingObserver observer(editor);
    editor.deselectTarget(Target::Foreground);
    EXPECT_TRUE(observer.changes.empty()) << "the foreground was not selected";
    editor.deselectTarget(Target::Background);
    EXPECT_EQ(editor.target(), std::nullopt);
    // An option's value is recorded as "" when it is not selected, and depth 0 marks the change as
    // made outside any handler.
    EXPECT_EQ(observer.changes, (std::vector<Change>{{Field::optBackground, "", 0}}));
    editor.writeSlider(Channel::Red, 0);
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0, 255, 255));
    EXPECT_EQ(editor.sampleBackColour(), PackColour(255, 255, 255));
    // Before this line the code is "#00FFFF" and the other colour "#000000". Selecting an option
    // swaps them even though no option was selected before.
    editor.selectTarget(Target::Background);
    EXPECT_EQ(editor.code(), "#000000") << "the selection exchanged the code with the other colour";
    EXPECT_EQ(editor.strOtherColour(), "#00FFFF");
}

TEST_F(EditorTest, SwitchingBackAndForthExchangesTheColours) {
    editor.writeCode("#1E90FF");
    // The first switch stores "#1E90FF" as the other colour and loads "#000000". After "#102030"
    // is written over that, the second switch swaps the two, so each target gets back its own
    // colour.
    editor.selectTarget(Target::Foreground);
    editor.writeCode("#102030");
    editor.selectTarget(Target::Background);
    EXPECT_EQ(editor.code(), "#1E90FF");
    EXPECT_EQ(editor.strOtherColour(), "#102030");
    EXPECT_EQ(editor.sampleBackColour(), PackColour(0x1E, 0x90, 0xFF));
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0x10, 0x20, 0x30));
    EXPECT_TRUE(testing::EndStateHolds(editor));
}

TEST_F(EditorTest, CodeAbcdefIsRebuiltThreeTimesInOrder) {
    RecordingObserver observer(editor);
    editor.writeCode("#abcdef");
    // The typed text comes first, then one rebuild per channel, with the channels not yet reached
    // still at FF. Green ends as CD although the code field already reads "#ABFFFF" by then, so
    // the split goes on with the typed text and not with the rebuilt one.
    EXPECT_EQ(observer.valuesOf(Field::txtHTMLColour),
              (std::vector<std::string>{"#abcdef", "#ABFFFF", "#ABCDFF", "#ABCDEF"}));
    EXPECT_EQ(Hexes(editor), (std::array<std::string, 3>{"AB", "CD", "EF"}));
    EXPECT_EQ(Decimals(editor), (std::array<std::string, 3>{"171", "205", "239"}));
    EXPECT_EQ(editor.sampleBackColour(), PackColour(171, 205, 239));
}

// One code written from the start state and what the fields hold afterwards. The hexes are field
// texts, so a single digit stands unpadded, "0" and not "00". The name becomes part of the test's
// name and must be unique and made of letters and digits.
struct CodeCase {
    const char* name;
    const char* code;
    const char* endCode;
    std::array<const char*, 3> hexes;
    std::array<const char*, 3> decimals;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside CodeCase.
// Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorCodeTest : public ::testing::TestWithParam<CodeCase> {
protected:
    void SetUp() override { testing::ReachStartState(editor); }
    Editor editor;
};

TEST_P(EditorCodeTest, CodeWrittenFromTheStartState) {
    const CodeCase& c = GetParam();
    editor.writeCode(c.code);
    EXPECT_EQ(editor.code(), c.endCode);
    // The expected values are turned into std::string so that texts are compared; comparing const
    // char* would compare addresses.
    EXPECT_EQ(Hexes(editor), (std::array<std::string, 3>{c.hexes[0], c.hexes[1], c.hexes[2]}));
    EXPECT_EQ(Decimals(editor), (std::array<std::string, 3>{c.decimals[0], c.decimals[1], c.decimals[2]}));
    EXPECT_EQ(editor.nestingDepth(), 0);
}

// With a leading "#", the text is cut to seven characters and missing or invalid digits read as 0:
// "#12" becomes "#120000" and "#GG80zz" becomes "#008000", where 80 is 128. Without it only the
// letter case changes, and the channels keep the FF and 255 of the start state.
INSTANTIATE_TEST_SUITE_P(
    Codes, EditorCodeTest,
    ::testing::Values(
        CodeCase{"Abcdef", "#abcdef", "#ABCDEF", {"AB", "CD", "EF"}, {"171", "205", "239"}},
        CodeCase{"ShortIsFilledOut", "#12", "#120000", {"12", "0", "0"}, {"18", "0", "0"}},
        CodeCase{"HashAlone", "#", "#000000", {"0", "0", "0"}, {"0", "0", "0"}},
        CodeCase{"NoHashOnlyChangesCase", "1a2b3c", "1A2B3C", {"FF", "FF", "FF"}, {"255", "255", "255"}},
        // Every letter has its case, not only A to Z: e acute, and Deseret beyond the Basic Multilingual
        // Plane.
        CodeCase{
            "NoHashAccentedLetters", "\xC3\xA9\xC3\xA9", "\xC3\x89\xC3\x89", {"FF", "FF", "FF"}, {"255", "255", "255"}},
        CodeCase{"NoHashDeseret", "\xF0\x90\x90\xA8x", "\xF0\x90\x90\x80X", {"FF", "FF", "FF"}, {"255", "255", "255"}},
        CodeCase{"NonDigitsReadZero", "#GG80zz", "#008000", {"0", "80", "0"}, {"0", "128", "0"}},
        CodeCase{"TooLongIsCut", "#12345678", "#123456", {"12", "34", "56"}, {"18", "52", "86"}},
        CodeCase{"Empty", "", "", {"FF", "FF", "FF"}, {"255", "255", "255"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, LowerCaseThenGreenToTen) {
    editor.writeLowerCase(1);
    EXPECT_EQ(editor.code(), "#ffffff");
    // The lower-case setting acts on the code only; the hexadecimal fields keep their capitals.
    EXPECT_EQ(Hexes(editor), (std::array<std::string, 3>{"FF", "FF", "FF"}));
    editor.writeSlider(Channel::Green, 10);
    EXPECT_EQ(editor.hexText(Channel::Green), "A");
    EXPECT_EQ(editor.code(), "#ff0aff");
    EXPECT_TRUE(testing::EndStateHolds(editor));
}

TEST_F(EditorTest, GreyLowerCaseCountsAsOn) {
    // 2 has the same effect on the code as 1. The values 3 and -1 are refused with false, and the
    // stored 2 stays.
    EXPECT_TRUE(editor.writeLowerCase(2));
    EXPECT_EQ(editor.code(), "#ffffff");
    EXPECT_FALSE(editor.writeLowerCase(3));
    EXPECT_FALSE(editor.writeLowerCase(-1));
    EXPECT_EQ(editor.lowerCase(), 2);
}

TEST_F(EditorTest, TypingThreeThirtyThreeHundred) {
    // Each write replaces the whole field, as the text stands after each keystroke. 3 gives the
    // pair "03", and 30 is 1 * 16 + 14, so "1E".
    editor.writeDecimalText(Channel::Red, "3");
    EXPECT_EQ(editor.slider(Channel::Red), 3);
    EXPECT_EQ(editor.code(), "#03FFFF");
    editor.writeDecimalText(Channel::Red, "30");
    EXPECT_EQ(editor.slider(Channel::Red), 30);
    EXPECT_EQ(editor.hexText(Channel::Red), "1E");
    EXPECT_EQ(editor.code(), "#1EFFFF");

    RecordingObserver observer(editor);
    editor.writeDecimalText(Channel::Red, "300");
    EXPECT_EQ(editor.decimalText(Channel::Red), "300");
    ASSERT_EQ(observer.changes.size(), 1u) << "only the typed text changes";
    // The network still reports that it came to rest after a refused text, because the typed text
    // itself was a change.
    EXPECT_EQ(observer.rests, (std::vector<std::size_t>{1}));
    EXPECT_EQ(editor.slider(Channel::Red), 30);
    EXPECT_EQ(editor.hexText(Channel::Red), "1E");
    EXPECT_EQ(editor.code(), "#1EFFFF");
}

class EditorRefusedDecimalTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EditorRefusedDecimalTest, KeepsEverythingButTheTypedText) {
    Editor editor;
    testing::ReachStartState(editor);
    // 30 differs from both 0 and the start value 255, so a refused text that reset the channel to
    // either end would show.
    editor.writeSlider(Channel::Red, 30);
    Snapshot expected = Take(editor);
    // Only the red text may differ: a refused text stays as typed, while the slider, pair, code
    // and colours keep the values for 30.
    expected.decimals[0] = GetParam();

    editor.writeDecimalText(Channel::Red, GetParam());
    EXPECT_EQ(Take(editor), expected);
    EXPECT_TRUE(testing::EndStateHolds(editor, {true, false, false}));
}

// "1e2" is refused although 100 would be in range, and "256" is the first whole number too large.
// An empty text is refused as well, unlike in a hexadecimal field, where it reads as 0.
INSTANTIATE_TEST_SUITE_P(Texts, EditorRefusedDecimalTest,
                         ::testing::Values("300", "-1", "abc", "", " ", "1e2", "256", "-.6", "+-1"));

TEST_F(EditorTest, DecimalFractionIsRoundedAndRewritten) {
    editor.writeDecimalText(Channel::Red, "2.5");
    // 2.5 goes to 2, not 3. Because the slider moves from 255, its handler writes the rounded
    // number back over the typed text.
    EXPECT_EQ(editor.slider(Channel::Red), 2);
    EXPECT_EQ(editor.decimalText(Channel::Red), "2");
    EXPECT_EQ(editor.code(), "#02FFFF");
}

TEST(EditorLocaleTest, ReadsFractionsWithTheGivenSeparator) {
    // The constructor takes the decimal separator; with a comma, "9,6" is read as nine and six
    // tenths and rounded to 10.
    Editor editor(",");
    testing::ReachStartState(editor);
    editor.writeDecimalText(Channel::Blue, "9,6");
    EXPECT_EQ(editor.slider(Channel::Blue), 10);
    editor.writeDecimalText(Channel::Blue, "9.6");
    EXPECT_EQ(editor.slider(Channel::Blue), 10) << "the other separator is refused";
    EXPECT_EQ(editor.decimalText(Channel::Blue), "9.6");
}

// One text typed into the red hexadecimal field from the start state, with what that field, the
// red decimal field and the code hold afterwards.
struct HexCase {
    const char* name;
    const char* typed;
    const char* hexAfter;
    const char* decimalAfter;
    const char* code;
};

void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(EditorHexTest, HexTypedIntoRedFromTheStartState) {
    Editor editor;
    testing::ReachStartState(editor);
    editor.writeHexText(Channel::Red, GetParam().typed);
    EXPECT_EQ(editor.hexText(Channel::Red), GetParam().hexAfter);
    EXPECT_EQ(editor.decimalText(Channel::Red), GetParam().decimalAfter);
    EXPECT_EQ(editor.code(), GetParam().code);
    EXPECT_TRUE(testing::EndStateHolds(editor));
}

// When the slider moves, the pair is written back in capitals and unpadded: "fa" is 15 * 16 + 10 =
// 250 and returns as "FA", "0A" is 10 and returns as "A". "ff" is 255, which the slider already
// holds, so nothing rewrites it. "ABC" is cut to "AB", 171.
INSTANTIATE_TEST_SUITE_P(Texts, EditorHexTest,
                         ::testing::Values(HexCase{"LowerFaIsRewrittenUpper", "fa", "FA", "250", "#FAFFFF"},
                                           HexCase{"GReadsZero", "G", "0", "0", "#00FFFF"},
                                           HexCase{"EmptyReadsZero", "", "0", "0", "#00FFFF"},
                                           HexCase{"PaddedPairKept", "0A", "A", "10", "#0AFFFF"},
                                           HexCase{"LowerFfOverFfIsKept", "ff", "ff", "255", "#FFFFFF"},
                                           HexCase{"TooLongIsCut", "ABC", "AB", "171", "#ABFFFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, LowerFfOverFfRebuildsTheCodeUnchanged) {
    RecordingObserver observer(editor);
    editor.resetDeepestNesting();
    editor.writeHexText(Channel::Red, "ff");
    EXPECT_EQ(observer.changes, (std::vector<Change>{{Field::txtRedHex, "ff", 0}}));
    // The recorded changes alone can't show that these handlers ran, since the code already read
    // "#FFFFFF"; the nesting depth can.
    EXPECT_EQ(editor.deepestNesting(), 2) << "the handler ran BuildColourCode, whose write changed nothing";
}

TEST_F(EditorTest, DecimalWithLeadingZerosIsRewrittenWhenTheSliderMoves) {
    editor.writeDecimalText(Channel::Red, "007");
    // The slider goes from 255 to 7, and it is its handler that replaces "007" with "7".
    EXPECT_EQ(editor.slider(Channel::Red), 7);
    EXPECT_EQ(editor.decimalText(Channel::Red), "7");
    EXPECT_EQ(editor.code(), "#07FFFF");
}

// Writing a slider with the value it holds raises nothing, so an accepted text of the same value stays as typed.
TEST_F(EditorTest, DecimalWithLeadingZerosStaysWhenTheSliderHoldsTheValue) {
    editor.writeSlider(Channel::Red, 7);
    RecordingObserver observer(editor);
    editor.writeDecimalText(Channel::Red, "007");
    EXPECT_EQ(editor.decimalText(Channel::Red), "007");
    EXPECT_EQ(observer.changes, (std::vector<Change>{{Field::txtRed, "007", 0}}));
    // The first flag tells the check that the red text is the user's own and may differ from the
    // slider's "7". The next slider move takes the field over again.
    EXPECT_TRUE(testing::EndStateHolds(editor, {true, false, false}));
    editor.writeSlider(Channel::Red, 8);
    EXPECT_EQ(editor.decimalText(Channel::Red), "8");
}

TEST_F(EditorTest, PaddedPairFromLowerCaseSplitStaysAfterLowerCaseOff) {
    editor.writeSlider(Channel::Red, 10);
    EXPECT_EQ(editor.hexText(Channel::Red), "A");
    EXPECT_EQ(editor.code(), "#0AFFFF");
    editor.writeLowerCase(1);
    EXPECT_EQ(editor.code(), "#0affff");
    // Re-casing the code counts as a change and splits it again, which writes the padded pair. The
    // slider already holds 10, so no decimal handler follows to shorten it to "A".
    EXPECT_EQ(editor.hexText(Channel::Red), "0A");
    editor.writeLowerCase(0);
    EXPECT_EQ(editor.code(), "#0AFFFF");
    EXPECT_EQ(editor.hexText(Channel::Red), "0A");
    EXPECT_TRUE(testing::EndStateHolds(editor));
}

TEST_F(EditorTest, SliderWritesAreHeldToTheRange) {
    // A number out of range is moved to the nearest end, 300 to 255 and -4 to 0, whereas a text
    // out of range is refused.
    editor.writeSlider(Channel::Blue, 300);
    EXPECT_EQ(editor.slider(Channel::Blue), 255);
    editor.writeSlider(Channel::Blue, -4);
    EXPECT_EQ(editor.slider(Channel::Blue), 0);
    EXPECT_EQ(editor.code(), "#FFFF00");
}

TEST_F(EditorTest, SliderTextWriteFollowsTheNumberRules) {
    // Surrounding spaces are allowed and 12.5 goes to 12. A refused text returns false and leaves
    // the slider where it was.
    EXPECT_TRUE(editor.writeSliderText(Channel::Green, " 12.5 "));
    EXPECT_EQ(editor.slider(Channel::Green), 12);
    EXPECT_FALSE(editor.writeSliderText(Channel::Green, "256"));
    EXPECT_FALSE(editor.writeSliderText(Channel::Green, "x"));
    EXPECT_EQ(editor.slider(Channel::Green), 12);
}

// Long texts that only stored settings can bring are cut to the field's length.
TEST_F(EditorTest, OtherColourLongerThanTheCodeFieldIsCut) {
    editor.setOtherColour("#123456789");
    editor.selectTarget(Target::Foreground);
    // Ten characters were given; the code field holds seven, the "#" and six digits, and the
    // colour is painted from those.
    EXPECT_EQ(editor.code(), "#123456");
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0x12, 0x34, 0x56));
    EXPECT_EQ(editor.strOtherColour(), "#FFFFFF");
}

TEST_F(EditorTest, OtherColourWithoutHashPaintsNothing) {
    editor.setOtherColour("abc");
    editor.selectTarget(Target::Foreground);
    // The text still enters the code field and gets its capitals, but without "#" it is not split,
    // so the sliders stay at 255 and the text colour stays the black from start-up.
    EXPECT_EQ(editor.code(), "ABC");
    EXPECT_EQ(Sliders(editor), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0, 0, 0));
}

// Writing a field with the text it already holds raises nothing and changes nothing.
TEST_F(EditorTest, WritingTheHeldValueRaisesNothing) {
    RecordingObserver observer(editor);
    const Snapshot before = Take(editor);
    // They run one after another on the same editor, so each relies on the ones before having
    // changed nothing. "#FFFFFF and more" belongs here because it is cut to seven characters
    // before it is compared with the held code.
    const std::function<void()> writes[] = {
        [&] { editor.writeSlider(Channel::Red, 255); },
        [&] { editor.writeSliderText(Channel::Green, "255"); },
        [&] { editor.writeDecimalText(Channel::Blue, "255"); },
        [&] { editor.writeHexText(Channel::Red, "FF"); },
        [&] { editor.writeCode("#FFFFFF"); },
        [&] { editor.writeCode("#FFFFFF and more"); },
        [&] { editor.writeLowerCase(0); },
        [&] { editor.selectTarget(Target::Background); },
    };
    for (const auto& write : writes) {
        write();
    }
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(observer.changes.empty()) << testing::FieldName(observer.changes.front().field);
    EXPECT_TRUE(observer.rests.empty());
    EXPECT_EQ(Take(editor), before);
}

} // namespace
} // namespace prismel
