/*
 * Checks the editor's compound operations: restoring a stored state, swapping the two sample
 * colours and entering a colour from outside. The main method is to run two editors side by side,
 * one driven by single writes and selections, the other by the compound call, and to compare what
 * a RecordingObserver saw on each. Further tests check the resulting colours, codes and target by
 * value. An observer is attached only after the preparing steps, so its trace covers just the
 * operation being compared.
 */
#include "core/editor.h"

#include "core/copy_formats.h"
#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace prismel {
namespace {

using testing::Change;
using testing::EndStateHolds;
using testing::ReachStartState;
using testing::RecordingObserver;

// The start-up steps for the editor, one field write or selection at a time, as a person could make them with the
// window's controls: what restoreStoredState must do, write for write.
void ReplayStartUpSteps(Editor& editor, const StoredEditorState& stored) {
    // The order of these steps is part of the expectation, because the traces are compared entry
    // by entry. Writing the letter case later would change the trace.
    editor.writeLowerCase(stored.lowerCase);
    // Both flags are acted on, foreground first. With both set, two selections are made and the
    // background's comes last; with neither set, both options are deselected.
    for (const auto& [target, selected] :
         {std::pair{Target::Foreground, stored.foreground}, std::pair{Target::Background, stored.background}}) {
        if (selected) {
            editor.selectTarget(target);
        } else {
            editor.deselectTarget(target);
        }
    }
    for (const Channel channel : kChannels) {
        // The text goes in as stored, even one the editor refuses, such as "300" or "x", so that
        // the refusal is replayed as well.
        editor.writeDecimalText(channel, stored.decimalTexts[ChannelIndex(channel)]);
    }
    editor.setOtherColour(stored.otherColour);
    // The target is switched away and back, so it ends where it was. With no target selected the
    // other branch runs and the background ends up selected.
    if (editor.target() == Target::Foreground) {
        editor.selectTarget(Target::Background);
        editor.selectTarget(Target::Foreground);
    } else {
        editor.selectTarget(Target::Foreground);
        editor.selectTarget(Target::Background);
    }
}

// One stored state and the name it has in the test list.
struct RestoreCase {
    const char* name;
    StoredEditorState stored;
};

// Without this GoogleTest would describe a failing case by the bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest requires these names to be unique in the suite and made of letters and digits, so a
// new case needs a name of that kind.
std::string CaseName(const ::testing::TestParamInfo<RestoreCase>& info) {
    return info.param.name;
}

class RestoreStoredStateTest : public ::testing::TestWithParam<RestoreCase> {};

// Equal end states would not be enough here. The two editors must make the same writes with the
// same values at the same nesting depth, and come to rest after the same number of changes.
TEST_P(RestoreStoredStateTest, MakesTheStartUpStepsWriteForWrite) {
    const StoredEditorState& stored = GetParam().stored;

    Editor replayed;
    // The observer is attached before the first step, so that the trace has no gap at the start.
    RecordingObserver replayTrace(replayed);
    ReplayStartUpSteps(replayed, stored);

    Editor restored;
    RecordingObserver restoreTrace(restored);
    restored.restoreStoredState(stored);

    EXPECT_EQ(restoreTrace.changes, replayTrace.changes) << "every write, its value and its depth, in order";
    EXPECT_EQ(restoreTrace.rests, replayTrace.rests);
    EXPECT_EQ(restored.deepestNesting(), replayed.deepestNesting());
    EXPECT_EQ(restored.strOtherColour(), replayed.strOtherColour());
    EXPECT_EQ(restored.target(), replayed.target());
    // A depth of 0 shows that the restoring call has left every handler it entered.
    EXPECT_EQ(restored.nestingDepth(), 0);
}

StoredEditorState Stored(int lowerCase, bool foreground, bool background, std::array<std::string, 3> texts,
                         std::string other) {
    return {lowerCase, foreground, background, std::move(texts), std::move(other)};
}

// The cases cover each letter-case state, texts that are out of range, empty or not numbers, both
// targets or neither, and other colours without a hash or with too many digits. They carry no
// expected result of their own, since the replayed editor supplies it.
INSTANTIATE_TEST_SUITE_P(
    StoredStates, RestoreStoredStateTest,
    ::testing::Values(RestoreCase{"NothingStored", {}},
                      RestoreCase{"ForegroundNavyOnYellow", Stored(0, true, false, {"0", "0", "128"}, "#FFFF00")},
                      RestoreCase{"LowerCase", Stored(1, false, true, {"171", "205", "239"}, "#000000")},
                      RestoreCase{"GreyLowerCaseOnForeground", Stored(2, true, false, {"10", "5", "1"}, "#0a0B0c")},
                      RestoreCase{"RefusedRed", Stored(0, false, true, {"300", "255", "255"}, "#000000")},
                      RestoreCase{"EveryChannelRefused", Stored(0, false, true, {"x", "", "-1"}, "#123456")},
                      RestoreCase{"BothTargets", Stored(0, true, true, {"1", "2", "3"}, "#000000")},
                      RestoreCase{"NeitherTarget", Stored(0, false, false, {"1", "2", "3"}, "#000000")},
                      RestoreCase{"OtherColourWhite", Stored(0, false, true, {"255", "255", "255"}, "#FFFFFF")},
                      RestoreCase{"OtherColourWithoutHash", Stored(1, false, true, {"9", "8", "7"}, "abc")},
                      RestoreCase{"OtherColourTooLong", Stored(0, true, false, {"9", "8", "7"}, "#12345678")}),
    CaseName);

// The designed end states, as the window shows them after start-up.
TEST(RestoreStoredStateEndTest, ForegroundNavyOnYellow) {
    Editor editor;
    editor.restoreStoredState(Stored(0, true, false, {"0", "0", "128"}, "#FFFF00"));
    EXPECT_EQ(editor.target(), Target::Foreground);
    EXPECT_EQ(editor.code(), "#000080");
    EXPECT_EQ(editor.hexText(Channel::Blue), "80");
    // The foreground is the saved target, so the three channel texts colour the sample's text, and
    // the stored other colour goes to its background.
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0, 0, 128));
    EXPECT_EQ(editor.sampleBackColour(), PackColour(255, 255, 0));
    EXPECT_EQ(editor.strOtherColour(), "#FFFF00");
    EXPECT_TRUE(EndStateHolds(editor));
}

TEST(RestoreStoredStateEndTest, NothingStoredIsTheStartState) {
    Editor restored;
    restored.restoreStoredState({});
    Editor reached;
    ReachStartState(reached);
    // The loop relies on the fields being numbered from 0 without gaps, with lblMainBackColour as
    // the last. A field declared after it would not be compared.
    for (int f = 0; f <= static_cast<int>(Field::lblMainBackColour); ++f) {
        const auto field = static_cast<Field>(f);
        EXPECT_EQ(testing::FieldValue(restored, field), testing::FieldValue(reached, field))
            << testing::FieldName(field);
    }
    EXPECT_EQ(restored.strOtherColour(), "#000000");
}

TEST(RestoreStoredStateEndTest, EveryChannelRefusedLeavesTheCodeEmpty) {
    Editor editor;
    // 300 is above 255, "abc" is not a number and "" holds nothing, so no channel gets a value and
    // no code is composed.
    editor.restoreStoredState(Stored(0, false, true, {"300", "abc", ""}, "#000000"));
    EXPECT_EQ(editor.code(), "");
    EXPECT_EQ(editor.sampleBackColour(), std::nullopt) << "the saved target's sample keeps the platform's colour";
    EXPECT_EQ(editor.strOtherColour(), "#000000");
}

// The swap is made of the target handler's own steps; as a person would do it, with the option deselected and
// selected again and then switched away and back, except that the option never leaves the target.
void ReplaySwapByClicks(Editor& editor) {
    // A target must be selected, since an empty optional may not be dereferenced. It is read
    // before the first step because that step deselects it.
    const Target target = *editor.target();
    editor.deselectTarget(target);
    editor.selectTarget(target);
    editor.selectTarget(OtherTarget(target));
    editor.selectTarget(target);
}

bool IsOption(const Change& change) {
    return change.field == Field::optForeground || change.field == Field::optBackground;
}

// The vector is taken by value, so the recorded trace stays whole for the check of the options.
// The remaining changes keep their order.
std::vector<Change> WithoutOptions(std::vector<Change> changes) {
    std::erase_if(changes, IsOption);
    return changes;
}

Field OptionField(Target target) {
    return target == Target::Foreground ? Field::optForeground : Field::optBackground;
}

class SwapSampleColoursTest : public ::testing::TestWithParam<Target> {};

// With the background as target, the code "#1E90FF" and the other colour "#000000" change places:
// the sample's background turns black and its text dodger blue, while the background stays
// selected.
TEST_P(SwapSampleColoursTest, ExchangesTheColoursAndKeepsTheTarget) {
    const Target target = GetParam();
    Editor editor;
    ReachStartState(editor);
    editor.selectTarget(target);
    editor.writeCode("#1E90FF");
    // The four values are copied before the swap, as the editor holds different ones afterwards.
    const std::optional<PackedColour> text = editor.sampleTextColour();
    const std::optional<PackedColour> back = editor.sampleBackColour();
    const std::string code = editor.code();
    const std::string other = editor.strOtherColour();

    editor.swapSampleColours();

    EXPECT_EQ(editor.target(), target);
    EXPECT_EQ(editor.sampleTextColour(), back);
    EXPECT_EQ(editor.sampleBackColour(), text);
    EXPECT_EQ(editor.code(), other) << "the fields show the colour the other target had";
    EXPECT_EQ(editor.strOtherColour(), code) << "the other colour is what the target had";
    EXPECT_TRUE(EndStateHolds(editor));

    // This also shows that the first swap left nothing behind that a later one would trip over.
    editor.swapSampleColours();
    EXPECT_EQ(editor.sampleTextColour(), text) << "a second swap undoes the first";
    EXPECT_EQ(editor.sampleBackColour(), back);
    EXPECT_EQ(editor.code(), code);
}

TEST_P(SwapSampleColoursTest, MakesTheClicksWritesWithoutLeavingTheTarget) {
    const Target target = GetParam();
    const auto prepare = [target](Editor& editor) {
        ReachStartState(editor);
        editor.writeLowerCase(1);
        editor.selectTarget(target);
        editor.writeCode("#0a0b0c");
        // Preparing has its own nested handlers, so the mark is reset last. Otherwise the depths
        // compared below could come from the preparation.
        editor.resetDeepestNesting();
    };
    Editor clicked;
    prepare(clicked);
    RecordingObserver clickTrace(clicked);
    ReplaySwapByClicks(clicked);

    Editor swapped;
    prepare(swapped);
    RecordingObserver swapTrace(swapped);
    swapped.swapSampleColours();

    // The option changes are left out here because the clicks deselect and reselect the target
    // first, which the swap does not do. They are checked separately below.
    EXPECT_EQ(WithoutOptions(swapTrace.changes), WithoutOptions(clickTrace.changes));
    std::vector<Field> options;
    for (const Change& change : swapTrace.changes) {
        if (IsOption(change)) {
            options.push_back(change.field);
        }
    }
    // For the background as target this is optForeground, then optBackground.
    EXPECT_EQ(options, (std::vector<Field>{OptionField(OtherTarget(target)), OptionField(target)}))
        << "the option leaves the target only for the switch away and back";
    EXPECT_EQ(swapped.deepestNesting(), clicked.deepestNesting());
    EXPECT_EQ(swapped.strOtherColour(), clicked.strOtherColour());
    EXPECT_EQ(swapTrace.rests.size(), 3U) << "at rest after the exchange and after each switch";
}

INSTANTIATE_TEST_SUITE_P(Targets, SwapSampleColoursTest, ::testing::Values(Target::Background, Target::Foreground),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return info.param == Target::Background ? "Background" : "Foreground";
                         });

TEST(SwapSampleColoursKeepsTest, TheLetterCase) {
    Editor editor;
    ReachStartState(editor);
    editor.writeLowerCase(1);
    editor.writeCode("#1e90ff");
    editor.swapSampleColours();
    // Black has no letters, so the kept case shows in the other colour, which must still be
    // "#1e90ff" and not its capital form.
    EXPECT_EQ(editor.code(), "#000000");
    EXPECT_EQ(editor.strOtherColour(), "#1e90ff");
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0x1E, 0x90, 0xFF));
    EXPECT_EQ(editor.sampleBackColour(), PackColour(0, 0, 0));
}

TEST(SwapSampleColoursKeepsTest, NothingWithNoTargetSelected) {
    Editor editor;
    ReachStartState(editor);
    // The start state has the background selected, so deselecting it leaves no target. The
    // observer comes after this step, so an empty trace speaks for the swap alone.
    editor.deselectTarget(Target::Background);
    RecordingObserver trace(editor);
    editor.swapSampleColours();
    EXPECT_TRUE(trace.changes.empty());
    EXPECT_EQ(editor.strOtherColour(), "#000000");
}

// A colour from outside is one write of the code field, exactly as typing its code over the field would be.
TEST(EnterColourTest, IsOneCodeWriteInTheSelectedCase) {
    // 0 is the clear box, 1 ticked and 2 greyed. Both 1 and 2 stand for lower case.
    for (const int lowerCase : {0, 1, 2}) {
        const auto prepare = [lowerCase](Editor& editor) {
            ReachStartState(editor);
            editor.writeLowerCase(lowerCase);
        };
        Editor typed;
        prepare(typed);
        RecordingObserver typedTrace(typed);
        typed.writeCode(lowerCase != 0 ? "#0a0b0c" : "#0A0B0C");

        Editor entered;
        prepare(entered);
        RecordingObserver enteredTrace(entered);
        entered.enterColour(PackColour(0x0A, 0x0B, 0x0C));

        // Entering the colour channel by channel would end in the same colour but leave a
        // different trace.
        EXPECT_EQ(enteredTrace.changes, typedTrace.changes) << "lower case " << lowerCase;
        // The braces make a vector of one element: a single rest, reached after all the changes.
        EXPECT_EQ(enteredTrace.rests, std::vector<std::size_t>{typedTrace.changes.size()});
        EXPECT_EQ(entered.code(), CodeOf(PackColour(0x0A, 0x0B, 0x0C), lowerCase != 0));
        EXPECT_EQ(entered.sampleBackColour(), PackColour(0x0A, 0x0B, 0x0C));
        EXPECT_EQ(entered.sampleTextColour(), PackColour(0, 0, 0)) << "only the selected target's colour changes";
    }
}

} // namespace
} // namespace prismel
