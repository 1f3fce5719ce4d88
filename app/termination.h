#pragma once

// A window that is told to end from outside (the desktop session ending, SIGTERM, SIGHUP, SIGINT) is closed as if
// by its close box, so that it unloads and saves what it must: once, however many signals come, and without a
// flood of them ever blocking the program.

class QWidget;

namespace prismel {

/// Call once, after the application object exists.
void CloseOnTermination(QWidget& window);

} // namespace prismel
