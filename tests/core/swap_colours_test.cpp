/*
 * Checks that SwapSampleColours exchanges the text and background colours of an Editor while the
 * chosen target stays chosen. Each case brings a new editor to its start state, writes a code into
 * the target, swaps, and compares both the packed colours and the code texts.
 */
#include "core/swap_colours.h"

#include "core/editor.h"
#include "editor_fixture.h"

#include <gtest/gtest.h>

namespace prismel {
namespace {

using testing::EndStateHolds;
using testing::ReachStartState;

TEST(SwapSampleColoursTest, ExchangesTheColoursAndKeepsTheTarget) {
    for (const Target target : {Target::Background, Target::Foreground}) {
        Editor editor;
        ReachStartState(editor);
        editor.selectTarget(target);
        editor.writeCode("#1E90FF");
        // Taken before the swap, since the editor is changed in place and the old values are what
        // the checks need.
        const std::optional<PackedColour> text = editor.sampleTextColour();
        const std::optional<PackedColour> back = editor.sampleBackColour();
        const std::string code = editor.code();
        const std::string other = editor.strOtherColour();

        SwapSampleColours(editor);

        EXPECT_EQ(editor.target(), target);
        EXPECT_EQ(editor.sampleTextColour(), back);
        EXPECT_EQ(editor.sampleBackColour(), text);
        EXPECT_EQ(editor.code(), other) << "the fields show the colour the other target had";
        EXPECT_EQ(editor.strOtherColour(), code) << "the other colour is what the target had";
        EXPECT_TRUE(EndStateHolds(editor));

        // The swap is its own inverse, so nothing may be lost on the way there.
        SwapSampleColours(editor);
        EXPECT_EQ(editor.sampleTextColour(), text) << "a second swap undoes the first";
        EXPECT_EQ(editor.sampleBackColour(), back);
        EXPECT_EQ(editor.code(), code);
    }
}

TEST(SwapSampleColoursTest, KeepsTheLetterCase) {
    Editor editor;
    ReachStartState(editor);
    editor.writeLowerCase(1);
    // The case can be checked only on the code texts: the packed colour is the same for #1e90ff
    // and #1E90FF.
    editor.writeCode("#1e90ff");
    SwapSampleColours(editor);
    EXPECT_EQ(editor.code(), "#000000");
    EXPECT_EQ(editor.strOtherColour(), "#1e90ff");
    EXPECT_EQ(editor.sampleTextColour(), PackColour(0x1E, 0x90, 0xFF));
    EXPECT_EQ(editor.sampleBackColour(), PackColour(0, 0, 0));
}

} // namespace
} // namespace prismel
