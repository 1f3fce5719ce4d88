#pragma once

// The few ASCII character rules that the readers and writers of colour texts, numbers and the settings file share.
// Each format decides which of them it takes (a decimal field skips only blanks; the settings file also line
// breaks); none of them knows about letters beyond ASCII, which only ApplyCodeCase (colour_text.h) changes.

namespace prismel {

/// A space or a tab.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

/// A line feed or a carriage return.
constexpr bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

constexpr bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The value of a hexadecimal digit in either letter case ('7' 7, 'b' and 'B' 11), or -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (IsDecimalDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

constexpr bool IsHexDigit(char c) {
    return HexDigitValue(c) >= 0;
}

/// The upper-case hexadecimal digit of the value's low four bits: 11 'B', 0x1F 'F'.
constexpr char HexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 0xF];
}

/// An ASCII capital in lower case; any other byte as it is.
constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace prismel
