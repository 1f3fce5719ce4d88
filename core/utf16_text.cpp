#include "utf16_text.h"

namespace prismel {

namespace {

struct Character {
    std::size_t bytes;
    std::size_t units;
};

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

Character characterAt(std::string_view text, std::size_t at) {
    // Well-formed UTF-8 only, as Unicode's table of byte sequences gives it: no overlong form, no encoded surrogate
    // (half a character on its own) and nothing beyond U+10FFFF. Anything else is stray bytes, each of which the
    // text fields show as one replacement character.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t bytes = 1;
    std::size_t units = 1;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead < 0x80) {
        return {1, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        units = 2;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, 1};
    }
    if (at + bytes > text.size()) {
        return {1, 1};
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < secondLow || second > secondHigh) {
        return {1, 1};
    }
    for (std::size_t i = 2; i < bytes; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) {
            return {1, 1};
        }
    }
    return {bytes, units};
}

} // namespace

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character c = characterAt(text, at);
        at += c.bytes;
        units += c.units;
    }
    return units;
}

std::string_view CutToUtf16Length(std::string_view text, std::size_t maxUnits) {
    // Texts within the limit are the common case and are returned without decoding when the bytes alone prove it.
    if (text.size() <= maxUnits) {
        return text;
    }
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Character c = characterAt(text, at);
        if (units + c.units > maxUnits) {
            break;
        }
        at += c.bytes;
        units += c.units;
    }
    return text.substr(0, at);
}

std::string_view Utf16Mid(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t units = 0;
    std::size_t at = 0;
    std::size_t first = text.size();
    std::size_t last = text.size();
    while (at < text.size()) {
        const Character c = characterAt(text, at);
        if (units >= start && first == text.size()) {
            first = at;
        }
        if (units + c.units > start + count) {
            last = at;
            break;
        }
        at += c.bytes;
        units += c.units;
    }
    if (first >= last) {
        return {};
    }
    return text.substr(first, last - first);
}

} // namespace prismel
