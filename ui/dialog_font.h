#pragma once

// The window's controls use the platform's default dialog font, but its layout is fixed: when that font is too large
// for the boxes, the largest size of the same family that fits is used instead.

#include <QFont>

#include <functional>

namespace prismel {

/// The platform font when it fits, else the largest smaller size (in half points, down to 6 pt) that does. overflow
/// tells how far a font overflows the layout, at most 1 when it fits; since that grows about as the size does, the
/// size that fits is first estimated from the platform font's overflow and then checked, trying very few sizes.
QFont FitDialogFont(const QFont& platformFont, const std::function<double(const QFont&)>& overflow);

} // namespace prismel
