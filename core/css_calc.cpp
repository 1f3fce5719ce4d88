/*
 * Reads a calc() expression by recursive descent and works out its value on the way, without
 * building a tree. ReadCalc starts behind the opening parenthesis; sum calls product, product
 * calls value, and value returns to sum through group for parentheses and nested calc(). These
 * levels are what makes "*" and "/" bind tighter than "+" and "-". They share the caller's
 * tokenizer, so a failed read leaves it wherever it stopped.
 */
#include "css_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace prismel {

namespace {

class CalcReader {
public:
    CalcReader(CssTokenizer& tokens, std::span<const CalcKeyword> keywords) : m_tokens(tokens), m_keywords(keywords) {}

    // sum := product (("+" | "-") product)*
    std::optional<CalcValue> sum(int depthLeft) {
        std::optional<CalcValue> left = product(depthLeft);
        while (left) {
            // Only peeked at: a token that is no operator here, such as the closing parenthesis,
            // is left for the caller.
            const CssToken op = m_tokens.peek();
            if (op.kind != CssTokenKind::Delim || (op.text != "+" && op.text != "-")) {
                return left;
            }
            m_tokens.next();
            const std::optional<CalcValue> right = product(depthLeft);
            // Types have to match exactly: "10% + 5%" is 15 as a percentage, "10% + 5" is nothing.
            if (!right || right->type != left->type) {
                return std::nullopt;
            }
            // Collecting the result in left makes the operators group from the left: 10 - 4 - 3 is
            // 6 - 3 = 3.
            left->value = op.text == "+" ? left->value + right->value : left->value - right->value;
        }
        return left;
    }

private:
    // product := value (("*" | "/") value)*
    std::optional<CalcValue> product(int depthLeft) {
        std::optional<CalcValue> left = value(depthLeft);
        while (left) {
            const CssToken op = m_tokens.peek();
            const bool times = op.kind == CssTokenKind::Delim && op.text == "*";
            if (!times && op.kind != CssTokenKind::Slash) {
                return left;
            }
            m_tokens.next();
            const std::optional<CalcValue> right = value(depthLeft);
            if (!right) {
                return std::nullopt;
            }
            if (times) {
                if (left->type != CalcType::Number && right->type != CalcType::Number) {
                    return std::nullopt;
                }
                // The type that is not a plain number survives, so 2 * 30deg and 30deg * 2 both
                // give an angle of 60.
                left = CalcValue{left->value * right->value, left->type == CalcType::Number ? right->type : left->type};
            } else {
                if (right->type != CalcType::Number) {
                    return std::nullopt;
                }
                // A zero below the line is let through: 1 / 0 becomes infinity and 0 / 0 NaN,
                // which ReadCalc replaces at the end.
                left->value /= right->value;
            }
        }
        return left;
    }

    std::optional<CalcValue> value(int depthLeft) {
        const CssToken token = m_tokens.next();
        switch (token.kind) {
        case CssTokenKind::Number: return CalcValue{token.number, CalcType::Number};
        case CssTokenKind::Percentage: return CalcValue{token.number, CalcType::Percentage};
        case CssTokenKind::Dimension:
            if (const std::optional<double> degrees = DegreesPerUnit(token.text)) {
                // Angles become degrees as they are read, so "0.5turn + 90deg" simply adds 180 and
                // 90.
                return CalcValue{token.number * *degrees, CalcType::Angle};
            }
            return std::nullopt;
        case CssTokenKind::OpenParen: return group(depthLeft);
        case CssTokenKind::Function:
            if (SameCssWord(token.text, "calc")) {
                return group(depthLeft);
            }
            return std::nullopt;
        case CssTokenKind::Ident: return keyword(token.text);
        default: return std::nullopt;
        }
    }

    // The inside of "(" … ")" or "calc(" … ")".
    std::optional<CalcValue> group(int depthLeft) {
        if (depthLeft <= 0) {
            return std::nullopt;
        }
        // Each parenthesis costs one level, which bounds the recursion through sum, product, value
        // and group.
        const std::optional<CalcValue> inside = sum(depthLeft - 1);
        if (!inside || m_tokens.next().kind != CssTokenKind::CloseParen) {
            return std::nullopt;
        }
        return inside;
    }

    std::optional<CalcValue> keyword(std::string_view name) const {
        // The caller's keywords are searched before the constants, so a bound name wins over a
        // constant of the same name.
        for (const CalcKeyword& k : m_keywords) {
            if (SameCssWord(name, k.name)) {
                return CalcValue{k.value, CalcType::Number};
            }
        }
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        const std::pair<std::string_view, double> constants[] = {
            {"e", std::numbers::e},
            {"pi", std::numbers::pi},
            {"infinity", kInfinity},
            {"-infinity", -kInfinity},
            {"nan", std::numeric_limits<double>::quiet_NaN()},
        };
        for (const auto& [constant, number] : constants) {
            if (SameCssWord(name, constant)) {
                return CalcValue{number, CalcType::Number};
            }
        }
        return std::nullopt;
    }

    CssTokenizer& m_tokens;
    std::span<const CalcKeyword> m_keywords;
};

} // namespace

std::optional<double> DegreesPerUnit(std::string_view unit) {
    if (SameCssWord(unit, "deg")) {
        return 1.0;
    }
    if (SameCssWord(unit, "grad")) {
        // 400grad make a full turn, so 100grad is 90 degrees.
        return 0.9;
    }
    if (SameCssWord(unit, "rad")) {
        return 180.0 / std::numbers::pi;
    }
    if (SameCssWord(unit, "turn")) {
        return 360.0;
    }
    return std::nullopt;
}

std::optional<CalcValue> ReadCalc(CssTokenizer& tokens, std::span<const CalcKeyword> keywords, int depthLeft) {
    if (depthLeft <= 0) {
        return std::nullopt;
    }
    CalcReader reader(tokens, keywords);
    std::optional<CalcValue> result = reader.sum(depthLeft - 1);
    if (!result || tokens.next().kind != CssTokenKind::CloseParen) {
        return std::nullopt;
    }
    // Only the final value is tested; a NaN inside the expression runs through the remaining
    // steps, and an infinity is handed on as it is.
    if (std::isnan(result->value)) {
        result->value = 0;
    }
    return result;
}

} // namespace prismel
