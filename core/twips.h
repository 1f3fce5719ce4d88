#pragma once

// Window geometry and the stored window position are in twips, 1/1440 inch: 15 twips to a device-independent
// pixel.

namespace prismel {

inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace prismel
