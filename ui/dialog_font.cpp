#include "dialog_font.h"

#include <algorithm>
#include <cmath>

namespace prismel {

namespace {

constexpr double kSmallestPointSize = 6.0;
constexpr double kStep = 0.5;

} // namespace

QFont FitDialogFont(const QFont& platformFont, const std::function<double(const QFont&)>& overflow) {
    const double base = platformFont.pointSizeF();
    const double worst = overflow(platformFont);
    if (worst <= 1.0 || base <= 0) {
        return platformFont;
    }
    QFont font = platformFont;
    double size = std::max(kSmallestPointSize, std::floor(base / worst / kStep) * kStep);
    for (; size > kSmallestPointSize; size -= kStep) {
        font.setPointSizeF(size);
        if (overflow(font) <= 1.0) {
            return font;
        }
    }
    font.setPointSizeF(kSmallestPointSize);
    return font;
}

} // namespace prismel
