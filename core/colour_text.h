#pragma once

// The five forms of a colour and the conversions between them.
//
//   channel value    a whole number 0..255, held by the sliders
//   decimal text     "0".."255", no sign, no leading zeros
//   hexadecimal text "0".."FF", upper case, unpadded ("A", not "0A")
//   colour code      "#RRGGBB": the three hexadecimal texts, each padded to a pair
//   packed colour    R + 256*G + 65536*B, the form the sample label is painted with
//
// Every function here is pure: plain values in, plain values out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prismel {

using PackedColour = std::uint32_t;

/// Decimal text of any integer ("-5" for -5).
std::string FormatDecimal(long long value);

/// Upper-case hexadecimal text without padding: 0 -> "0", 15 -> "F", 255 -> "FF". A negative value is written as
/// its 32-bit two's complement ("FFFFFFFF" for -1), as the platform's hexadecimal conversion does.
std::string FormatHex(std::int32_t value);

/// Reads a text as a hexadecimal number: blanks, tabs and line feeds anywhere are skipped, digits are read from the
/// start up to the first character that is not a hexadecimal digit, and no digit at all reads 0. More than eight
/// digits keep the low 32 bits.
std::int32_t HexToValue(std::string_view text);

/// The hexadecimal text of the number a text holds (see ParseNumber), rounded halves-to-even; nothing when the text
/// holds no number or one outside the 32-bit range.
std::optional<std::string> HexOfDecimalText(std::string_view text, std::string_view decimalSeparator = ".");

/// "#RRGGBB" in upper case; each value is taken modulo 256.
std::string ComposeColourCode(int red, int green, int blue);

/// The three pairs of a code that begins with "#": filled out with "0" to 7 characters, pairs taken from positions
/// 2, 4 and 6 (counted from 1), in upper case. Characters after the seventh are ignored.
std::array<std::string, 3> SplitColourCode(std::string_view code);

/// The whole text in lower case when the flag is set, otherwise in upper case, by Unicode's simple case mapping in
/// no particular locale; bytes that are not well-formed UTF-8 stay as they are.
std::string ApplyCodeCase(std::string_view code, bool lowerCase);

/// R + 256*G + 65536*B.
constexpr PackedColour PackColour(int red, int green, int blue) {
    return static_cast<PackedColour>(red & 0xFF) | (static_cast<PackedColour>(green & 0xFF) << 8) |
           (static_cast<PackedColour>(blue & 0xFF) << 16);
}

/// The channel values of a packed colour; bits above the blue byte are ignored.
constexpr int RedOf(PackedColour colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(PackedColour colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int BlueOf(PackedColour colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

} // namespace prismel
