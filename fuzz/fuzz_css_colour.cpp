// The CSS colour reader on any bytes, every colour function of CSS Color 4 and 5 included: it must return, look no
// further than its limit, give a reason only when it gives no colour, and read back every colour it finds from that
// colour's own code, from the code inside a declaration and from each form Copy as gives it.

#include "core/copy_formats.h"
#include "core/css_colour.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const prismel::CssColourFinding finding = prismel::FindCssColourOrReason(text);
    const std::optional<prismel::PackedColour> colour = finding.colour;
    if (colour != prismel::FindCssColour(text) || (colour && !finding.reason.empty())) {
        std::abort(); // a colour and a reason at once, or two answers to one text
    }
    if (size > prismel::kCssColourReadLimit &&
        colour != prismel::FindCssColour(text.substr(0, prismel::kCssColourReadLimit))) {
        std::abort(); // something past the limit was looked at
    }
    if (colour) {
        const std::string code = prismel::CodeOf(*colour, (size & 1) != 0);
        if (prismel::FindCssColour(code) != colour || prismel::FindCssColour("color: " + code + ";") != colour ||
            prismel::FindCssColour(code.substr(1)) != colour) {
            std::abort();
        }
        const int r = static_cast<int>(*colour & 0xFF);
        const int g = static_cast<int>((*colour >> 8) & 0xFF);
        const int b = static_cast<int>((*colour >> 16) & 0xFF);
        for (const std::string& form :
             {prismel::CssRgb(r, g, b), prismel::CssHsl(r, g, b), prismel::CssOklch(r, g, b)}) {
            if (prismel::FindCssColour(form) != colour) {
                std::abort(); // Copy as gives a text that pastes back as another colour
            }
        }
    }
    return 0;
}
