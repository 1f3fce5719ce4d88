#pragma once

// The toolkit's colour and the packed colour the editor works with, both ways. A QColor that comes in (dropped,
// picked, read from the screen) gives its RGB channels, whatever form it holds them in; its alpha is dropped.

#include "core/colour_text.h"

#include <QColor>

namespace prismel {

inline QColor ToolkitColour(PackedColour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

inline PackedColour PackedColourOf(const QColor& colour) {
    return PackColour(colour.red(), colour.green(), colour.blue());
}

} // namespace prismel
