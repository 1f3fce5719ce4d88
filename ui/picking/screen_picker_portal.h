#pragma once

#include "screen_picker.h"

namespace prismel {

/// Picks through the desktop portal (org.freedesktop.portal.Screenshot, PickColor) on the session bus, whose own
/// interface does the choosing; the dialog is parented to the given window.
std::unique_ptr<ScreenPicker> CreatePortalScreenPicker(QWidget& window);

} // namespace prismel
