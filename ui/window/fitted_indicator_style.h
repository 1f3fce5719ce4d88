#pragma once

// The check boxes of the fixed layout are 13 pixels tall, less than the default style's indicator: this style draws
// the indicator small enough to be seen whole in its box.

#include <QProxyStyle>

namespace prismel {

class FittedIndicatorStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace prismel
