#pragma once

// The window's controls use the platform's default dialog font, but its layout is fixed: when that font is too large
// for the boxes, the largest size of the same family that fits is used instead.

#include <QFont>

#include <functional>

namespace prismel {

/// The platform font when it fits, else the largest smaller size (in half points, down to 6 pt) that does.
QFont FitDialogFont(const QFont& platformFont, const std::function<bool(const QFont&)>& fits);

} // namespace prismel
