#pragma once

// Reading one CSS colour value: a hex code, a named colour, or a colour function of CSS Color 4 and 5 — rgb(),
// rgba(), hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch(), color() in every predefined space, color-mix() and
// relative colours ("oklch(from tomato l c h)") — with none, percentages, angles, calc() and alpha, in the comma
// syntax where the standard allows it and the space syntax. Values are held in range as the standard does when it
// reads them (rgb channels, lightness, chroma, alpha); the result stays in the space it was written in.
//
// What depends on the page it came from (var(), env(), attr(), currentcolor, the system colours, light-dark(), a
// colour space of its own) cannot be read here; the reading then says so in a few words.

#include "css_colour_value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prismel {

struct CssColourReading {
    std::optional<CssColourValue> colour;
    /// Only without a colour, and only when a colour was written that cannot be read here: why, for a person
    /// ("var(--brand) cannot be read here"). Empty when the text is simply not a colour.
    std::string reason;
};

/// Whether the reader takes a function of this name, in any letter case, as a colour or as one that it can say
/// something about (var(), light-dark(), ...).
bool IsCssColourFunctionName(std::string_view name);

/// Reads the function `name` whose "(" stands just before text[afterParen], up to and with its ")". `end` becomes
/// the position after that ")", or text.size() when it is never closed (which reads as nothing).
CssColourReading ReadCssColourFunction(std::string_view name, std::string_view text, std::size_t afterParen,
                                       std::size_t& end);

/// Reads a text that is one colour value and nothing else but blanks.
CssColourReading ReadCssColourValue(std::string_view text);

} // namespace prismel
