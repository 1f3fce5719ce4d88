#pragma once

// Shared pieces for the editor tests: an observer that records every change, the state that start-up leaves when
// nothing is stored, and the statements that hold once the network has come to rest.

#include "core/editor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace prismel::testing {

/// A field's value as text: the text of a text field, the number of a slider or check box, "selected" or "" for an
/// option, the packed colour of a sample colour in hexadecimal ("default" while the platform's colour stands).
std::string FieldValue(const Editor& editor, Field field);
const char* FieldName(Field field);

struct Change {
    Field field;
    std::string value;
    int depth;
    bool operator==(const Change&) const = default;
};
void PrintTo(const Change& change, std::ostream* os);

class RecordingObserver : public EditorObserver {
public:
    explicit RecordingObserver(Editor& editor) : m_editor(editor) { m_editor.setObserver(this); }
    ~RecordingObserver() { m_editor.setObserver(nullptr); }

    void fieldChanged(Field field) override;
    void networkAtRest() override { rests.push_back(changes.size()); }

    std::vector<Change> changes;
    /// How many changes had been seen each time the network came to rest.
    std::vector<std::size_t> rests;
    /// The values a field took, in order.
    std::vector<std::string> valuesOf(Field field) const;
    void clear() {
        changes.clear();
        rests.clear();
    }

private:
    Editor& m_editor;
};

/// Tracks, per channel, whether the decimal field holds a text the user typed that no handler has rewritten since:
/// a change made outside any handler is the user's.
class DecimalOwnership : public EditorObserver {
public:
    explicit DecimalOwnership(Editor& editor) : m_editor(editor) { editor.setObserver(this); }
    ~DecimalOwnership() { m_editor.setObserver(nullptr); }
    DecimalOwnership(const DecimalOwnership&) = delete;
    DecimalOwnership& operator=(const DecimalOwnership&) = delete;

    void fieldChanged(Field field) override {
        for (const Channel channel : kChannels) {
            if (field == DecimalField(channel)) {
                kept[ChannelIndex(channel)] = m_editor.nestingDepth() == 0;
            }
        }
    }

    std::array<bool, 3> kept{};

private:
    Editor& m_editor;
};

/// Runs, on a freshly created editor, the writes that start-up makes with nothing stored: 255 into the three decimal
/// fields, "#000000" as the other colour, then the target switched away and back.
void ReachStartState(Editor& editor);

/// Whether the end-state statements hold. decimalKept[c] says that channel c's decimal field holds a text the user
/// typed that no handler has rewritten since, which is allowed to differ from the slider.
::testing::AssertionResult EndStateHolds(const Editor& editor, const std::array<bool, 3>& decimalKept = {});

} // namespace prismel::testing
