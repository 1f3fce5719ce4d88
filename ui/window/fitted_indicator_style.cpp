/*
 * Caps the check indicator's width and height at the widget's height less one pixel, 12 for a
 * 13-pixel box; without a widget the standard size stands.
 */
#include "fitted_indicator_style.h"

#include <QWidget>

#include <algorithm>

namespace prismel {

int FittedIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int standard = QProxyStyle::pixelMetric(metric, option, widget);
    // LayoutOverflow allows for the same cap with its own arithmetic, so the two have to change
    // together.
    if ((metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) && widget != nullptr) {
        return std::min(standard, widget->height() - 1);
    }
    return standard;
}

} // namespace prismel
