#include "copy_formats.h"

#include "colour_text.h"

namespace prismel {

std::string CodeWithoutHash(int red, int green, int blue, bool lowerCase) {
    return ApplyCodeCase(ComposeColourCode(red, green, blue), lowerCase).substr(1);
}

std::string CodeInOtherCase(int red, int green, int blue, bool lowerCase) {
    return ApplyCodeCase(ComposeColourCode(red, green, blue), !lowerCase);
}

std::string CssRgb(int red, int green, int blue) {
    return "rgb(" + FormatDecimal(red) + ", " + FormatDecimal(green) + ", " + FormatDecimal(blue) + ")";
}

std::string HexLiteral(int red, int green, int blue, bool lowerCase) {
    return "0x" + CodeWithoutHash(red, green, blue, lowerCase);
}

} // namespace prismel
