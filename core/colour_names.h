#pragma once

// The nearest CSS named colour to a colour, judged by distance in OKLab, a perceptual colour space in which equal
// distances look about equally different (Ottosson, 2020). The 148 CSS names hold 139 distinct colours; where two
// names share one, the table keeps one of them (cyan for aqua, magenta for fuchsia, the British "grey" spellings).

#include "colour_text.h"

#include <cstddef>
#include <span>

namespace prismel {

struct NamedColour {
    const char* name; // as people write it: "dodger blue"
    PackedColour colour;
};

/// Every distinct CSS named colour, in alphabetical order.
std::span<const NamedColour> NamedColours();

struct OkLab {
    double l, a, b;
};

OkLab ToOkLab(PackedColour colour);
/// The OKLab coordinates the table holds for NamedColours()[index].
OkLab NamedColourLab(std::size_t index);

struct ColourName {
    const NamedColour* nearest;
    bool exact;
};

/// The named colour nearest in OKLab; of two at the same distance, the first in alphabetical order.
ColourName NearestColourName(PackedColour colour);

} // namespace prismel
