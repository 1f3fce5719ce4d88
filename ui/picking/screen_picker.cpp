#include "screen_picker.h"

#include "screen_picker_portal.h"
#include "screen_picker_x11.h"

#include "ui/desktop/platform_choice.h"

namespace prismel {

std::unique_ptr<ScreenPicker> CreateScreenPicker(QWidget* window) {
    // Through XWayland too: the X server there holds only the X11 programs' windows.
    return IsWaylandSession(StartEnvironment()) ? CreatePortalScreenPicker(window) : CreateX11ScreenPicker();
}

} // namespace prismel
