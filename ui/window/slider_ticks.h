#pragma once

// The sliders have a tick at every unit, which on a track of about 250 pixels for 256 units would run together
// into a solid bar. This style draws a tick per unit where there is room for it; where there is not, fine marks at
// the smallest power-of-two interval that has room, with a longer mark every 16 units (every 32 when 16 is still
// too close) and at both ends. The marks are drawn in the style's mid-tone colour, one device pixel wide, so they
// read as a scale, not as a second slider, at any scale factor and in any base style.

#include <QProxyStyle>

namespace prismel {

/// The marks under a track, in units: every how many a mark is drawn, and every how many it is long (0: none).
struct TickSpacing {
    int fine = 1;
    int coarse = 0;
};

/// The spacing for a track on which one unit takes that many device pixels.
TickSpacing TickSpacingFor(double devicePixelsPerUnit);

class LegibleTickStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace prismel
