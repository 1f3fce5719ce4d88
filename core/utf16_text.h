#pragma once

// Texts are held as UTF-8, but their lengths and positions are counted as the window's text fields count them: in
// UTF-16 units, one for most characters and two for a character beyond the Basic Multilingual Plane (most emoji).
// A cut never splits a character. A byte that is not part of well-formed UTF-8 (an overlong form or an encoded
// surrogate among them) counts as one character of one unit, as the fields show each such byte as one replacement
// character.

#include <cstddef>
#include <string_view>

namespace prismel {

std::size_t Utf16Length(std::string_view text);

/// The longest start of the text that is at most maxUnits long.
std::string_view CutToUtf16Length(std::string_view text, std::size_t maxUnits);

/// The characters that lie wholly within units [start, start + count), as the platform's Mid does with positions
/// counted from 0. Fewer, or none, when the text is shorter.
std::string_view Utf16Mid(std::string_view text, std::size_t start, std::size_t count);

} // namespace prismel
