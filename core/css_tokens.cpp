/*
 * Splits CSS text into tokens, one for each call of read(), and offers two helpers that work on
 * plain text: one turns hex digits into channel bytes, the other finds a closing parenthesis. The
 * tokenizer's position m_at is the only state that moves: read() first steps over blanks and
 * comments, picks the kind of token from the next character or two, then leaves m_at just behind
 * what it took. Character tests go through a table of class bits built at compile time. Text that
 * fits no kind still comes back as a token, so a caller can go on reading after it.
 */
#include "css_tokens.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace prismel {

namespace {

// Bits, so that one table byte can hold several classes: a letter has 1 + 2, a digit 2 + 4, and
// "-" only 2.
enum CharClass : unsigned char { kNameStart = 1, kNameChar = 2, kDigit = 4, kBlank = 8 };

constexpr std::array<unsigned char, 256> MakeCharClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        // Bytes from 0x80 up count as letters, which keeps a UTF-8 character whole inside a name.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        classes[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
            (letter ? kNameStart : 0) | (letter || digit || c == '-' ? kNameChar : 0) | (digit ? kDigit : 0) |
            (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ? kBlank : 0));
    }
    return classes;
}

// Each character's classes in one look-up: the tokenizer asks several times per character.
constexpr std::array<unsigned char, 256> kCharClasses = MakeCharClasses();

bool Is(char c, CharClass k) {
    // Without the cast, a byte above 0x7F would give a negative index where char is signed.
    return (kCharClasses[static_cast<unsigned char>(c)] & k) != 0;
}
bool IsNameStart(char c) {
    return Is(c, kNameStart);
}
bool IsNameChar(char c) {
    return Is(c, kNameChar);
}
bool IsDigit(char c) {
    return Is(c, kDigit);
}

/// "255", "-5": a sign and up to nine digits, which a double holds exactly; nothing for any other number.
std::optional<double> ShortWholeNumber(std::string_view digits) {
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    // Nine digits make at most 999999999, which fits even a 32-bit long, so the sum below cannot
    // overflow.
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    long value = 0;
    for (const char c : digits) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return static_cast<double>(negative ? -value : value);
}

} // namespace

// Takes the digits without their "#" and gives four values from 0 to 255, the last being 255 when
// no alpha is written. Another length or a character that is no hex digit gives nothing.
std::optional<std::array<int, 4>> CssHexDigits(std::string_view digits) {
    std::array<int, 8> values{};
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigitValue(digits[i]);
        if (values[i] < 0) {
            return std::nullopt;
        }
    }
    if (digits.size() <= 4) {
        // A single digit stands for itself doubled, which is times 17: "8" gives 136, the same as
        // "88".
        return std::array<int, 4>{values[0] * 17, values[1] * 17, values[2] * 17,
                                  digits.size() == 4 ? values[3] * 17 : 255};
    }
    const auto pair = [&](std::size_t i) { return values[i] * 16 + values[i + 1]; };
    return std::array<int, 4>{pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : 255};
}

void CssTokenizer::skipBlanks() {
    const std::size_t size = m_text.size();
    while (m_at < size) {
        const char c = m_text[m_at];
        if (Is(c, kBlank)) {
            ++m_at;
        } else if (c == '/' && m_at + 1 < size && m_text[m_at + 1] == '*') {
            const std::size_t close = m_text.find("*/", m_at + 2);
            m_at = close == std::string_view::npos ? size : close + 2;
        } else {
            return;
        }
    }
}

CssToken CssTokenizer::read() {
    // A "/" may open a comment or be a token itself; skipBlanks() leaves it in place in the second
    // case.
    if (m_at < m_text.size() && (Is(m_text[m_at], kBlank) || m_text[m_at] == '/')) {
        skipBlanks(); // most tokens follow another at once, or a single space
    }
    CssToken token;
    token.begin = m_at;
    token.end = m_at;
    const std::size_t size = m_text.size();
    if (m_at >= size) {
        return token;
    }
    // Past the end this gives a character that is in no class, so the look-aheads below need no
    // bounds checks.
    const auto at = [&](std::size_t i) { return i < size ? m_text[i] : '\0'; };
    const auto nameEnd = [&](std::size_t i) {
        while (i < size && IsNameChar(m_text[i])) {
            ++i;
        }
        return i;
    };
    const char c = m_text[m_at];
    std::size_t i = m_at;
    // The punctuation of colour functions first, the commonest tokens there.
    switch (c) {
    case ',': token.kind = CssTokenKind::Comma; break;
    case '/': token.kind = CssTokenKind::Slash; break;
    case '(': token.kind = CssTokenKind::OpenParen; break;
    case ')': token.kind = CssTokenKind::CloseParen; break;
    case '*': token.kind = CssTokenKind::Delim; break;
    default: token.kind = CssTokenKind::End; break;
    }
    if (token.kind != CssTokenKind::End) {
        token.text = m_text.substr(m_at, 1);
        token.end = ++m_at;
        return token;
    }
    if (c == '+' || c == '-') {
        // Only i passes the sign; m_at stays on it, so "-x" can still be read as a name when no
        // number follows.
        ++i;
    }
    if (IsDigit(at(i)) || (at(i) == '.' && IsDigit(at(i + 1)))) {
        // A number: [+-] digits [. digits] [e [+-] digits], with at least one digit before or after the point.
        while (IsDigit(at(i))) {
            ++i;
        }
        // A point belongs to the number only with a digit behind it: "1." is the number 1, and the
        // point is left for the next token.
        if (at(i) == '.' && IsDigit(at(i + 1))) {
            ++i;
            while (IsDigit(at(i))) {
                ++i;
            }
        }
        if (at(i) == 'e' || at(i) == 'E') {
            // Looks ahead with its own index, since the "e" may begin a unit: "1e3" is 1000, but
            // in "1em" i stays before the "e" and "em" becomes the unit.
            std::size_t e = i + 1;
            if (at(e) == '+' || at(e) == '-') {
                ++e;
            }
            if (IsDigit(at(e))) {
                while (IsDigit(at(e))) {
                    ++e;
                }
                i = e;
            }
        }
        // from_chars takes no "+" sign.
        const std::size_t from = c == '+' ? m_at + 1 : m_at;
        bool readable = true;
        if (const std::optional<double> whole = ShortWholeNumber(m_text.substr(from, i - from))) {
            token.number = *whole; // the common case, exact without from_chars
        } else {
            const auto [end, error] = std::from_chars(m_text.data() + from, m_text.data() + i, token.number);
            // A value beyond the range of a double, such as "1e999", ends up here as unreadable.
            readable = error == std::errc() && end == m_text.data() + i && std::isfinite(token.number);
        }
        m_at = i;
        if (at(m_at) == '%') {
            ++m_at;
            token.kind = CssTokenKind::Percentage;
        } else if (IsNameStart(at(m_at)) || (at(m_at) == '-' && (IsNameStart(at(m_at + 1)) || at(m_at + 1) == '-'))) {
            // A "-" starts a unit only before a letter or another "-": "10-x" has the unit "-x",
            // while "10-5" gives 10 and then -5.
            const std::size_t unit = m_at;
            m_at = nameEnd(m_at);
            token.kind = CssTokenKind::Dimension;
            token.text = m_text.substr(unit, m_at - unit);
        } else {
            token.kind = CssTokenKind::Number;
        }
        if (!readable) {
            // Set last, to override the kind chosen above; the number and its unit are already
            // consumed, so reading goes on behind them.
            token.kind = CssTokenKind::Other;
        }
    } else if (IsNameStart(c) || (c == '-' && (IsNameStart(at(m_at + 1)) || at(m_at + 1) == '-'))) {
        // An identifier, or a function when a "(" follows at once.
        const std::size_t start = m_at;
        m_at = nameEnd(m_at);
        token.text = m_text.substr(start, m_at - start);
        if (at(m_at) == '(') {
            // The "(" is consumed but kept out of the text, so the token ends where
            // ClosingParenthesisAfter() expects to start.
            ++m_at;
            token.kind = CssTokenKind::Function;
        } else {
            token.kind = CssTokenKind::Ident;
        }
    } else if (c == '#' && IsNameChar(at(m_at + 1))) {
        // Takes any name characters, not just hex digits; CssHexDigits() is what turns down "zzz".
        const std::size_t start = ++m_at;
        m_at = nameEnd(m_at);
        token.kind = CssTokenKind::Hash;
        token.text = m_text.substr(start, m_at - start);
    } else {
        token.kind = c == '+' || c == '-' ? CssTokenKind::Delim : CssTokenKind::Other;
        token.text = m_text.substr(m_at, 1);
        // Taking one character even when it means nothing here guarantees that each call before
        // the end moves forward.
        ++m_at;
    }
    token.end = m_at;
    return token;
}

std::size_t ClosingParenthesisAfter(std::string_view text, std::size_t afterOpen) {
    // Starts at 1 for the parenthesis already passed. In "a(b) c)" read from 0, the depth goes to
    // 2, back to 1, then to 0 at index 6, and the result is 7.
    std::size_t depth = 1;
    for (std::size_t i = afterOpen; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return i + 1;
        }
    }
    return kNoClosingParenthesis;
}

} // namespace prismel
