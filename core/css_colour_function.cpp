/*
 * Reads CSS colour functions into a CssColourValue, or tells why one cannot be read.
 * ReadCssColourFunction finds the closing parenthesis, turns away text with var(), env() or attr()
 * in it, then runs a ColourParser once for the syntax and once more for the values. Apart from
 * color-mix(), the functions read an optional "from" colour, bind its channels to keywords and
 * pass on to a shared reader for the channels and alpha. Colours nest through colour(), with a
 * depth that counts down. The parser's methods consume one shared tokenizer, so their call order
 * is the order of the syntax.
 */
#include "css_colour_function.h"

#include "colour_mix.h"
#include "colour_names.h"
#include "css_calc.h"
#include "css_tokens.h"

#include <algorithm>
#include <array>
#include <span>

namespace prismel {

namespace {

// Deeper nesting than this (colours within colours, parentheses within calc()) is not read, so that no text can
// exhaust the stack.
constexpr int kMaxDepth = 24;
// A name quoted in a reason is cut after this many bytes.
constexpr std::size_t kMaxQuotedName = 40;

// Used to walk back from a "(" to the start of the name before it. Bytes from 0x80 up count as
// part of the name, so that "évar(" is not taken for "var(".
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Sets no space, so it relies on a new CssColourValue being in sRGB. Channels become fractions:
// 144 is stored as about 0.565.
CssColourValue SrgbValue(int red, int green, int blue, double alpha = 1) {
    CssColourValue colour;
    colour.channels = {red / 255.0, green / 255.0, blue / 255.0};
    colour.alpha = alpha;
    return colour;
}

std::optional<CssColourValue> HexColour(std::string_view digits) {
    if (const std::optional<std::array<int, 4>> rgba = CssHexDigits(digits)) {
        // The alpha is kept here, since a mix or a relative colour around this one can make use of
        // it.
        return SrgbValue((*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3] / 255.0);
    }
    return std::nullopt;
}

/// A name from the text, cut short enough for a tool tip, never inside a UTF-8 sequence.
std::string Quoted(std::string_view name) {
    if (name.size() <= kMaxQuotedName) {
        return std::string(name);
    }
    // name[cut] is the first byte to be left out. While it is a UTF-8 continuation byte (10xxxxxx)
    // the cut moves back, so the last character is dropped whole instead of being split.
    std::size_t cut = kMaxQuotedName;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(name.substr(0, cut)) + "\xE2\x80\xA6"; // "…"
}

// Used only to word a reason. The entries are in lower case, like the other words compared through
// SameCssWord.
constexpr std::string_view kSystemColours[] = {
    "accentcolor", "accentcolortext", "activetext",   "buttonborder",     "buttonface",  "buttontext",    "canvas",
    "canvastext",  "field",           "fieldtext",    "graytext",         "highlight",   "highlighttext", "linktext",
    "mark",        "marktext",        "selecteditem", "selecteditemtext", "visitedtext",
};

/// The var(), env() or attr() anywhere between two positions, as "var(--brand)"; empty when there is none.
std::string SubstitutionBetween(std::string_view text, std::size_t from, std::size_t to) {
    // Only the word before each "(" needs a look.
    for (std::size_t open = text.find('(', from); open < to; open = text.find('(', open + 1)) {
        // Stops at `from`, so a name that begins before the searched stretch is not looked at as a
        // whole.
        std::size_t start = open;
        while (start > from && (IsNameChar(text[start - 1]))) {
            --start;
        }
        const std::string_view name = text.substr(start, open - start);
        // The three names wanted have three or four letters, so the length rules out other
        // functions before any comparison.
        if (name.size() != 3 && name.size() != 4) {
            continue;
        }
        static constexpr std::string_view kSubstitutions[] = {"var", "env", "attr"};
        for (const std::string_view substitution : kSubstitutions) {
            if (SameCssWord(name, substitution)) {
                CssTokenizer tokens(text.substr(0, to), open + 1);
                const CssToken argument = tokens.next();
                // Only the first identifier is quoted: "var(--brand, red)" is told as
                // "var(--brand)", without its fallback.
                return std::string(substitution) + "(" +
                       (argument.kind == CssTokenKind::Ident ? Quoted(argument.text) : "") + ")";
            }
        }
    }
    return {};
}

// Bits that a ChannelRule combines to say which ways of writing a channel are accepted.
enum Allowed : unsigned { kNumber = 1, kPercent = 2, kAngle = 4, kNone = 8 };

// The hue rules have a fullPercent of 0; they do not accept percentages, so the number is not used
// there.
struct ChannelRule {
    unsigned allowed;
    double fullPercent; // what 100% is worth in the channel's units
};

// A channel written as "none" has the value 0 and is marked missing; the mark is carried into the
// result, so it stays distinct from a written 0.
struct Channel {
    double value = 0;
    bool missing = false;
};

/// Reads colour values from a tokenizer; remembers why a colour could not be read when there is a reason to tell.
/// Whether a value reads never depends on the numbers in it, so a parser told to check the syntax only skips the
/// conversions and mixing, and its colours are of no use beyond telling that the text reads.
class ColourParser {
public:
    enum class Work : bool { SyntaxOnly, Values };

    explicit ColourParser(CssTokenizer& tokens, Work work = Work::Values)
        : m_tokens(tokens), m_values(work == Work::Values) {}

    const std::string& reason() const { return m_reason; }

    // Reads one colour, whatever its form. Nested colours come back through here, which is why the
    // depth is tested at this point: a color-mix() within a color-mix() takes one level more, and
    // at 0 the reading fails instead of recursing on.
    std::optional<CssColourValue> colour(int depthLeft) {
        if (depthLeft <= 0) {
            return std::nullopt;
        }
        const CssToken token = m_tokens.next();
        switch (token.kind) {
        case CssTokenKind::Hash: return HexColour(token.text);
        case CssTokenKind::Ident: return keywordColour(token.text);
        case CssTokenKind::Function: return function(token.text, depthLeft - 1);
        default: return std::nullopt;
        }
    }

    /// The function whose name token has just been read.
    std::optional<CssColourValue> function(std::string_view name, int depthLeft) {
        // Each reader called from here consumes the arguments and the closing parenthesis too. An
        // unknown name falls through to nothing, without a reason.
        if (SameCssWord(name, "rgb") || SameCssWord(name, "rgba")) {
            return rgb(depthLeft);
        }
        if (SameCssWord(name, "hsl") || SameCssWord(name, "hsla")) {
            return hslOrHwb(ColourSpace::Hsl, depthLeft);
        }
        if (SameCssWord(name, "hwb")) {
            return hslOrHwb(ColourSpace::Hwb, depthLeft);
        }
        if (SameCssWord(name, "lab")) {
            return lightnessFunction(ColourSpace::Lab, depthLeft);
        }
        if (SameCssWord(name, "lch")) {
            return lightnessFunction(ColourSpace::Lch, depthLeft);
        }
        if (SameCssWord(name, "oklab")) {
            return lightnessFunction(ColourSpace::Oklab, depthLeft);
        }
        if (SameCssWord(name, "oklch")) {
            return lightnessFunction(ColourSpace::Oklch, depthLeft);
        }
        if (SameCssWord(name, "color")) {
            return colorFunction(depthLeft);
        }
        if (SameCssWord(name, "color-mix")) {
            return colorMix(depthLeft);
        }
        if (SameCssWord(name, "light-dark")) {
            // Recognised only to give a reason; the return below still yields no colour.
            tell("light-dark() cannot be read here");
        }
        return std::nullopt;
    }

private:
    void tell(std::string reason) {
        // The first reason stays. A nested colour fails before the function around it does, so the
        // cause closest to the problem is the one reported.
        if (m_reason.empty()) {
            m_reason = std::move(reason);
        }
    }

    bool take(CssTokenKind kind) {
        // Peeks before consuming, so a token of another kind is left in place. This is what lets
        // the callers test for optional parts such as an alpha or a comma.
        if (m_tokens.peek().kind == kind) {
            m_tokens.next();
            return true;
        }
        return false;
    }

    bool takeWord(std::string_view lowerCase) {
        const CssToken token = m_tokens.peek();
        if (token.kind == CssTokenKind::Ident && SameCssWord(token.text, lowerCase)) {
            m_tokens.next();
            return true;
        }
        return false;
    }

    std::optional<CssColourValue> keywordColour(std::string_view word) {
        if (const std::optional<PackedColour> named = CssNamedColour(word)) {
            return SrgbValue(static_cast<int>(*named & 0xFF), static_cast<int>((*named >> 8) & 0xFF),
                             static_cast<int>((*named >> 16) & 0xFF));
        }
        if (SameCssWord(word, "transparent")) {
            // Black with an alpha of 0; the alpha has its effect when the colour is mixed or used
            // as an origin.
            return SrgbValue(0, 0, 0, 0);
        }
        if (SameCssWord(word, "currentcolor")) {
            tell(std::string(word) + " cannot be read here");
            return std::nullopt;
        }
        for (const std::string_view system : kSystemColours) {
            if (SameCssWord(word, system)) {
                tell("the system colour " + std::string(word) + " cannot be read here");
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    /// One channel: a number, percentage or angle as the rule allows, none, a keyword, or calc().
    std::optional<Channel> channel(const ChannelRule& rule, std::span<const CalcKeyword> keywords, int depthLeft) {
        // The token is consumed whether or not it fits, so a caller that wants to try another
        // syntax afterwards has to restore the tokenizer.
        const CssToken token = m_tokens.next();
        // Numbers, percentages, angles, keywords and calc() results all pass through here, so the
        // rule is applied in one place. With a fullPercent of 255, 50% becomes 127.5; with 0.4 it
        // becomes 0.2.
        const auto typed = [&](double value, CalcType type) -> std::optional<Channel> {
            switch (type) {
            case CalcType::Number:
                // A rule for angles takes plain numbers as well, so a hue can be written as 210 or
                // 210deg.
                if ((rule.allowed & (kNumber | kAngle)) != 0) {
                    return Channel{value};
                }
                return std::nullopt;
            case CalcType::Percentage:
                if ((rule.allowed & kPercent) != 0) {
                    return Channel{value * rule.fullPercent / 100};
                }
                return std::nullopt;
            case CalcType::Angle:
                if ((rule.allowed & kAngle) != 0) {
                    return Channel{value};
                }
                return std::nullopt;
            }
            return std::nullopt;
        };
        switch (token.kind) {
        case CssTokenKind::Number: return typed(token.number, CalcType::Number);
        case CssTokenKind::Percentage: return typed(token.number, CalcType::Percentage);
        case CssTokenKind::Dimension:
            if (const std::optional<double> degrees = DegreesPerUnit(token.text)) {
                return typed(token.number * *degrees, CalcType::Angle);
            }
            return std::nullopt;
        case CssTokenKind::Ident:
            if (SameCssWord(token.text, "none")) {
                if ((rule.allowed & kNone) != 0) {
                    return Channel{0, true};
                }
                return std::nullopt;
            }
            // Keywords are bound only in a relative colour. Otherwise the span is empty and a word
            // such as "r" does not read.
            for (const CalcKeyword& keyword : keywords) {
                if (SameCssWord(token.text, keyword.name)) {
                    return typed(keyword.value, CalcType::Number);
                }
            }
            return std::nullopt;
        case CssTokenKind::Function:
            if (SameCssWord(token.text, "calc")) {
                // ReadCalc consumes the ")" of the calc() as well, so the tokenizer then stands at
                // the next channel. Its result has a type, so calc(10% * 2) is held to the same
                // rule as 20%.
                if (const std::optional<CalcValue> value = ReadCalc(m_tokens, keywords, depthLeft)) {
                    return typed(value->value, value->type);
                }
            }
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    /// "/ alpha" (or ", alpha" in the comma syntax) if there is one, then the ")"; the alpha held in 0..1.
    std::optional<Channel> alphaAndEnd(bool commas, std::span<const CalcKeyword> keywords, int depthLeft) {
        // Without a written alpha the colour is opaque.
        Channel alpha{1};
        if (take(commas ? CssTokenKind::Comma : CssTokenKind::Slash)) {
            // 100% is worth 1 here, so 50% gives 0.5. "none" is accepted after a slash but not in
            // the comma syntax.
            const std::optional<Channel> read =
                channel({kNumber | kPercent | (commas ? 0u : kNone), 1}, keywords, depthLeft);
            if (!read) {
                return std::nullopt;
            }
            alpha = *read;
            // Brings 150% and an infinite calc() down to 1. A missing alpha has the value 0 and
            // keeps its mark.
            alpha.value = std::clamp(alpha.value, 0.0, 1.0);
        }
        if (!take(CssTokenKind::CloseParen)) {
            return std::nullopt;
        }
        return alpha;
    }

    /// The alpha, if any, and the ")" into the result; false when they do not read.
    bool finish(CssColourValue& result, bool commas, std::span<const CalcKeyword> keywords, int depthLeft) {
        const std::optional<Channel> alpha = alphaAndEnd(commas, keywords, depthLeft);
        if (!alpha) {
            return false;
        }
        result.alpha = alpha->value;
        // The first three marks belong to the channels, the fourth to the alpha.
        result.missing[3] = alpha->missing;
        return true;
    }

    /// "from <colour>" at the start of a relative colour: the colour in the function's space.
    std::optional<std::optional<CssColourValue>> origin(ColourSpace space, int depthLeft) {
        // The result has two layers. The outer one is empty when a "from" is there but its colour
        // does not read, which has to end the function; the inner one is empty when there is no
        // "from" at all, which is fine. Callers test them in that order.
        if (!takeWord("from")) {
            return std::optional<CssColourValue>();
        }
        const std::optional<CssColourValue> from = colour(depthLeft);
        if (!from) {
            return std::nullopt;
        }
        // While only the syntax is checked, the colour goes back unconverted. Its numbers do not
        // fit the space, but its presence is enough for the caller to bind the keyword names.
        if (!m_values) {
            return std::optional<CssColourValue>(*from);
        }
        CssColourValue converted = ConvertForMixing(*from, space);
        // Taken before the marks are cleared, so that ChannelsOf still sees which channels are
        // missing. After that each channel is a plain number that a keyword can stand for.
        converted.channels = ChannelsOf(converted);
        converted.missing = {};
        return std::optional<CssColourValue>(converted);
    }

    /// Three channels by their rules, the alpha and the ")", in the space syntax; the keywords stand for the
    /// channels of the colour the value starts from, if any.
    std::optional<CssColourValue> spaceSyntax(ColourSpace space, const std::array<ChannelRule, 3>& rules,
                                              std::span<const CalcKeyword> keywords, int depthLeft) {
        CssColourValue result;
        result.space = space;
        // No separator is looked for between channels: a comma would come to channel() as a token
        // that does not read, and the function would fail. The values stay in the units of the
        // rules, so callers that need another scale or a limit apply it afterwards.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::optional<Channel> c = channel(rules[i], keywords, depthLeft);
            if (!c) {
                return std::nullopt;
            }
            result.channels[i] = c->value;
            result.missing[i] = c->missing;
        }
        if (!finish(result, false, keywords, depthLeft)) {
            return std::nullopt;
        }
        return result;
    }

    std::optional<CssColourValue> rgb(int depthLeft) {
        const std::optional<std::optional<CssColourValue>> from = origin(ColourSpace::Srgb, depthLeft);
        if (!from) {
            return std::nullopt;
        }
        std::array<CalcKeyword, 4> keywords{};
        std::span<const CalcKeyword> bound;
        if (*from) {
            const Channels& c = (*from)->channels;
            // Keywords use the scale of the written syntax: a red of 0.5 is bound as 127.5, and
            // calc(r / 2) is then 63.75. The division by 255 at the end brings it back to a
            // fraction.
            keywords = {{{"r", c[0] * 255}, {"g", c[1] * 255}, {"b", c[2] * 255}, {"alpha", (*from)->alpha}}};
            // The span points into the local array, so the array has to live until the channels
            // are read. Without an origin the span stays empty.
            bound = keywords;
        }
        constexpr ChannelRule kModern{kNumber | kPercent | kNone, 255};
        std::optional<CssColourValue> result;
        // A copy of the tokenizer serves as a bookmark for a second attempt from the first value
        // on.
        const CssTokenizer start = m_tokens;
        // The comma syntax: three numbers or three percentages, then perhaps an alpha; never with "from".
        if (!*from) {
            bool commas = false;
            result = rgbWithCommas(depthLeft, commas);
            if (!result && commas) {
                return std::nullopt; // a comma after the first value: the comma syntax or nothing
            }
            if (!result) {
                // For "rgb(30 144 255)" the comma attempt has consumed the 30 and more when it
                // notices that no comma follows. Going back lets the space syntax read all three
                // values.
                m_tokens = start;
            }
        }
        if (!result) {
            result = spaceSyntax(ColourSpace::Srgb, {kModern, kModern, kModern}, bound, depthLeft);
        }
        if (!result) {
            return std::nullopt;
        }
        // Written values are held in range; those of a relative colour keep what its origin had, so that a colour
        // outside sRGB is mapped into it rather than clipped.
        for (double& c : result->channels) {
            // A written 300 is held to 255 and becomes 1. In a relative colour a value of 280
            // stays and becomes about 1.098, for the gamut mapping to deal with. The clamp works
            // on the 0..255 scale, so it has to come before the division.
            c = (*from ? c : std::clamp(c, 0.0, 255.0)) / 255.0;
        }
        return result;
    }

    /// `commas` tells whether a comma followed the first value, so that the text can be nothing but this syntax.
    std::optional<CssColourValue> rgbWithCommas(int depthLeft, bool& commas) {
        CssColourValue result;
        std::optional<CssTokenKind> kind;
        for (std::size_t i = 0; i < 3; ++i) {
            if (i > 0 && !take(CssTokenKind::Comma)) {
                return std::nullopt;
            }
            // Past the first round this line is reached only after a comma was taken. "rgb(1, 2
            // 3)" therefore fails with `commas` set, and the caller does not try the space syntax.
            commas = i > 0;
            // Looked at before channel() consumes it, since the comparison below needs the kind of
            // token as written and not just the value.
            const CssToken token = m_tokens.peek();
            const std::optional<Channel> c = channel({kNumber | kPercent, 255}, {}, depthLeft);
            // Numbers and percentages are not mixed here (calc() counts as either).
            const bool percent = token.kind == CssTokenKind::Percentage;
            const bool number = token.kind == CssTokenKind::Number;
            // "rgb(10, 20%, 30)" fails at 20%, because the first value fixed the kind as a number.
            // A calc() sets neither flag, so it fits beside both and leaves the kind open for the
            // next value.
            if (!c || (kind && (percent || number) && kind != token.kind)) {
                return std::nullopt;
            }
            if (percent || number) {
                kind = token.kind;
            }
            result.channels[i] = c->value;
        }
        if (!finish(result, true, {}, depthLeft)) {
            return std::nullopt;
        }
        return result;
    }

    std::optional<CssColourValue> hslOrHwb(ColourSpace space, int depthLeft) {
        const std::optional<std::optional<CssColourValue>> from = origin(space, depthLeft);
        if (!from) {
            return std::nullopt;
        }
        // hsl() and hwb() have the same shape, a hue and two values up to 100. They differ in the
        // names of their keywords and in the comma syntax, which only hsl() has.
        const bool hsl = space == ColourSpace::Hsl;
        std::array<CalcKeyword, 4> keywords{};
        std::span<const CalcKeyword> bound;
        if (*from) {
            // These two channels are stored as fractions, while the syntax counts to 100: a
            // saturation of 0.5 is bound as 50. The hue is in degrees in both.
            const Channels& c = (*from)->channels;
            keywords = {
                {{"h", c[0]}, {hsl ? "s" : "w", c[1] * 100}, {hsl ? "l" : "b", c[2] * 100}, {"alpha", (*from)->alpha}}};
            bound = keywords;
        }
        constexpr ChannelRule kHue{kNumber | kAngle | kNone, 0};
        constexpr ChannelRule kFraction{kNumber | kPercent | kNone, 100};
        std::optional<CssColourValue> result;
        const CssTokenizer start = m_tokens;
        if (hsl && !*from) {
            bool commas = false;
            result = hslWithCommas(depthLeft, commas);
            if (!result && commas) {
                return std::nullopt;
            }
            if (!result) {
                // As in rgb(), the failed attempt has consumed tokens, and the space syntax has to
                // begin again at the hue.
                m_tokens = start;
            }
        }
        if (!result) {
            result = spaceSyntax(space, {kHue, kFraction, kFraction}, bound, depthLeft);
        }
        if (!result) {
            return std::nullopt;
        }
        // Starts at 1 because the hue is neither scaled nor limited. A written 60 or 60% becomes
        // 0.6, and 120 is held to 100 and becomes 1, while a relative colour keeps its 1.2.
        for (std::size_t i = 1; i < 3; ++i) {
            double& c = result->channels[i];
            c = (*from ? c : std::clamp(c, 0.0, 100.0)) / 100.0;
        }
        return result;
    }

    std::optional<CssColourValue> hslWithCommas(int depthLeft, bool& commas) {
        CssColourValue result;
        result.space = ColourSpace::Hsl;
        // "none" is not among the accepted forms here, unlike in the space syntax.
        const std::optional<Channel> hue = channel({kNumber | kAngle, 0}, {}, depthLeft);
        if (!hue || !take(CssTokenKind::Comma)) {
            return std::nullopt;
        }
        // Set as soon as the comma after the hue is taken: from here on a failure is final and the
        // caller does not go back to the start.
        commas = true;
        result.channels[0] = hue->value;
        for (std::size_t i = 1; i < 3; ++i) {
            // The comma before the saturation was taken above, so only the one before the
            // lightness remains.
            if (i == 2 && !take(CssTokenKind::Comma)) {
                return std::nullopt;
            }
            // Only percentages are accepted: "hsl(210, 60, 50)" is not read, while "hsl(210 60
            // 50)" is, through the space syntax.
            const std::optional<Channel> c = channel({kPercent, 100}, {}, depthLeft);
            if (!c) {
                return std::nullopt;
            }
            result.channels[i] = c->value;
        }
        if (!finish(result, true, {}, depthLeft)) {
            return std::nullopt;
        }
        return result;
    }

    // lab(), lch(), oklab() and oklch().
    std::optional<CssColourValue> lightnessFunction(ColourSpace space, int depthLeft) {
        const std::optional<std::optional<CssColourValue>> from = origin(space, depthLeft);
        if (!from) {
            return std::nullopt;
        }
        // These two flags settle all differences between the four functions: `polar` selects
        // chroma and hue over a and b, and `ok` selects the scale.
        const bool polar = space == ColourSpace::Lch || space == ColourSpace::Oklch;
        const bool ok = space == ColourSpace::Oklab || space == ColourSpace::Oklch;
        std::array<CalcKeyword, 4> keywords{};
        std::span<const CalcKeyword> bound;
        if (*from) {
            const Channels& c = (*from)->channels;
            // Bound without scaling, since the stored channels are in the units of the syntax
            // already: l runs to 1 in the OK spaces and to 100 in the others.
            keywords = {{{"l", c[0]}, {polar ? "c" : "a", c[1]}, {polar ? "h" : "b", c[2]}, {"alpha", (*from)->alpha}}};
            bound = keywords;
        }
        // Serves both as the worth of 100% and as the upper limit further down: 50% is 50 in lab()
        // and 0.5 in oklab().
        const double lightnessMax = ok ? 1 : 100;
        const ChannelRule lightness{kNumber | kPercent | kNone, lightnessMax};
        // 100% is 125 for lab's a and b, 150 for lch's chroma, 0.4 for all three in the OK spaces.
        const ChannelRule axis{kNumber | kPercent | kNone, ok ? 0.4 : (polar ? 150.0 : 125.0)};
        const ChannelRule hue{kNumber | kAngle | kNone, 0};
        std::optional<CssColourValue> result =
            spaceSyntax(space, {lightness, axis, polar ? hue : axis}, bound, depthLeft);
        if (!result) {
            return std::nullopt;
        }
        // Lightness and chroma are held in range, in relative colours too.
        result->channels[0] = std::clamp(result->channels[0], 0.0, lightnessMax);
        // Chroma has a lower limit only: 150% in oklch() stays 0.6, beyond the 0.4 that 100%
        // stands for. In lab() and oklab() this channel is an axis that may be negative, so it is
        // left alone.
        if (polar) {
            result->channels[1] = std::max(result->channels[1], 0.0);
        }
        return result;
    }

    std::optional<CssColourValue> colorFunction(int depthLeft) {
        // The origin comes before the name of the space here, so origin(), which needs the target
        // space, cannot be used. The colour is read first and converted once the name is known.
        const bool relative = takeWord("from");
        std::optional<CssColourValue> from;
        if (relative) {
            from = colour(depthLeft);
            if (!from) {
                return std::nullopt;
            }
        }
        const CssToken name = m_tokens.next();
        if (name.kind != CssTokenKind::Ident) {
            return std::nullopt;
        }
        const std::optional<ColourSpace> space = ColourSpaceNamed(name.text);
        // color() does not take the spaces that have a hue, nor lab and oklab; those of them with
        // a function of their own are read through that.
        if (!space || HueChannelOf(*space) || *space == ColourSpace::Lab || *space == ColourSpace::Oklab) {
            // A name that begins with "--" is a custom one, which gets a reason; any other
            // unsuitable name simply does not read.
            if (name.text.substr(0, 2) == "--") {
                tell("the colour space " + Quoted(name.text) + " cannot be read here");
            }
            return std::nullopt;
        }
        const bool xyz = *space == ColourSpace::XyzD50 || *space == ColourSpace::XyzD65;
        std::array<CalcKeyword, 4> keywords{};
        std::span<const CalcKeyword> bound;
        if (from) {
            // In the syntax pass the colour stays in its own space. The keywords then carry
            // numbers of no meaning, but the right names, which is all that pass looks at.
            const CssColourValue converted = m_values ? ConvertForMixing(*from, *space) : *from;
            const Channels c = ChannelsOf(converted);
            keywords = {{{xyz ? "x" : "r", c[0]},
                         {xyz ? "y" : "g", c[1]},
                         {xyz ? "z" : "b", c[2]},
                         {"alpha", converted.alpha}}};
            bound = keywords;
        }
        // 100% is worth 1, and nothing is clamped afterwards: color(srgb 1.2 0 0) keeps its 1.2 as
        // a colour outside the gamut.
        constexpr ChannelRule kChannel{kNumber | kPercent | kNone, 1};
        return spaceSyntax(*space, {kChannel, kChannel, kChannel}, bound, depthLeft);
    }

    /// A percentage, or calc() of one, where color-mix() allows it.
    std::optional<std::optional<double>> mixPercentage(int depthLeft) {
        // Again two layers: the outer one is empty when a calc() here does not give a percentage,
        // the inner one when no percentage is written. In the second case no token is consumed, so
        // the colour can be read next.
        const CssToken token = m_tokens.peek();
        if (token.kind == CssTokenKind::Percentage) {
            m_tokens.next();
            return std::optional<double>(token.number);
        }
        if (token.kind == CssTokenKind::Function && SameCssWord(token.text, "calc")) {
            m_tokens.next();
            const std::optional<CalcValue> value = ReadCalc(m_tokens, {}, depthLeft);
            // A calc() cannot begin a colour, so one that gives a number or an angle ends the
            // whole reading.
            if (!value || value->type != CalcType::Percentage) {
                return std::nullopt;
            }
            return std::optional<double>(value->value);
        }
        return std::optional<double>();
    }

    // One of the two colours of a mix. The percentage stays empty when none is written, and
    // NormaliseMixPercentages is told so.
    struct MixItem {
        CssColourValue colour;
        std::optional<double> percentage;
    };

    std::optional<MixItem> mixItem(int depthLeft) {
        std::optional<std::optional<double>> before = mixPercentage(depthLeft);
        if (!before) {
            return std::nullopt;
        }
        const std::optional<CssColourValue> c = colour(depthLeft);
        if (!c) {
            return std::nullopt;
        }
        // The percentage may stand on either side of the colour, but only once. In "30% red 20%"
        // the second one is left unread, and colorMix() then fails to find its comma or
        // parenthesis.
        if (!*before) {
            before = mixPercentage(depthLeft);
            if (!before) {
                return std::nullopt;
            }
        }
        return MixItem{*c, *before};
    }

    std::optional<CssColourValue> colorMix(int depthLeft) {
        ColourSpace space = ColourSpace::Oklab;
        HueMethod hueMethod = HueMethod::Shorter;
        // The "in" part may be left out: color-mix(red, blue) is mixed in Oklab, the default
        // above.
        if (takeWord("in")) {
            const CssToken name = m_tokens.next();
            const std::optional<ColourSpace> named =
                name.kind == CssTokenKind::Ident ? ColourSpaceNamed(name.text) : std::nullopt;
            if (!named) {
                if (name.kind == CssTokenKind::Ident && name.text.substr(0, 2) == "--") {
                    tell("the colour space " + Quoted(name.text) + " cannot be read here");
                }
                return std::nullopt;
            }
            space = *named;
            // A hue method is looked for only in a space with a hue. In "in oklab longer hue" the
            // word "longer" stays unread and the test for the comma fails.
            if (HueChannelOf(space)) {
                constexpr std::pair<std::string_view, HueMethod> kMethods[] = {
                    {"shorter", HueMethod::Shorter},
                    {"longer", HueMethod::Longer},
                    {"increasing", HueMethod::Increasing},
                    {"decreasing", HueMethod::Decreasing},
                };
                for (const auto& [word, method] : kMethods) {
                    if (takeWord(word)) {
                        // The method word has been consumed by now, so without "hue" behind it
                        // there is nothing to fall back to. With no method word at all, the
                        // shorter way stays.
                        if (!takeWord("hue")) {
                            return std::nullopt;
                        }
                        hueMethod = method;
                        break;
                    }
                }
            }
            if (!take(CssTokenKind::Comma)) {
                return std::nullopt;
            }
        }
        const std::optional<MixItem> first = mixItem(depthLeft);
        if (!first || !take(CssTokenKind::Comma)) {
            return std::nullopt;
        }
        const std::optional<MixItem> second = mixItem(depthLeft);
        if (!second || !take(CssTokenKind::CloseParen)) {
            return std::nullopt;
        }
        // Comes before the test of m_values, so percentages that give no amounts fail in the
        // syntax pass already.
        const std::optional<MixAmounts> amounts = NormaliseMixPercentages(first->percentage, second->percentage);
        if (!amounts) {
            return std::nullopt;
        }
        if (!m_values) {
            // Any colour would do, as the caller only looks at whether there is one.
            return first->colour;
        }
        return MixColours(first->colour, second->colour, *amounts, space, hueMethod);
    }

    // Belongs to the caller, which uses it after the parser is done to see how far the reading
    // got.
    CssTokenizer& m_tokens;
    // False during the syntax check; origin(), colorFunction() and colorMix() then leave out
    // conversion and mixing.
    bool m_values;
    std::string m_reason;
};

} // namespace

bool IsCssColourFunctionName(std::string_view name) {
    // Most words before a "(" in a style sheet are no colour (calc, url, rotate, ...): the length picks the few names
    // to compare with, and most comparisons end at the first letter.
    const auto is = [&](std::string_view lowerCase) { return SameCssWord(name, lowerCase); };
    switch (name.size()) {
    // var and env give no colour, but are listed so that a bare "var(--brand)" reaches the code
    // that words a reason instead of being skipped like url().
    case 3: return is("rgb") || is("hsl") || is("hwb") || is("lab") || is("lch") || is("var") || is("env");
    case 4: return is("rgba") || is("hsla");
    case 5: return is("oklab") || is("oklch") || is("color");
    case 9: return is("color-mix");
    case 10: return is("light-dark");
    default: return false;
    }
}

CssColourReading ReadCssColourFunction(std::string_view name, std::string_view text, std::size_t afterParen,
                                       std::size_t& end) {
    // Found before any parsing, so `end` is set even when the function does not read, and a caller
    // that scans a text can go on behind it.
    const std::size_t close = ClosingParenthesisAfter(text, afterParen);
    if (close == kNoClosingParenthesis) {
        end = text.size();
        return {};
    }
    end = close;
    CssColourReading reading;
    if (SameCssWord(name, "var") || SameCssWord(name, "env")) {
        // Goes back over the "(" and the name, so that the search finds this very function: in
        // "color: var(--x)" afterParen is 11, and 11 - 3 - 1 is 7, where "var" begins. The name
        // therefore has to stand directly before the parenthesis.
        reading.reason = SubstitutionBetween(text, afterParen - name.size() - 1, close) + " cannot be read here";
        return reading;
    }
    // Searched for ahead of the syntax check because a substitution can stand for several values
    // at once: "rgb(var(--x))" has a single argument and would otherwise fail without a useful
    // reason.
    if (const std::string substitution = SubstitutionBetween(text, afterParen, close); !substitution.empty()) {
        reading.reason = substitution + " cannot be read here";
        return reading;
    }
    // Most functions that fail, fail before any number is worked with: the syntax is checked first, without the
    // conversions, and read again with them only when it holds.
    const auto read = [&](ColourParser::Work work) {
        // Each pass gets a fresh tokenizer on a text cut at the closing parenthesis, so the second
        // starts from the same place and neither reads beyond the function.
        CssTokenizer tokens(text.substr(0, close), afterParen);
        ColourParser parser(tokens, work);
        reading.colour = parser.function(name, kMaxDepth);
        // The parser has to end exactly where the matching parenthesis was found; otherwise the
        // two disagree about the extent of the function, and the colour is dropped.
        if (reading.colour && tokens.position() != close) {
            reading.colour.reset();
        }
        if (!reading.colour) {
            reading.reason = parser.reason();
        }
    };
    read(ColourParser::Work::SyntaxOnly);
    if (reading.colour) {
        // Replaces the result of the first pass, whose channels may be unconverted. When the first
        // pass fails, its reason stands.
        read(ColourParser::Work::Values);
    }
    return reading;
}

CssColourReading ReadCssColourValue(std::string_view text) {
    CssTokenizer tokens(text, 0);
    // Only peeked at, so the parser in the other branch still finds this token as the start of its
    // colour.
    const CssToken first = tokens.peek();
    CssColourReading reading;
    if (first.kind == CssTokenKind::Function) {
        std::size_t end = 0;
        reading = ReadCssColourFunction(first.text, text, first.end, end);
        // The function was read through other tokenizers, so this one is moved behind it for the
        // test below.
        tokens = CssTokenizer(text, end);
    } else {
        ColourParser parser(tokens);
        reading.colour = parser.colour(kMaxDepth);
        if (!reading.colour) {
            reading.reason = parser.reason();
        }
    }
    // The colour has to be the whole text: "red blue" gives nothing, and no reason either.
    if (reading.colour && tokens.next().kind != CssTokenKind::End) {
        reading.colour.reset();
    }
    return reading;
}

} // namespace prismel
