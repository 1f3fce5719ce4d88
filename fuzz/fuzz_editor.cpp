// The update network under a stream of edits decoded from the fuzzer's bytes, from the state that start-up leaves
// with nothing stored. After every edit the network must be at rest within 16 nested handlers, every field within
// its range and length, and, after an edit that began at a slider, a hexadecimal field or a code of the form
// #RRGGBB from a state in which the end-state statements held, they must hold again.
//
// The bytes: the first chooses the decimal separator (even ".", odd ","); then each edit is one byte saying what is
// edited, followed by its value:
//   byte % 6 == 0  slider (channel (byte / 8) % 3): one byte 0..255, or four bytes of any int when byte >= 128
//               1  decimal text of the channel: a length byte, then that many bytes of text (any bytes)
//               2  hexadecimal text of the channel: as the decimal text
//               3  colour code: as the decimal text
//               4  target: foreground when byte >= 128, else background
//               5  lower case: one byte, taken as a signed number (only 0, 1 and 2 are accepted)

#include "core/editor.h"
#include "core/number_text.h"
#include "core/utf16_text.h"
#include "tests/core/editor_fixture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace prismel;

constexpr int kNestingBound = 16;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_position >= m_size; }
    std::uint8_t byte() { return empty() ? 0 : m_data[m_position++]; }
    std::int32_t int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | byte();
        }
        std::int32_t result;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }
    std::string_view text() {
        const std::size_t wanted = byte();
        const std::size_t length = std::min(wanted, m_size - std::min(m_position, m_size));
        const std::string_view result(reinterpret_cast<const char*>(m_data) + m_position, length);
        m_position += length;
        return result;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

bool IsWellFormedCode(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return false;
    }
    for (const char c : text.substr(1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        }
    }
    return out;
}

[[noreturn]] void Fail(std::size_t edit, const std::string& described, const std::string& what) {
    std::fprintf(stderr, "fuzz_editor: after edit %zu (%s): %s\n", edit, described.c_str(), what.c_str());
    std::abort();
}

std::string ChannelName(Channel channel) {
    return channel == Channel::Red ? "red" : channel == Channel::Green ? "green" : "blue";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    Editor editor(bytes.byte() % 2 == 0 ? "." : ",");
    prismel::testing::ReachStartState(editor);
    prismel::testing::DecimalOwnership ownership(editor);

    bool held = prismel::testing::EndStateHolds(editor, ownership.kept);
    if (!held) {
        Fail(0, "start", prismel::testing::EndStateHolds(editor, ownership.kept).message());
    }

    for (std::size_t n = 1; !bytes.empty(); ++n) {
        const std::uint8_t op = bytes.byte();
        const Channel channel = kChannels[(op / 8) % 3];
        bool promised = false;
        std::string described;
        editor.resetDeepestNesting();
        switch (op % 6) {
        case 0: {
            const int value = op >= 128 ? bytes.int32() : bytes.byte();
            described = ChannelName(channel) + " slider " + std::to_string(value);
            editor.writeSlider(channel, value);
            promised = true;
            break;
        }
        case 1: {
            const std::string_view text = bytes.text();
            described = ChannelName(channel) + " decimal \"" + Printable(text) + "\"";
            editor.writeDecimalText(channel, text);
            break;
        }
        case 2: {
            const std::string_view text = bytes.text();
            described = ChannelName(channel) + " hexadecimal \"" + Printable(text) + "\"";
            editor.writeHexText(channel, text);
            promised = true;
            break;
        }
        case 3: {
            const std::string_view text = bytes.text();
            described = "code \"" + Printable(text) + "\"";
            editor.writeCode(text);
            promised = IsWellFormedCode(text);
            break;
        }
        case 4: {
            const Target target = op >= 128 ? Target::Foreground : Target::Background;
            described = target == Target::Foreground ? "select foreground" : "select background";
            editor.selectTarget(target);
            break;
        }
        default: {
            const int value = static_cast<std::int8_t>(bytes.byte());
            described = "lower case " + std::to_string(value);
            editor.writeLowerCase(value);
            break;
        }
        }

        if (editor.nestingDepth() != 0 || editor.blnBuildingCode()) {
            Fail(n, described, "the network is not at rest");
        }
        if (editor.deepestNesting() > kNestingBound) {
            Fail(n, described, std::to_string(editor.deepestNesting()) + " handlers nested");
        }
        for (const Channel c : kChannels) {
            if (editor.slider(c) < Editor::kSliderMin || editor.slider(c) > Editor::kSliderMax) {
                Fail(n, described, ChannelName(c) + " slider at " + std::to_string(editor.slider(c)));
            }
            if (Utf16Length(editor.decimalText(c)) > Editor::kDecimalMaxLength ||
                Utf16Length(editor.hexText(c)) > Editor::kHexMaxLength) {
                Fail(n, described, ChannelName(c) + " text longer than its field");
            }
        }
        if (Utf16Length(editor.code()) > Editor::kCodeMaxLength) {
            Fail(n, described, "code \"" + Printable(editor.code()) + "\" longer than its field");
        }
        if (!editor.target()) {
            Fail(n, described, "no target selected");
        }

        const ::testing::AssertionResult holds = prismel::testing::EndStateHolds(editor, ownership.kept);
        if (promised && held && !holds) {
            Fail(n, described, holds.message());
        }
        held = holds;
    }
    return 0;
}
