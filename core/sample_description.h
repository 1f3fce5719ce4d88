#pragma once

// What the sample's tooltip and accessible description say of its two colours: the colour vision it is previewed
// in when that is not normal vision, the two codes, the WCAG 2 ratio with the grades it passes and the APCA
// lightness contrast, each with a sentence of what it means, and the nearest named colour of each.

#include "colour_science.h"
#include "colour_text.h"
#include "contrast.h"

#include <optional>
#include <string>

namespace prismel {

/// A colour that has not been set yet is described by the default it shows, and said to be that default; the codes
/// are in the letter case the option selects, the grades in words, the lines short, e.g.
///   Text #1E90FF = dodger blue
///   on #FFFFFF = white
///   WCAG 2 ratio 3.23:1
///   AA for large text only
///   (how much lighter the light colour is;
///   body text needs 4.5:1)
///   APCA Lc 59.0
///   (how strong the lightness contrast looks;
///   body text wants about 75, minus is light on dark)
/// A preview puts a first line before it: "Protanopia preview: seen as #8E8EFF on #FFFFFF".
std::string DescribeSample(std::optional<PackedColour> text, std::optional<PackedColour> background,
                           PackedColour defaultText, PackedColour defaultBackground,
                           ColourVision vision = ColourVision::Normal, bool lowerCase = false);

/// The grades a WCAG 2 ratio passes, in words: "AA for all text, AAA for large text only".
std::string PlainGrade(ContrastGrade grade);

} // namespace prismel
