#include "colour_text.h"

#include "ascii_text.h"
#include "number_text.h"
#include "utf16_text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <charconv>
#include <limits>

namespace prismel {

namespace {

void appendPair(std::string& code, int value) {
    code += HexDigit(static_cast<unsigned>(value) >> 4);
    code += HexDigit(static_cast<unsigned>(value));
}

} // namespace

// The longest value, -9223372036854775808, takes 20 characters, so the buffer suffices.
std::string FormatDecimal(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatHex(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    char buffer[8];
    char* begin = buffer + sizeof buffer;
    do {
        *--begin = HexDigit(bits);
        bits >>= 4;
    } while (bits != 0);
    return std::string(begin, buffer + sizeof buffer);
}

std::int32_t HexToValue(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        if (IsBlank(c) || c == '\n') {
            continue;
        }
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            break;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::string> HexOfDecimalText(std::string_view text, std::string_view decimalSeparator) {
    const std::optional<long long> number = ParseNumber(text, decimalSeparator);
    // The range is tested before the cast, which would otherwise drop high bits.
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return FormatHex(static_cast<std::int32_t>(*number));
}

std::string ComposeColourCode(int red, int green, int blue) {
    std::string code;
    code.reserve(7);
    code += '#';
    appendPair(code, red);
    appendPair(code, green);
    appendPair(code, blue);
    return code;
}

std::array<std::string, 3> SplitColourCode(std::string_view code) {
    // Pairs are counted in the field's own units, so a character beyond the Basic Multilingual Plane fills two.
    std::string filled(CutToUtf16Length(code, 7));
    // Pads on the right: "#1E9" becomes "#1E9000" and splits into "1E", "90" and "00".
    filled.append(7 - Utf16Length(filled), '0');
    std::array<std::string, 3> pairs;
    for (std::size_t i = 0; i < 3; ++i) {
        // Pairs start at 1, 3 and 5. The first unit is skipped whatever it is, so "1E90FF" gives
        // "E9", "0F" and "F0".
        pairs[i] = ApplyCodeCase(Utf16Mid(filled, 1 + 2 * i, 2), false);
    }
    return pairs;
}

std::string ApplyCodeCase(std::string_view code, bool lowerCase) {
    // Unicode's simple case mapping, one character for one, from ICU's own tables: the same in every locale (a
    // Turkish "i" still becomes "I") and never longer in the fields' units, so a code that fits its field still does.
    std::string result;
    result.reserve(code.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(code.data());
    const auto length = static_cast<std::int32_t>(code.size());
    for (std::int32_t at = 0; at < length;) {
        const std::int32_t start = at;
        UChar32 c = 0;
        // Moves at past the character read and makes c negative for malformed bytes, hence the
        // saved start.
        U8_NEXT(bytes, at, length, c);
        if (c < 0) {
            // Stray bytes stay as they are.
            result.append(code.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
            continue;
        }
        const UChar32 mapped = lowerCase ? u_tolower(c) : u_toupper(c);
        char encoded[U8_MAX_LENGTH];
        std::int32_t written = 0;
        U8_APPEND_UNSAFE(encoded, written, mapped);
        result.append(encoded, static_cast<std::size_t>(written));
    }
    return result;
}

} // namespace prismel
