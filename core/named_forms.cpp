/*
 * Keeps a fixed table that pairs a form's name and example with the function that writes it, and
 * hands it out whole or by name. The small wrappers above the table give writers with no letter
 * case the signature the table needs.
 */
#include "named_forms.h"

#include "copy_formats.h"

#include <array>

namespace prismel {

namespace {

std::string Code(int red, int green, int blue, bool lowerCase) {
    return CodeOf(PackColour(red, green, blue), lowerCase);
}

std::string Rgb(int red, int green, int blue, bool) {
    return CssRgb(red, green, blue);
}

std::string Hsl(int red, int green, int blue, bool) {
    return CssHsl(red, green, blue);
}

std::string Oklch(int red, int green, int blue, bool) {
    return CssOklch(red, green, blue);
}

constexpr std::array<NamedForm, 6> kForms = {{
    {"hex", "#1E90FF", Code},
    {"bare", "1E90FF", CodeWithoutHash},
    {"rgb", "rgb(30, 144, 255)", Rgb},
    {"hsl", "hsl(209.6, 100%, 55.9%)", Hsl},
    {"oklch", "oklch(0.652 0.19 253.205)", Oklch},
    {"number", "0x1E90FF", HexLiteral},
}};

} // namespace

std::span<const NamedForm> NamedForms() {
    return kForms;
}

// The match is exact and case-sensitive, so "HEX" finds nothing.
const NamedForm* FindNamedForm(std::string_view name) {
    for (const NamedForm& form : kForms) {
        if (form.name == name) {
            return &form;
        }
    }
    return nullptr;
}

} // namespace prismel
