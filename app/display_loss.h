#pragma once

// When the connection to the display is lost (the X server or the Wayland compositor ended: a logout, a crash), the
// toolkit says so and ends the program at once. Just before that, the window is closed as by its close box, so that
// it unloads and saves what it must, with the last position it knew.

class QWidget;

namespace prismel {

/// Call once, after the application object exists.
void CloseWhenDisplayLost(QWidget& window);

} // namespace prismel
