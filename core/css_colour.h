#pragma once

// Finds the colour in a text the way a person means it when they paste or drop CSS: "#1e90ff", "#abc", "1E90FF",
// "0x1E90FF", "tomato", any colour function of CSS Color 4 and 5 (see css_colour_function.h), or a whole
// declaration such as "color: oklch(63.7% 0.237 25.331);". A colour outside sRGB is brought into it by the CSS
// gamut mapping, then each channel is rounded (halves up); alpha is read and dropped. A function that cannot be read
// gives no colour, and nothing inside it is taken for one.

#include "colour_text.h"
#include "css_colour_value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prismel {

/// Only this many bytes at the start of a text are looked at, so that a huge text costs no more than a small one.
inline constexpr std::size_t kCssColourReadLimit = 4096;

/// The first colour in the text: the whole text when it is one colour (bare hex digits of 3, 4, 6 or 8 count only
/// then), otherwise the first colour that stands as a word of its own, such as the value of a declaration. Nothing
/// when the text holds no colour.
std::optional<PackedColour> FindCssColour(std::string_view text);

struct CssColourFinding {
    std::optional<PackedColour> colour;
    /// Without a colour: why the first colour written in the text cannot be read here, in a few words for a person
    /// ("var(--brand) cannot be read here"); empty when the text holds nothing that looks like a colour.
    std::string reason;
};

/// FindCssColour, and the reason when it finds nothing.
CssColourFinding FindCssColourOrReason(std::string_view text);

/// The sRGB colour of a CSS colour value: mapped into the gamut, each channel rounded. Nothing when its numbers are
/// so far out that they cannot be worked with.
std::optional<PackedColour> PackedColourOf(const CssColourValue& colour);

} // namespace prismel
