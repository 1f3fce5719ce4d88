#include "display_presence.h"

#include "standard_streams.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <unistd.h>

namespace prismel {

namespace {

QtMessageHandler g_previous = nullptr;

[[noreturn]] void EndWithoutDisplay() {
    WriteErrorLine(QStringLiteral("prismel: no display to open the window on: DISPLAY=\"%1\", WAYLAND_DISPLAY=\"%2\"; "
                                  "set one of them to a running X server or Wayland compositor")
                       .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")));
    ::_exit(1);
}

void WatchForNoPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("Qt platform plugin"))) {
        EndWithoutDisplay();
    }
    if (g_previous != nullptr) {
        g_previous(type, context, message);
    }
}

} // namespace

void RequireDisplay() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool needsDisplay = platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) ||
                              platform.startsWith(QLatin1String("wayland"));
    if (needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        EndWithoutDisplay();
    }
    g_previous = qInstallMessageHandler(WatchForNoPlatform);
}

} // namespace prismel
