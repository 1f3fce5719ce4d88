#include "dialog_font.h"

namespace prismel {

namespace {

constexpr double kSmallestPointSize = 6.0;
constexpr double kStep = 0.5;

} // namespace

QFont FitDialogFont(const QFont& platformFont, const std::function<bool(const QFont&)>& fits) {
    if (fits(platformFont) || platformFont.pointSizeF() <= 0) {
        return platformFont;
    }
    QFont font = platformFont;
    for (double size = platformFont.pointSizeF() - kStep; size >= kSmallestPointSize; size -= kStep) {
        font.setPointSizeF(size);
        if (fits(font)) {
            return font;
        }
    }
    font.setPointSizeF(kSmallestPointSize);
    return font;
}

} // namespace prismel
