#include "window_frame.h"

#include <QGuiApplication>
#include <QString>

namespace prismel {

bool PlatformKnowsWindowPositions() {
    // A Wayland compositor places windows itself and tells no program where its window stands.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace prismel
