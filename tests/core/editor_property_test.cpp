// Long random sequences of edits from the start state, with hostile texts among them. After every edit the network
// must be at rest within 16 nested handlers; after an edit that began at a slider, a hexadecimal field or a code of
// the form #RRGGBB, from a state in which the end-state statements held, they must hold again.
//
// PRISMEL_PROPERTY_SEED and PRISMEL_PROPERTY_EDITS choose another run, for example
//   PRISMEL_PROPERTY_SEED=7 PRISMEL_PROPERTY_EDITS=5000000 build/tests/core/editor_property_test

#include "core/editor.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

namespace prismel {
namespace {

// Inclusive limit: a depth of exactly 16 passes. It applies to one edit at a time, as the loop
// resets the deepest nesting before every edit.
constexpr int kNestingBound = 16;

// An unset or empty variable gives the fallback. A text that does not start with a number gives 0,
// as strtoull reports it, and an edit count of 0 skips the loop; "12abc" gives 12.
unsigned long long FromEnvironment(const char* name, unsigned long long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return std::strtoull(text, nullptr, 10);
}

// All draws come from one engine, so the edits depend on the seed and on the order of calls.
// Adding or moving a draw changes the edits after it for a given seed.
class EditGenerator {
public:
    explicit EditGenerator(unsigned long long seed) : m_random(seed) {}

    // The distribution includes both ends, so n - 1 is the largest result. n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string text() {
        static const char* const pieces[] = {
            "0",
            "1",
            "2",
            "5",
            "7",
            "9",
            "25",
            "255",
            "256",
            "300",
            "A",
            "F",
            "a",
            "f",
            "G",
            "z",
            "x",
            " ",
            "\t",
            "\n",
            "+",
            "-",
            ".",
            ",",
            "#",
            "e",
            "0x",
            "\xC3\xA9",         // e acute
            "\xD7\x90",         // Hebrew alef, right to left
            "\xF0\x9F\x98\x80", // an emoji, two units
            "\x01",
            "\x7F",
            "\xFF",
        };
        std::string result;
        // Length counts pieces, not bytes. One text in four may have up to 23 pieces, enough to
        // overrun a hexadecimal or code field; the others have 0 to 4, so the empty text comes up
        // often.
        const int length = below(4) == 0 ? below(24) : below(5);
        for (int i = 0; i < length; ++i) {
            result += pieces[below(static_cast<int>(std::size(pieces)))];
        }
        return result;
    }

    std::string hexPair() {
        static const char digits[] = "0123456789ABCDEFabcdef";
        std::string pair;
        // 22 covers the sixteen digits in upper case plus six lower-case letters and leaves out
        // the literal's closing null, which sizeof would count. Letter case may be mixed within a
        // pair.
        pair += digits[below(22)];
        pair += digits[below(22)];
        return pair;
    }

    std::string wellFormedCode() { return "#" + hexPair() + hexPair() + hexPair(); }

private:
    std::mt19937_64 m_random;
};

// The loop casts below(7) to this type, so a new kind needs that 7 raised and a case in the
// switch.
enum class EditKind { Slider, Decimal, Hex, WellFormedCode, OtherCode, Target, LowerCase };

TEST(EditorPropertyTest, RandomEditsKeepTheNetworkConsistent) {
    const unsigned long long seed = FromEnvironment("PRISMEL_PROPERTY_SEED", 20261222);
    const unsigned long long edits = FromEnvironment("PRISMEL_PROPERTY_EDITS", 200000);

    Editor editor;
    testing::ReachStartState(editor);
    // Attached only after the start-up writes, so they are not counted as the user's and kept
    // begins false for the three channels.
    testing::DecimalOwnership ownership(editor);
    EditGenerator generate(seed);

    bool held = testing::EndStateHolds(editor, ownership.kept);
    ASSERT_TRUE(held);
    int deepest = 0;
    unsigned long long checked = 0;

    for (unsigned long long n = 0; n < edits; ++n) {
        const auto kind = static_cast<EditKind>(generate.below(7));
        const Channel channel = kChannels[static_cast<std::size_t>(generate.below(3))];
        std::string described;
        editor.resetDeepestNesting();
        switch (kind) {
        case EditKind::Slider: {
            // One write in ten takes a value from -172 to 427, to reach past both ends of the
            // slider; the rest stay within 0 to 255.
            const int value = generate.below(10) == 0 ? generate.below(600) - 172 : generate.below(256);
            described = "slider " + std::to_string(value);
            editor.writeSlider(channel, value);
            break;
        }
        case EditKind::Decimal: {
            const std::string text = generate.below(2) == 0 ? FormatDecimal(generate.below(300)) : generate.text();
            described = "decimal \"" + text + "\"";
            editor.writeDecimalText(channel, text);
            break;
        }
        case EditKind::Hex: {
            const std::string text = generate.below(2) == 0 ? generate.hexPair() : generate.text();
            described = "hex \"" + text + "\"";
            editor.writeHexText(channel, text);
            break;
        }
        case EditKind::WellFormedCode: {
            const std::string code = generate.wellFormedCode();
            described = "code \"" + code + "\"";
            editor.writeCode(code);
            break;
        }
        case EditKind::OtherCode: {
            const std::string code = (generate.below(2) == 0 ? "#" : "") + generate.text();
            described = "code \"" + code + "\"";
            editor.writeCode(code);
            break;
        }
        case EditKind::Target:
            described = "target switch";
            editor.selectTarget(editor.target() == Target::Background ? Target::Foreground : Target::Background);
            break;
        case EditKind::LowerCase: {
            // One time in eight this writes 2, the third state, which counts as on. Otherwise the
            // setting is flipped, so both 1 and 2 go to 0.
            const int value = generate.below(8) == 0 ? 2 : (editor.isLowerCase() ? 0 : 1);
            described = "lower case " + std::to_string(value);
            editor.writeLowerCase(value);
            break;
        }
        }

        ASSERT_EQ(editor.nestingDepth(), 0) << "edit " << n << ": " << described;
        ASSERT_FALSE(editor.blnBuildingCode()) << "edit " << n << ": " << described;
        ASSERT_LE(editor.deepestNesting(), kNestingBound) << "edit " << n << ": " << described;
        deepest = std::max(deepest, editor.deepestNesting());

        // Worked out after every kind of edit, even one that promises nothing, because the result
        // becomes the starting condition for the next.
        const ::testing::AssertionResult holds = testing::EndStateHolds(editor, ownership.kept);
        const bool promised = kind == EditKind::Slider || kind == EditKind::Hex || kind == EditKind::WellFormedCode;
        if (promised && held) {
            ++checked;
            ASSERT_TRUE(holds) << "edit " << n << " (seed " << seed << "): " << described;
        }
        // Must come after the check above, which needs held to describe the state before this
        // edit.
        held = holds;
    }

    ::testing::Test::RecordProperty("deepest_nesting", deepest);
    std::cout << "seed " << seed << ", " << edits << " edits, end state checked after " << checked
              << ", deepest nesting " << deepest << " handlers\n";
}

} // namespace
} // namespace prismel
