/*
 * Builds the text that describes the sample. DescribeSample first settles both colours, filling in
 * defaults, and takes names and contrast figures from those; the optionals then serve only to let
 * Shown mark a default. A colour vision preview adds its own first line and leaves the figures as
 * they are for the unsimulated colours.
 */
#include "sample_description.h"

#include "colour_names.h"
#include "contrast.h"
#include "copy_formats.h"

namespace prismel {

namespace {

std::string Shown(std::optional<PackedColour> colour, PackedColour fallback, bool lowerCase) {
    return colour ? CodeOf(*colour, lowerCase) : CodeOf(fallback, lowerCase) + " (the default)";
}

// The sign before the name tells an exact match from a merely nearest one. The nearest entry is
// dereferenced unchecked, so NearestColourName has to supply one for every colour.
std::string Named(PackedColour colour) {
    const ColourName name = NearestColourName(colour);
    return std::string(name.exact ? "= " : "\u2248 ") + name.nearest->name;
}

} // namespace

std::string PlainGrade(ContrastGrade grade) {
    switch (grade) {
    case ContrastGrade::AAA: return "AAA for all text";
    case ContrastGrade::AA: return "AA for all text, AAA for large text only";
    case ContrastGrade::AALargeOnly: return "AA for large text only";
    case ContrastGrade::Fails: return "fails AA, even for large text";
    }
    // Reached only by a value that is none of the enumerators above.
    return {};
}

std::string DescribeSample(std::optional<PackedColour> text, std::optional<PackedColour> background,
                           PackedColour defaultText, PackedColour defaultBackground, ColourVision vision,
                           bool lowerCase) {
    const PackedColour t = text.value_or(defaultText);
    const PackedColour b = background.value_or(defaultBackground);
    const double ratio = ContrastRatio(t, b);
    std::string description;
    if (vision != ColourVision::Normal) {
        description = std::string(ColourVisionName(vision)) + " preview: seen as " +
                      CodeOf(SeenWith(vision, t), lowerCase) + " on " + CodeOf(SeenWith(vision, b), lowerCase) + "\n";
    }
    // The text colour goes first into ApcaContrast, because the sign of the result depends on
    // which colour is the text.
    return description + "Text " + Shown(text, defaultText, lowerCase) + " " + Named(t) + "\non " +
           Shown(background, defaultBackground, lowerCase) + " " + Named(b) + "\nWCAG 2 ratio " +
           FormatContrastRatio(ratio) + "\n" + PlainGrade(GradeOf(ratio)) +
           "\n(how much lighter the light colour is;\nbody text needs 4.5:1)\nAPCA " + FormatLc(ApcaContrast(t, b)) +
           "\n(how strong the lightness contrast looks;\nbody text wants about 75, minus is light on dark)";
}

} // namespace prismel
