#pragma once

// Finds the colour in a text the way a person means it when they paste or drop CSS: "#1e90ff", "#abc", "1E90FF",
// "0x1E90FF", "rgb(30 144 255)", "rgba(30, 144, 255, 0.5)", "hsl(210deg 100% 56%)", "tomato", or a whole
// declaration such as "color: #1e90ff;". Numbers are clamped and rounded as CSS Color 4 does (halves up); alpha is
// read and dropped.

#include "colour_text.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace prismel {

/// Only this many bytes at the start of a text are looked at, so that a huge text costs no more than a small one.
inline constexpr std::size_t kCssColourReadLimit = 4096;

/// The first colour in the text: the whole text when it is one colour (bare hex digits of 3, 4, 6 or 8 count only
/// then), otherwise the first colour that stands as a word of its own, such as the value of a declaration. Nothing
/// when the text holds no colour.
std::optional<PackedColour> FindCssColour(std::string_view text);

} // namespace prismel
