#pragma once

// Without a display the toolkit aborts with a hint to reinstall it. The program instead says in one line which
// display it looked for, and ends with status 1 before it touches any file.

namespace prismel {

/// Call before the application object is made. Ends the program when a window platform that needs a display is
/// to be used (xcb or wayland, the default included) and neither DISPLAY nor WAYLAND_DISPLAY names one; and, once
/// called, when the toolkit finds that it cannot connect to the one named.
void RequireDisplay();

} // namespace prismel
