#pragma once

// The CSS named colours: the nearest one to a colour, judged by distance in OKLab, a perceptual colour space in which
// equal distances look about equally different (Ottosson, 2020), and the colour a CSS keyword names. The 148 CSS
// names hold 139 distinct colours; where two names share one, the table keeps one of them (cyan for aqua, magenta
// for fuchsia, the British "grey" spellings) and the keyword lookup knows the others.

#include "colour_science.h"
#include "colour_text.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace prismel {

struct NamedColour {
    const char* name; // as people write it: "dodger blue"
    PackedColour colour;
};

/// Every distinct CSS named colour, in alphabetical order.
std::span<const NamedColour> NamedColours();

/// The OKLab coordinates the table holds for NamedColours()[index].
OkLab NamedColourLab(std::size_t index);

struct ColourName {
    const NamedColour* nearest;
    bool exact;
};

/// The named colour nearest in OKLab; of two at the same distance, the first in alphabetical order.
ColourName NearestColourName(PackedColour colour);

/// The colour a CSS colour keyword names, in any letter case ("DodgerBlue", "grey", "gray", "aqua"); nothing for a
/// word that is not one of the 148 names.
std::optional<PackedColour> CssNamedColour(std::string_view keyword);

} // namespace prismel
