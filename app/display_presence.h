#pragma once

// Without a display the toolkit aborts with a hint to reinstall it. The program instead says in one line which
// display it looked for, and ends with status 1 before it touches any file: at once when the platform choice finds
// no display named (PlatformOutcome::NoDisplay, which main() reports), and through this watch when the toolkit
// cannot connect to the one named.

namespace prismel {

/// Call once the platform is chosen, before the application object is made: from then on the toolkit's fatal
/// "Qt platform plugin" message ends the program with the line that names DISPLAY and WAYLAND_DISPLAY.
void EndWhenNoDisplayOpens();

} // namespace prismel
