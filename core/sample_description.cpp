#include "sample_description.h"

#include "colour_names.h"
#include "contrast.h"

namespace prismel {

namespace {

std::string Code(PackedColour colour) {
    return ComposeColourCode(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                             static_cast<int>((colour >> 16) & 0xFF));
}

std::string Shown(std::optional<PackedColour> colour, PackedColour fallback) {
    return colour ? Code(*colour) : Code(fallback) + " (the default)";
}

std::string Named(PackedColour colour) {
    const ColourName name = NearestColourName(colour);
    return std::string(name.exact ? "= " : "\u2248 ") + name.nearest->name;
}

} // namespace

std::string DescribeSample(std::optional<PackedColour> text, std::optional<PackedColour> background,
                           PackedColour defaultText, PackedColour defaultBackground) {
    const PackedColour t = text.value_or(defaultText);
    const PackedColour b = background.value_or(defaultBackground);
    const double ratio = ContrastRatio(t, b);
    return "Text " + Shown(text, defaultText) + " on " + Shown(background, defaultBackground) + ": " +
           FormatContrastRatio(ratio) + " \u2014 " + DescribeGrade(GradeOf(ratio)) + "\nText " + Named(t) +
           ", background " + Named(b);
}

} // namespace prismel
