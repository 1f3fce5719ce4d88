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

/// The platform font when it fits, else the largest smaller size (in half points, down to 6 pt) that does. Each size
/// measured loads a font of its own, so the first size tried is where the desktop's usual font fits, and since the
/// overflow grows about as the size does, a larger size is tried only when the overflow measured leaves room for it:
/// with the usual font, only the size kept is ever loaded.
QFont FitDialogFont(const QFont& platformFont, const std::function<double(const QFont&)>& overflow);

} // namespace prismel
