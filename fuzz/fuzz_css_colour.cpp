// The CSS colour reader on any bytes: it must return, look no further than its limit, and read back every colour it
// finds from that colour's own code and from the code inside a declaration.

#include "core/copy_formats.h"
#include "core/css_colour.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<prismel::PackedColour> colour = prismel::FindCssColour(text);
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
    }
    return 0;
}
