/*
 * Scans a text from left to right and returns the first piece that converts to a colour. Bare
 * hexadecimal digits are tried first, against the whole trimmed text; after that the scan moves on
 * by whole words and sends each candidate to the hexadecimal, function or named-colour reader
 * according to how it begins and what follows it. A candidate that fails is passed over and the
 * scan goes on. Function arguments are first read into numbers with units, and only then does the
 * RGB or HSL converter decide which units it accepts.
 */
#include "css_colour.h"

#include "colour_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace prismel {

namespace {

// Each class is one bit, because a byte can belong to several: "a" is a word character, a
// hexadecimal digit and a letter at once, giving 1 + 2 + 4 = 7.
enum CharClass : unsigned char { kWord = 1, kHex = 2, kLetter = 4, kBlank = 8 };

constexpr std::array<unsigned char, 256> MakeCharClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        unsigned char k = 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        // Letters, digits, "-", "_" and anything beyond ASCII continue a CSS identifier or a number, so a colour
        // cannot end or begin next to one of them.
        if (letter || digit || c == '-' || c == '_' || c >= 0x80) {
            k |= kWord;
        }
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
            k |= kHex;
        }
        if (letter) {
            k |= kLetter;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            k |= kBlank;
        }
        classes[static_cast<std::size_t>(c)] = k;
    }
    return classes;
}

constexpr std::array<unsigned char, 256> kCharClasses = MakeCharClasses();

// The cast matters where char is signed: a byte from 0x80 up would otherwise become a negative
// index.
bool Is(char c, CharClass k) {
    return (kCharClasses[static_cast<unsigned char>(c)] & k) != 0;
}
bool IsHexDigit(char c) {
    return Is(c, kHex);
}
bool IsLetter(char c) {
    return Is(c, kLetter);
}
bool IsBlank(char c) {
    return Is(c, kBlank);
}
bool IsWordChar(char c) {
    return Is(c, kWord);
}

// Folds ASCII letters only and ignores the locale; other bytes pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the first argument is folded, so the second must already be in lower case.
bool SameWord(std::string_view word, std::string_view lowerCase) {
    return word.size() == lowerCase.size() &&
           std::equal(word.begin(), word.end(), lowerCase.begin(), [](char a, char b) { return Lower(a) == b; });
}

// The caller must have checked that the character is a hexadecimal digit; nothing is checked here.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return Lower(c) - 'a' + 10;
}

/// #rgb, #rgba, #rrggbb or #rrggbbaa without the "#"; alpha is dropped.
std::optional<PackedColour> HexDigitsColour(std::string_view digits) {
    // An empty text passes this test, but no length below accepts 0, so it still gives nothing.
    if (!std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
        return std::nullopt;
    }
    if (digits.size() == 3 || digits.size() == 4) {
        // Multiplying by 17 repeats the digit: "a" is 10, and 10 * 17 = 170, which is "aa".
        return PackColour(HexValue(digits[0]) * 17, HexValue(digits[1]) * 17, HexValue(digits[2]) * 17);
    }
    if (digits.size() == 6 || digits.size() == 8) {
        return PackColour(HexValue(digits[0]) * 16 + HexValue(digits[1]),
                          HexValue(digits[2]) * 16 + HexValue(digits[3]),
                          HexValue(digits[4]) * 16 + HexValue(digits[5]));
    }
    return std::nullopt;
}

// Clamping before the cast keeps huge values within int, and 127.5 (from 50%) gives 128.
int RoundChannel(double value) {
    // CSS Color 4: clamp to the channel's range, halves round up.
    return static_cast<int>(std::floor(std::clamp(value, 0.0, 255.0) + 0.5));
}

// None stands for the keyword "none", which carries the number 0 but is kept apart from a written
// 0 because the comma syntax refuses it.
enum class Unit { Number, Percent, Degrees, Gradians, Radians, Turns, None };

struct Value {
    double number = 0;
    Unit unit = Unit::Number;
};

/// Reads CSS function arguments from a position just after the "(".
class ArgumentReader {
public:
    // The reader keeps a view, so the text must outlive it.
    ArgumentReader(std::string_view text, std::size_t position) : m_text(text), m_at(position) {}

    void skipBlanks() {
        while (m_at < m_text.size() && IsBlank(m_text[m_at])) {
            ++m_at;
        }
    }

    // Blanks are consumed even when the character does not match, which costs nothing because the
    // next read would skip them too.
    bool take(char c) {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool next(char c) {
        skipBlanks();
        return m_at < m_text.size() && m_text[m_at] == c;
    }

    /// A number with its unit, or the keyword none.
    std::optional<Value> value() {
        skipBlanks();
        const std::size_t start = m_at;
        std::size_t i = m_at;
        if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-')) {
            ++i;
        }
        const std::size_t digitsStart = i;
        while (i < m_text.size() && m_text[i] >= '0' && m_text[i] <= '9') {
            ++i;
        }
        bool digits = i > digitsStart;
        // A point counts only with a digit after it: ".5" is a number, while "5." stops before the
        // point.
        if (i + 1 < m_text.size() && m_text[i] == '.' && m_text[i + 1] >= '0' && m_text[i + 1] <= '9') {
            ++i;
            while (i < m_text.size() && m_text[i] >= '0' && m_text[i] <= '9') {
                ++i;
            }
            digits = true;
        }
        if (!digits) {
            // The word is looked up from the start, sign included, so "+none" yields an empty word
            // and is refused.
            const std::string_view word = wordAt(start);
            if (SameWord(word, "none")) {
                m_at = start + word.size();
                return Value{0, Unit::None};
            }
            return std::nullopt;
        }
        // An "e" belongs to the number only when digits follow, with or without a sign. "1e2"
        // reads 100, while in "1em" the number ends at 1 and "em" is left to be judged as a unit.
        if (i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
            std::size_t e = i + 1;
            if (e < m_text.size() && (m_text[e] == '+' || m_text[e] == '-')) {
                ++e;
            }
            if (e < m_text.size() && m_text[e] >= '0' && m_text[e] <= '9') {
                while (e < m_text.size() && m_text[e] >= '0' && m_text[e] <= '9') {
                    ++e;
                }
                i = e;
            }
        }
        // from_chars takes no "+" sign.
        const std::size_t from = m_text[start] == '+' ? start + 1 : start;
        Value result;
        const auto [end, error] = std::from_chars(m_text.data() + from, m_text.data() + i, result.number);
        // A number too large for a double is refused here, as is a conversion that stops before
        // the end found above.
        if (error != std::errc() || end != m_text.data() + i || !std::isfinite(result.number)) {
            return std::nullopt;
        }
        m_at = i;
        if (m_at < m_text.size() && m_text[m_at] == '%') {
            ++m_at;
            result.unit = Unit::Percent;
            return result;
        }
        // The unit must touch the number. With "30 deg" the word here is empty, 30 is returned as
        // a plain number, and "deg" is left for the next read.
        const std::string_view unit = wordAt(m_at);
        if (unit.empty()) {
            return result;
        }
        constexpr std::pair<std::string_view, Unit> kUnits[] = {
            {"deg", Unit::Degrees}, {"grad", Unit::Gradians}, {"rad", Unit::Radians}, {"turn", Unit::Turns}};
        for (const auto& [name, u] : kUnits) {
            if (SameWord(unit, name)) {
                m_at += unit.size();
                result.unit = u;
                return result;
            }
        }
        // An unknown unit such as "px" refuses the value. The position has already moved past the
        // number, so the reader is not to be used for another attempt.
        return std::nullopt;
    }

    /// Three components and an optional alpha, in the comma syntax or the space syntax, up to and with the ")".
    std::optional<std::array<Value, 3>> components() {
        std::array<Value, 3> values;
        const std::optional<Value> first = value();
        if (!first) {
            return std::nullopt;
        }
        values[0] = *first;
        // What follows the first component fixes the syntax for the rest: after a comma, the
        // others must be separated by commas too; without one, a later comma makes the next value
        // unreadable.
        const bool commas = take(',');
        if (commas && first->unit == Unit::None) {
            return std::nullopt; // the comma syntax has no "none"
        }
        for (std::size_t i = 1; i < 3; ++i) {
            // The comma before the second component was taken above, so only the third still needs
            // one.
            if (i == 2 && commas && !take(',')) {
                return std::nullopt;
            }
            const std::optional<Value> v = value();
            if (!v || (commas && v->unit == Unit::None)) {
                return std::nullopt;
            }
            values[i] = *v;
        }
        // Alpha follows a comma in the comma syntax and a "/" in the space syntax. Its unit is
        // checked, so an angle there refuses the whole function, but its number is not kept.
        if (commas ? take(',') : take('/')) {
            const std::optional<Value> alpha = value();
            if (!alpha || (alpha->unit != Unit::Number && alpha->unit != Unit::Percent && alpha->unit != Unit::None)) {
                return std::nullopt;
            }
        }
        if (!take(')')) {
            return std::nullopt;
        }
        return values;
    }

private:
    std::string_view wordAt(std::size_t position) const {
        std::size_t end = position;
        while (end < m_text.size() && IsLetter(m_text[end])) {
            ++end;
        }
        return m_text.substr(position, end - position);
    }

    std::string_view m_text;
    std::size_t m_at;
};

// Each channel converts by its own unit, so numbers and percentages may be mixed: "100% 144 0"
// gives 255, 144, 0. An angle in one channel refuses the colour.
std::optional<PackedColour> RgbColour(const std::array<Value, 3>& values) {
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        switch (values[i].unit) {
        case Unit::Number: channels[i] = RoundChannel(values[i].number); break;
        case Unit::Percent: channels[i] = RoundChannel(values[i].number * 255.0 / 100.0); break;
        case Unit::None: channels[i] = 0; break;
        default: return std::nullopt;
        }
    }
    return PackColour(channels[0], channels[1], channels[2]);
}

std::optional<PackedColour> HslColour(const std::array<Value, 3>& values) {
    double hue = values[0].number;
    switch (values[0].unit) {
    case Unit::Number:
    case Unit::Degrees:
    case Unit::None: break;
    // A full circle is 400 gradians, so 200 gradians become 180 degrees.
    case Unit::Gradians: hue *= 0.9; break;
    case Unit::Radians: hue *= 180.0 / std::numbers::pi; break;
    case Unit::Turns: hue *= 360.0; break;
    case Unit::Percent: return std::nullopt;
    }
    // The remainder keeps the sign of the hue, hence the correction below: -30 becomes 330, and
    // 750 becomes 30.
    hue = std::fmod(hue, 360.0);
    if (hue < 0) {
        hue += 360.0;
    }
    std::array<double, 2> fractions{};
    for (std::size_t i = 1; i < 3; ++i) {
        // A plain number counts the same as a percentage, so 56 and 56% both give 0.56.
        if (values[i].unit != Unit::Percent && values[i].unit != Unit::Number && values[i].unit != Unit::None) {
            return std::nullopt;
        }
        fractions[i - 1] = std::clamp(values[i].number, 0.0, 100.0) / 100.0;
    }
    const double saturation = fractions[0];
    const double lightness = fractions[1];
    // CSS Color 4's conversion.
    const double a = saturation * std::min(lightness, 1.0 - lightness);
    // The offsets 0, 8 and 4 select red, green and blue. For hue 210, saturation 1 and lightness
    // 0.5, a is 0.5 and k comes to 7, 3 and 11; the results 0, 0.5 and 1 become the channels 0,
    // 128 and 255.
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        return lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return PackColour(RoundChannel(f(0) * 255.0), RoundChannel(f(8) * 255.0), RoundChannel(f(4) * 255.0));
}

std::optional<PackedColour> FunctionColour(std::string_view name, std::string_view text, std::size_t afterParen) {
    const bool rgb = SameWord(name, "rgb") || SameWord(name, "rgba");
    const bool hsl = SameWord(name, "hsl") || SameWord(name, "hsla");
    // Other functions give nothing, but the caller then resumes at the "(", so a colour inside
    // "linear-gradient(#abc, ...)" is still found.
    if (!rgb && !hsl) {
        return std::nullopt;
    }
    ArgumentReader reader(text, afterParen);
    const std::optional<std::array<Value, 3>> values = reader.components();
    if (!values) {
        return std::nullopt;
    }
    return rgb ? RgbColour(*values) : HslColour(*values);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t HexRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsHexDigit(text[end])) {
        ++end;
    }
    return end - from;
}

} // namespace

std::optional<PackedColour> FindCssColour(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kCssColourReadLimit));
    // A blank text also passes the digit test, but its length of 0 is refused and the scan below
    // finds nothing.
    if (const std::string_view whole = Trimmed(text); std::all_of(whole.begin(), whole.end(), IsHexDigit)) {
        if (const std::optional<PackedColour> bare = HexDigitsColour(whole)) {
            return bare;
        }
    }
    // Each turn starts at a "#", at the first character of a word, or at something between words.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {
            const std::size_t run = HexRun(text, i + 1);
            std::size_t end = i + 1 + run;
            // The digits must end where the word ends, so "#1e90ffz" is not read as its first six
            // digits.
            if (end == text.size() || !IsWordChar(text[end])) {
                if (const std::optional<PackedColour> colour = HexDigitsColour(text.substr(i + 1, run))) {
                    return colour;
                }
            }
            // The rest of a refused word is skipped with it; otherwise "#red" would go on to match
            // the colour name "red".
            while (end < text.size() && IsWordChar(text[end])) {
                ++end;
            }
            i = end;
            continue;
        }
        if (!IsWordChar(c)) {
            ++i;
            continue;
        }
        const bool letter = IsLetter(c);
        std::size_t end = i + 1;
        while (end < text.size() && IsWordChar(text[end])) {
            ++end;
        }
        const std::string_view word = text.substr(i, end - i);
        // Exactly eight characters means "0x" and six digits. Shorter forms such as "0xABC" begin
        // with a digit and fall to the next branch, which passes over them.
        if (word.size() == 8 && word[0] == '0' && Lower(word[1]) == 'x') {
            if (const std::optional<PackedColour> colour = HexDigitsColour(word.substr(2))) {
                return colour;
            }
        } else if (!letter) {
            // a number, or a word that no colour begins like
        } else if (end < text.size() && text[end] == '(') {
            if (const std::optional<PackedColour> colour = FunctionColour(word, text, end + 1)) {
                return colour;
            }
        } else if (i == 0 || text[i - 1] != '.') {
            // A word after a "." is a class name or a file extension, not a colour.
            if (const std::optional<PackedColour> colour = CssNamedColour(word)) {
                return colour;
            }
        }
        // Resuming after the whole word keeps its tail from being tried alone, as "red" in
        // "tiered" would be.
        i = end;
    }
    return std::nullopt;
}

} // namespace prismel
