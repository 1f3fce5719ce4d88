#pragma once

// A tool tip worked out only when it is first wanted: when the control is hovered, or focused (as a screen reader's
// user reaches it, whose reader then says it as the control's description). Until then nothing is made.

#include <QString>

#include <functional>

class QWidget;

namespace prismel {

void SetToolTipWhenWanted(QWidget& widget, std::function<QString()> tip);

} // namespace prismel
