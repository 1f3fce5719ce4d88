#pragma once

// The tokens of CSS text, as far as colour values need them: identifiers, functions ("rgb("), hashes, numbers,
// percentages and dimensions ("90deg"), commas, slashes, other single characters, parentheses and blanks. Comments
// count as blanks. Anything the colour grammar has no use for (strings, escapes, brackets) is a token of its own
// kind, Other, that no rule accepts.

#include "ascii_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace prismel {

/// Whether a word of the text is the keyword `lowerCase` in any letter case; CSS keywords ignore the case of ASCII
/// letters only.
constexpr bool SameCssWord(std::string_view word, std::string_view lowerCase) {
    return word.size() == lowerCase.size() &&
           std::equal(word.begin(), word.end(), lowerCase.begin(), [](char a, char b) { return Lower(a) == b; });
}

/// The red, green, blue and alpha (each 0..255) of the digits of a hex colour, "abc", "abcd", "1e90ff" or
/// "1e90ff80" without the "#"; nothing for another number of digits or a character that is no hex digit.
std::optional<std::array<int, 4>> CssHexDigits(std::string_view digits);

enum class CssTokenKind : unsigned char {
    Ident,
    Function,
    Hash,
    Number,
    Percentage,
    Dimension,
    Comma,
    Slash,
    Delim,
    OpenParen,
    CloseParen,
    Blank,
    End,
    Other,
};

struct CssToken {
    CssTokenKind kind = CssTokenKind::End;
    /// The name of an identifier or function (without the "("), the digits of a hash (without the "#"), the unit
    /// of a dimension, or the character of a delimiter.
    std::string_view text;
    /// The value of a number, percentage or dimension.
    double number = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// Splits a text into tokens from a position on. A number too large for a double is an Other token.
class CssTokenizer {
public:
    CssTokenizer(std::string_view text, std::size_t position) : m_text(text), m_at(position) {}

    /// The next token that is not a blank, consumed.
    CssToken next() {
        if (m_hasPeeked) {
            m_hasPeeked = false;
            return m_peeked;
        }
        return read();
    }
    /// The next token that is not a blank, left in place.
    const CssToken& peek() {
        if (!m_hasPeeked) {
            m_peeked = read();
            m_hasPeeked = true;
        }
        return m_peeked;
    }
    /// Where the next token, or the blanks before it, begin.
    std::size_t position() const { return m_hasPeeked ? m_peeked.begin : m_at; }

private:
    // The blanks, then the token after them.
    CssToken read();
    void skipBlanks();

    std::string_view m_text;
    std::size_t m_at;
    // A token that peek() has read and next() has not yet taken.
    CssToken m_peeked;
    bool m_hasPeeked = false;
};

/// The position just after the ")" that closes the "(" just before `afterOpen`, counting the parentheses of every
/// function and group in between; nothing when the text ends first.
std::size_t ClosingParenthesisAfter(std::string_view text, std::size_t afterOpen);
inline constexpr std::size_t kNoClosingParenthesis = static_cast<std::size_t>(-1);

} // namespace prismel
