#include "screen_picker.h"

#include "screen_picker_portal.h"
#include "screen_picker_x11.h"

#include <QString>
#include <QtGlobal>

namespace prismel {

bool IsWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::unique_ptr<ScreenPicker> CreateScreenPicker(QWidget& window) {
    // Through XWayland too: the X server there holds only the X11 programs' windows.
    return IsWaylandSession() ? CreatePortalScreenPicker(window) : CreateX11ScreenPicker();
}

} // namespace prismel
