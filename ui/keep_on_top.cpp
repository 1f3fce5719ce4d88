/*
 * Picks the keep-on-top tool tip by the start of the platform name, so that both "wayland" and
 * "wayland-egl" lead to the window manager's menu, while other names get the plain sentence.
 */
#include "keep_on_top.h"

namespace prismel {

QString KeepOnTopHint(const QString& platformName) {
    if (platformName.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("This desktop does not let a program keep its own window on top. Use the window "
                              "manager's \u201cAlways on top\u201d instead, in the menu of the window's title bar. "
                              "The choice is still remembered.");
    }
    return QStringLiteral("Keeps this window above all other windows.");
}

} // namespace prismel
