/*
 * Builds the description as lines of one string, with a preview line first when the vision is not
 * normal. Unset colours are replaced by their defaults before anything is measured, while the
 * optionals are kept to tell which codes to mark as defaults.
 */
#include "sample_description.h"

#include "colour_names.h"
#include "contrast.h"
#include "copy_formats.h"

namespace prismel {

namespace {

// A colour that was set is shown without the mark even if it equals the default.
std::string Shown(std::optional<PackedColour> colour, PackedColour fallback) {
    return colour ? CodeOf(*colour, false) : CodeOf(fallback, false) + " (the default)";
}

std::string Named(PackedColour colour) {
    const ColourName name = NearestColourName(colour);
    return std::string(name.exact ? "= " : "\u2248 ") + name.nearest->name;
}

} // namespace

std::string DescribeSample(std::optional<PackedColour> text, std::optional<PackedColour> background,
                           PackedColour defaultText, PackedColour defaultBackground, ColourVision vision) {
    const PackedColour t = text.value_or(defaultText);
    const PackedColour b = background.value_or(defaultBackground);
    const double ratio = ContrastRatio(t, b);
    std::string description;
    // Only this line uses the simulated colours; the ratio, the APCA value and the names below
    // come from the unsimulated ones.
    if (vision != ColourVision::Normal) {
        description = std::string(ColourVisionName(vision)) + " preview: seen as " +
                      CodeOf(SeenWith(vision, t), false) + " on " + CodeOf(SeenWith(vision, b), false) + "\n";
    }
    // The text colour goes first into ApcaContrast, since the sign tells which of the two is
    // lighter.
    return description + "Text " + Shown(text, defaultText) + " on " + Shown(background, defaultBackground) +
           "\nWCAG 2 ratio " + FormatContrastRatio(ratio) + ", " + DescribeGrade(GradeOf(ratio)) +
           ": how much lighter the light colour is; body text needs 4.5:1.\nAPCA " + FormatLc(ApcaContrast(t, b)) +
           ": how strong the lightness contrast looks; body text wants about 75, minus is light on dark.\nText " +
           Named(t) + ", background " + Named(b);
}

} // namespace prismel
