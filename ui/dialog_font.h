#pragma once

// The window's controls use the platform's default dialog font, but its layout is fixed: when that font is too large
// for the boxes, the largest size of the same family that fits is used instead. It is worked out from the layout
// alone, before any control exists, so that every control is made in the font it keeps.

#include <QFont>

#include <functional>

class QStyle;

namespace prismel {

/// How far the largest caption or field text of the window's layout overflows its box in that font, as the style
/// would draw it: at most 1 when everything fits.
double LayoutOverflow(const QStyle& style, const QFont& font);

/// The platform font when it fits, else the largest smaller size (in half points, down to 6 pt) that does. Since the
/// overflow grows about as the size does, the size is first estimated from the platform font's overflow and then
/// checked, so very few sizes are tried.
QFont FitDialogFont(const QFont& platformFont, const std::function<double(const QFont&)>& overflow);

} // namespace prismel
