/*
 * Selects Qt's xcb platform through the process environment, which Qt reads while the application
 * object is constructed.
 */
#include "platform_choice.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace prismel {

void ChooseWindowPlatform() {
    // Even an empty QT_QPA_PLATFORM counts as a choice; without DISPLAY, xcb would find no X
    // server and startup would fail.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")) {
        return;
    }
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (wayland) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    }
}

} // namespace prismel
