/*
 * Checks writing a colour to one side of the sample, text or background, whichever of the two is
 * the selected target. When the side is the target, the colour goes through the code field; when
 * it is not, the fields stay as they are and the colour becomes the other colour. The
 * parameterised test runs the four pairings, and the two plain tests check the number of writes
 * and the letter case.
 */
#include "core/editor.h"
#include "editor_fixture.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

using testing::EndStateHolds;
using testing::ReachStartState;
using testing::RecordingObserver;

constexpr PackedColour kDodgerBlue = PackColour(0x1E, 0x90, 0xFF);
constexpr PackedColour kTomato = PackColour(0xFF, 0x63, 0x47);

// target is the option selected beforehand, and side is the part of the sample that is written.
struct WriteCase {
    const char* name;
    Target target;
    Target side;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterSampleColourTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(EnterSampleColourTest, ChangesOnlyThatColourAndKeepsTheTarget) {
    const WriteCase& c = GetParam();
    Editor editor;
    ReachStartState(editor);
    editor.selectTarget(c.target);
    // Tomato is neither the black nor the white of the start state, so a mix-up of the two sides
    // cannot go unnoticed.
    editor.writeCode("#FF6347");
    const std::optional<PackedColour> before =
        c.side == Target::Foreground ? editor.sampleBackColour() : editor.sampleTextColour();

    editor.enterSampleColour(c.side, kDodgerBlue);

    EXPECT_EQ(editor.target(), c.target);
    const std::optional<PackedColour> written =
        c.side == Target::Foreground ? editor.sampleTextColour() : editor.sampleBackColour();
    EXPECT_EQ(written, kDodgerBlue);
    const std::optional<PackedColour> kept =
        c.side == Target::Foreground ? editor.sampleBackColour() : editor.sampleTextColour();
    // In this branch the kept colour is the unselected side's, compared with its earlier value. In
    // the other it is the target's own, so it must still be tomato.
    if (c.side == c.target) {
        EXPECT_EQ(editor.code(), "#1E90FF") << "the fields show the new colour";
        EXPECT_EQ(kept, before);
    } else {
        EXPECT_EQ(editor.code(), "#FF6347") << "the fields keep the target's colour";
        EXPECT_EQ(editor.strOtherColour(), "#1E90FF") << "the set-aside colour is the new one";
        EXPECT_EQ(kept, kTomato);
    }
    EXPECT_TRUE(EndStateHolds(editor));
}

INSTANTIATE_TEST_SUITE_P(
    Sides, EnterSampleColourTest,
    ::testing::Values(WriteCase{"TextWhileTextIsTheTarget", Target::Foreground, Target::Foreground},
                      WriteCase{"BackgroundWhileTextIsTheTarget", Target::Foreground, Target::Background},
                      WriteCase{"TextWhileBackgroundIsTheTarget", Target::Background, Target::Foreground},
                      WriteCase{"BackgroundWhileBackgroundIsTheTarget", Target::Background, Target::Background}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised tests run under the prefix "Sides/", so a plain test can share the suite's
// name.
TEST(EnterSampleColourTest, TheSelectedTargetTakesOneWriteOfTheCode) {
    Editor editor;
    ReachStartState(editor);
    editor.selectTarget(Target::Foreground);
    RecordingObserver observer(editor);
    editor.enterSampleColour(Target::Foreground, kDodgerBlue);
    EXPECT_EQ(observer.valuesOf(Field::txtHTMLColour), std::vector<std::string>{"#1E90FF"});
    EXPECT_TRUE(observer.valuesOf(Field::optForeground).empty());
    EXPECT_TRUE(observer.valuesOf(Field::optBackground).empty());
    EXPECT_EQ(observer.rests.size(), 1U) << "one edit, one rest";
}

TEST(EnterSampleColourTest, WritesInTheSelectedLetterCase) {
    Editor editor;
    ReachStartState(editor);
    editor.writeLowerCase(1);
    // The start state leaves the background selected, so the text is the unselected side and its
    // code is found in the other colour.
    editor.enterSampleColour(Target::Foreground, kDodgerBlue);
    EXPECT_EQ(editor.strOtherColour(), "#1e90ff");
    EXPECT_EQ(editor.sampleTextColour(), kDodgerBlue);
}

} // namespace
} // namespace prismel
