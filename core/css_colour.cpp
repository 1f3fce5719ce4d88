/*
 * Scans a text from left to right for the first thing that reads as a colour. A text of nothing
 * but hex digits is tried first; after that the loop takes one "#" run, one word or one function
 * at a time and moves behind it whole, so that no piece of a longer word is taken for a colour.
 * Functions go to ReadCssColourFunction and names to CssNamedColour. The first reason met on the
 * way is kept, and comes back only when nothing later gives a colour.
 */
#include "css_colour.h"

#include "colour_names.h"
#include "css_colour_function.h"
#include "css_tokens.h"
#include "gamut_mapping.h"

#include <algorithm>
#include <array>

namespace prismel {

namespace {

// Bits that combine: "a" is a word character, a hex digit and a letter at once.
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

bool Is(char c, CharClass k) {
    // The cast matters: where char is signed, a byte from 0x80 up would otherwise index in front
    // of the table.
    return (kCharClasses[static_cast<unsigned char>(c)] & k) != 0;
}
bool IsHexChar(char c) {
    return Is(c, kHex);
}
bool IsLetter(char c) {
    return Is(c, kLetter);
}
bool IsCssBlank(char c) {
    return Is(c, kBlank);
}
bool IsWordChar(char c) {
    return Is(c, kWord);
}

/// #rgb, #rgba, #rrggbb or #rrggbbaa without the "#"; alpha is dropped.
std::optional<PackedColour> HexDigitsColour(std::string_view digits) {
    if (const std::optional<std::array<int, 4>> rgba = CssHexDigits(digits)) {
        return PackColour((*rgba)[0], (*rgba)[1], (*rgba)[2]);
    }
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsCssBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsCssBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t HexRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsHexChar(text[end])) {
        ++end;
    }
    return end - from;
}

} // namespace

std::optional<PackedColour> PackedColourOf(const CssColourValue& colour) {
    return PackedSrgbOf(colour.space, ChannelsOf(colour));
}

std::optional<PackedColour> FindCssColour(std::string_view text) {
    return FindCssColourOrReason(text).colour;
}

CssColourFinding FindCssColourOrReason(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kCssColourReadLimit));
    // "abc" alone is read as hex digits here; amid other text it is looked up as a name instead,
    // and "1E90FF" is passed over as a word that begins with a digit.
    if (const std::string_view whole = Trimmed(text); std::all_of(whole.begin(), whole.end(), IsHexChar)) {
        if (const std::optional<PackedColour> bare = HexDigitsColour(whole)) {
            return {bare, {}};
        }
    }
    std::string reason;
    // Each turn starts at a "#", at the first character of a word, or at something between words.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {
            const std::size_t run = HexRun(text, i + 1);
            std::size_t end = i + 1 + run;
            // The digits have to end the word: in "#abcxyz" the run "abc" is followed by "x", so
            // it is not read as #abc.
            if (end == text.size() || !IsWordChar(text[end])) {
                if (const std::optional<PackedColour> colour = HexDigitsColour(text.substr(i + 1, run))) {
                    return {colour, {}};
                }
            }
            // Takes the rest of the word along. Without this, "#gold" would go on at "gold" and
            // give the named colour.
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
        unsigned char lettersOnly = letter ? kLetter : 0; // as every colour name is
        std::size_t end = i + 1;
        for (; end < text.size(); ++end) {
            const unsigned char k = kCharClasses[static_cast<unsigned char>(text[end])];
            if ((k & kWord) == 0) {
                break;
            }
            // The letter bit survives only while each character is a letter; "dark-red" loses it
            // at the "-" and is not looked up.
            lettersOnly &= k;
        }
        const std::string_view word = text.substr(i, end - i);
        if (end < text.size() && text[end] == '(') {
            // A function is read whole or skipped whole: a colour word inside one that cannot be read is no colour.
            if (!IsCssColourFunctionName(word)) {
                end = ClosingParenthesisAfter(text, end + 1);
                if (end == kNoClosingParenthesis) {
                    // With no closing parenthesis the rest of the text belongs to the function, so
                    // the search ends, though a reason found earlier is still returned.
                    break;
                }
                i = end;
                continue;
            }
            std::size_t close = 0;
            const CssColourReading reading = ReadCssColourFunction(word, text, end + 1, close);
            if (reading.colour) {
                if (const std::optional<PackedColour> colour = PackedColourOf(*reading.colour)) {
                    return {colour, {}};
                }
            }
            // A function can fail without a reason to tell; a later one may then still supply it.
            if (reason.empty()) {
                reason = reading.reason;
            }
            // This is behind the closing parenthesis, or the end of the text when there is none,
            // so the scan moves forward either way.
            i = close;
            continue;
        }
        // Exactly "0x" and six digits: "0x1E9" has another length and is skipped as a word that
        // begins with a digit.
        if (word.size() == 8 && word[0] == '0' && Lower(word[1]) == 'x') {
            if (const std::optional<PackedColour> colour = HexDigitsColour(word.substr(2))) {
                return {colour, {}};
            }
        } else if (!letter) {
            // a number, or a word that no colour begins like
        } else if (lettersOnly != 0 && (i == 0 || text[i - 1] != '.')) {
            // A word after a "." is a class name or a file extension, not a colour.
            if (const std::optional<PackedColour> colour = CssNamedColour(word)) {
                return {colour, {}};
            }
            // Only noted, so in "currentcolor red" the search goes on and finds red.
            if (reason.empty() && SameCssWord(word, "currentcolor")) {
                reason = std::string(word) + " cannot be read here";
            }
        }
        i = end;
    }
    return {std::nullopt, reason};
}

} // namespace prismel
