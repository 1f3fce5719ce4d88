#pragma once

// Keep-on-top and window positions do not exist for applications on a Wayland session, so there the program runs on
// X11 through XWayland, unless the person has chosen a platform themselves.

namespace prismel {

/// Call before the application object exists.
void ChooseWindowPlatform();

} // namespace prismel
