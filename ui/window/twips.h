#pragma once

// The window is designed in twips (core/twips.h). The toolkit's own scaling turns device-independent pixels into
// device pixels, so the window keeps its proportions at any scale.

#include "core/twips.h"

#include <QRect>

namespace prismel {

/// A box given as left, top, width and height in twips.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace prismel
