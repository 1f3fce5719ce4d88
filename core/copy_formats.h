#pragma once

// The other ways a colour can be copied out of the code field: for style sheets, for source code, and the code
// itself without its "#" or in the other letter case. Each is written from the three channel values.

#include <string>

namespace prismel {

/// "1E90FF", in the letter case the lower-case option selects.
std::string CodeWithoutHash(int red, int green, int blue, bool lowerCase);
/// "#1e90ff" when the option gives upper case, "#1E90FF" when it gives lower case.
std::string CodeInOtherCase(int red, int green, int blue, bool lowerCase);
/// "rgb(30, 144, 255)".
std::string CssRgb(int red, int green, int blue);
/// "0x1E90FF", the digits in the letter case the option selects.
std::string HexLiteral(int red, int green, int blue, bool lowerCase);

} // namespace prismel
