#pragma once

// Window geometry is designed in twips, 1/1440 inch: 15 twips to a device-independent pixel. The toolkit's own
// scaling turns those pixels into device pixels, so the window keeps its proportions at any scale.

#include <QRect>

namespace prismel {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

/// A box given as left, top, width and height in twips.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace prismel
