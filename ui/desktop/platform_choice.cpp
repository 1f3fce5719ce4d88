#include "platform_choice.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QtGlobal>

namespace prismel {

namespace {

bool IsWayland(const QString& platform) {
    return platform.startsWith(QLatin1String("wayland"));
}

/// The toolkit's own plugin folder and those of QT_PLUGIN_PATH, as the toolkit searches them.
bool WaylandPluginInstalled() {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& folder : folders) {
        if (!QDir(folder + QLatin1String("/platforms"))
                 .entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files)
                 .isEmpty()) {
            return true;
        }
    }
    return false;
}

/// A variable that is set and not empty.
std::optional<QString> Variable(const char* name) {
    return qEnvironmentVariableIsEmpty(name) ? std::nullopt : std::optional<QString>(qEnvironmentVariable(name));
}

/// The platform the program will try first: the person's choice, else X11 where there is an X server, else Wayland
/// on a Wayland session.
QString FirstPlatform(const PlatformEnvironment& environment) {
    if (environment.qpaPlatform) {
        return environment.qpaPlatform->section(QLatin1Char(';'), 0, 0);
    }
    if (!environment.display.isEmpty()) {
        return QStringLiteral("xcb");
    }
    return IsWaylandSession(environment) ? QStringLiteral("wayland") : QString();
}

/// The default platform and the two that this program knows need a display; offscreen, minimal and the others do not.
bool NeedsDisplay(const PlatformEnvironment& environment) {
    const QString chosen = environment.qpaPlatform.value_or(QString());
    return chosen.isEmpty() || chosen.startsWith(QLatin1String("xcb")) || IsWayland(chosen);
}

} // namespace

const PlatformEnvironment& StartEnvironment() {
    static const PlatformEnvironment environment{Variable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                                                 qEnvironmentVariable("WAYLAND_DISPLAY"),
                                                 qEnvironmentVariable("XDG_SESSION_TYPE")};
    return environment;
}

bool IsWaylandSession(const PlatformEnvironment& environment) {
    return environment.sessionType == QLatin1String("wayland") || !environment.waylandDisplay.isEmpty();
}

QString NoDisplayLine(const PlatformEnvironment& environment) {
    return QStringLiteral("prismel: no display to open the window on: DISPLAY=\"%1\", WAYLAND_DISPLAY=\"%2\"; "
                          "set one of them to a running X server or Wayland compositor")
        .arg(environment.display, environment.waylandDisplay);
}

PlatformChoice ChoosePlatform(const PlatformEnvironment& environment) {
    const bool x11 = !environment.display.isEmpty();
    PlatformChoice choice;
    if (NeedsDisplay(environment) && !x11 && environment.waylandDisplay.isEmpty()) {
        choice.outcome = PlatformOutcome::NoDisplay;
        choice.failure = NoDisplayLine(environment);
    } else if (IsWayland(FirstPlatform(environment)) && !environment.waylandPluginInstalled) {
        const bool fallbackListed = environment.qpaPlatform && environment.qpaPlatform->contains(QLatin1String("xcb"));
        if (x11) {
            choice.qpaPlatform = QStringLiteral("xcb");
        } else if (!fallbackListed) {
            choice.outcome = PlatformOutcome::NoWaylandPlugin;
            choice.failure = QStringLiteral("prismel: cannot open a window: the toolkit's Wayland plugin is not "
                                            "installed (Debian package qt6-wayland), and there is no X server to "
                                            "use instead");
        }
    } else if (!environment.qpaPlatform && IsWaylandSession(environment)) {
        // On a Wayland session the program's own choice is X11 where XWayland runs, else Wayland itself.
        choice.qpaPlatform = x11 ? QStringLiteral("xcb") : QStringLiteral("wayland");
    }
    return choice;
}

PlatformChoice ChooseWindowPlatform() {
    PlatformEnvironment environment = StartEnvironment();
    // Only a start that would go to Wayland looks for the plugin.
    if (IsWayland(FirstPlatform(environment))) {
        environment.waylandPluginInstalled = WaylandPluginInstalled();
    }
    const PlatformChoice choice = ChoosePlatform(environment);
    if (choice.outcome == PlatformOutcome::Window && choice.qpaPlatform) {
        qputenv("QT_QPA_PLATFORM", choice.qpaPlatform->toLocal8Bit());
    }
    return choice;
}

} // namespace prismel
