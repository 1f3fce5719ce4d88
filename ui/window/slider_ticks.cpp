/*
 * Draws a horizontal slider's tick marks at a spacing chosen from the room each unit has, and
 * leaves the groove, the handle and every other control to the base style. The drawing method
 * first has the base style paint the slider without its ticks, then measures handle and groove,
 * asks TickSpacingFor for the intervals and lays the marks over the result. Room is judged in
 * device pixels, so a higher scale factor can bring finer marks.
 */
#include "slider_ticks.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace prismel {

namespace {

// A mark and at least two clear pixels beside it, so that neighbours never touch.
constexpr double kRoomPerMark = 3.0;
// Long marks closer than this would look like fine ones again.
constexpr double kRoomPerLongMark = 12.0;
constexpr int kClearOfTrack = 2;
constexpr int kLongestMark = 6;
constexpr std::array kFineSteps = {1, 2, 4, 8, 16};
constexpr std::array kCoarseSteps = {16, 32};

} // namespace

// On a track of 250 device pixels for 255 units a unit gets about 0.98: step 4 is the first fine
// one to reach 3 pixels (3.9), and 16 the first coarse one to reach 12 (15.7).
TickSpacing TickSpacingFor(double devicePixelsPerUnit) {
    if (devicePixelsPerUnit >= kRoomPerMark) {
        return {1, 0};
    }
    // The widest steps stand when no step has enough room.
    TickSpacing spacing{kFineSteps.back(), kCoarseSteps.back()};
    for (const int step : kFineSteps) {
        if (step * devicePixelsPerUnit >= kRoomPerMark) {
            spacing.fine = step;
            break;
        }
    }
    for (const int step : kCoarseSteps) {
        // A long mark must be rarer than a fine one, so a fine step of 16 leaves only 32.
        if (step > spacing.fine && step * devicePixelsPerUnit >= kRoomPerLongMark) {
            spacing.coarse = step;
            break;
        }
    }
    return spacing;
}

void LegibleTickStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                          const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An empty range goes to the base style too, which keeps the division by units below from
    // dividing by zero.
    if (control != CC_Slider || slider == nullptr || !(slider->subControls & SC_SliderTickmarks) ||
        slider->tickPosition == QSlider::NoTicks || slider->orientation != Qt::Horizontal ||
        slider->maximum <= slider->minimum) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider withoutTicks = *slider;
    withoutTicks.subControls &= ~SC_SliderTickmarks;
    QProxyStyle::drawComplexControl(control, &withoutTicks, painter, widget);

    // The marks stand where the style centres the handle for each value.
    const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const int handleLength = handle.width();
    const int available = slider->rect.width() - handleLength;
    const int units = slider->maximum - slider->minimum;
    const double ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    const TickSpacing spacing = TickSpacingFor(available * ratio / units);

    // Long marks take the room under the track, short of touching it; fine marks half of that.
    const int bottom = slider->rect.bottom();
    // With 7 pixels between groove and bottom, long marks are 5 and fine ones 3; in a tighter
    // space a long mark still keeps 2.
    const int longLength = std::clamp(bottom - groove.bottom() - kClearOfTrack, 2, kLongestMark);
    const int fineLength = spacing.coarse == 0 ? longLength : (longLength + 1) / 2;

    painter->save();
    QPen pen(slider->palette.color(QPalette::Mid));
    pen.setCosmetic(true);
    pen.setWidth(0); // one device pixel at any scale
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const auto mark = [&](int value, int length) {
        // The position runs from 0 to the available length, the travel of the handle's left edge;
        // half a handle more gives its centre.
        const double x =
            slider->rect.x() + handleLength / 2.0 +
            sliderPositionFromValue(slider->minimum, slider->maximum, value, available, slider->upsideDown);
        if (slider->tickPosition & QSlider::TicksBelow) {
            painter->drawLine(QLineF(x, bottom + 1 - length, x, bottom));
        }
        if (slider->tickPosition & QSlider::TicksAbove) {
            const int top = slider->rect.top();
            painter->drawLine(QLineF(x, top, x, top + length - 1));
        }
    };
    for (int value = slider->minimum; value <= slider->maximum; value += spacing.fine) {
        const bool isLong = spacing.coarse != 0 && (value - slider->minimum) % spacing.coarse == 0;
        mark(value, isLong ? longLength : fineLength);
    }
    // Steps from the minimum can miss the maximum: 0 to 255 by 4 ends at 252, so the end gets its
    // own long mark.
    if (spacing.coarse != 0) {
        mark(slider->maximum, longLength);
    }
    painter->restore();
}

} // namespace prismel
