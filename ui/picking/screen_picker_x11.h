#pragma once

#include "screen_picker.h"

namespace prismel {

/// Picks with a grab of the X server's pointer and keyboard and a loupe; Missing off X11.
std::unique_ptr<ScreenPicker> CreateX11ScreenPicker();

} // namespace prismel
