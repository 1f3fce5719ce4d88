#pragma once

// Fix Contrast: the nearest colour that reaches a WCAG contrast ratio against another colour.
//
// The colour keeps its OKLCh hue and moves along a path of OKLCh lightness, toward black or toward white, in steps of
// kContrastFixStep, keeping its chroma except where that would leave the sRGB gamut: there the chroma is the most the
// gamut holds at that lightness and hue. Each step rounds to a packed colour, which reaches the ratio or not as the
// sample's tool tip shows it (cut to two decimals). The way taken is the one whose first code that reaches is fewer
// steps away; along it, the fix is the code that reaches and is nearest to the colour by deltaEOK, the earlier of two
// equally near. When both ways first reach at the same step, the nearer of their two fixes wins, toward black on a
// tie.

#include "colour_text.h"

namespace prismel {

/// The lightness step of the search, in OKLCh lightness (0 black, 1 white).
inline constexpr double kContrastFixStep = 0.001;

/// Whether the pair's WCAG ratio, cut to two decimals as the tool tip shows it, is at least the ratio.
bool ReachesContrast(PackedColour colour, PackedColour other, double ratio);

enum class ContrastFixOutcome {
    AlreadyReaches, // the pair reaches the ratio as it is
    Changed,        // the fix is a different colour
    OutOfReach,     // no colour on either path reaches the ratio
};

struct ContrastFix {
    ContrastFixOutcome outcome;
    PackedColour colour;     // the fix when Changed; otherwise the colour as it was
    bool towardBlackReaches; // some colour on the path toward black reaches the ratio
    bool towardWhiteReaches; // and on the path toward white
};

/// The nearest colour to `colour` that reaches `ratio` (4.5 for AA, 7 for AAA) against `other`.
ContrastFix FixContrast(PackedColour colour, PackedColour other, double ratio);

} // namespace prismel
