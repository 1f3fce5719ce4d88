#pragma once

// The other ways a colour can be copied out: for style sheets, for source code, the code itself without its "#" or
// in the other letter case, and a line that gives the contrast of the sample's two colours. Each is written from
// channel values.

#include "colour_text.h"

#include <string>

namespace prismel {

/// "1E90FF", in the letter case the lower-case option selects.
std::string CodeWithoutHash(int red, int green, int blue, bool lowerCase);
/// "#1e90ff" when the option gives upper case, "#1E90FF" when it gives lower case.
std::string CodeInOtherCase(int red, int green, int blue, bool lowerCase);
/// "rgb(30, 144, 255)".
std::string CssRgb(int red, int green, int blue);
/// "hsl(209.6, 100%, 55.9%)": hue in degrees, saturation and lightness in percent, all three with the fewest
/// decimals (trailing zeros dropped) with which the text reads back as this very code.
std::string CssHsl(int red, int green, int blue);
/// "oklch(0.652 0.19 253.205)": lightness 0..1, chroma and hue in degrees, with the fewest decimals as for CssHsl.
std::string CssOklch(int red, int green, int blue);
/// "0x1E90FF", the digits in the letter case the option selects.
std::string HexLiteral(int red, int green, int blue, bool lowerCase);

/// "#000000 on #1E90FF: 6.48:1, AA; AAA for large text": both codes in the letter case the option selects, the
/// WCAG 2 ratio and the levels it meets.
std::string ContrastLine(PackedColour text, PackedColour background, bool lowerCase);

/// The code of a packed colour, "#1E90FF", in the letter case the option selects.
std::string CodeOf(PackedColour colour, bool lowerCase);

} // namespace prismel
