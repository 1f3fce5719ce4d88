#pragma once

// What the desktop offers the window, and the platform it is reached through:
//
//   environment ──StartEnvironment (read once)──ChooseWindowPlatform──> QT_QPA_PLATFORM ──> the toolkit's X11 or
//                                                                        Wayland connection, or no window at all
//   frmRGB, start-up ──SetWindowOnTop, RequestFrameExtents, FrameExtents──> x11::Connection() ──> window manager
//
// Off X11 the X11 parts find no connection and do nothing.
//
// Keep-on-top and window positions do not exist for applications on a Wayland session, so there the program runs on
// X11 through XWayland, unless the person has chosen a platform themselves. Natively on Wayland the toolkit needs
// its Wayland plugin (Debian's qt6-wayland); without it the program runs through XWayland when it can, and
// otherwise says in one line what is missing instead of letting the toolkit abort.

#include <QString>

#include <optional>

namespace prismel {

/// What decides the platform: the environment's variables that bear on it, and whether the plugin is installed.
struct PlatformEnvironment {
    std::optional<QString> qpaPlatform; // QT_QPA_PLATFORM, when set
    QString display;                    // DISPLAY
    QString waylandDisplay;             // WAYLAND_DISPLAY
    QString sessionType;                // XDG_SESSION_TYPE
    bool waylandPluginInstalled = true;
};

/// The platform's variables as they stood when the program started: read at the first call, which the program
/// makes before its application object exists, and never again (the plugin is looked for by ChooseWindowPlatform).
const PlatformEnvironment& StartEnvironment();

/// Whether the desktop is a Wayland session, also for a program that runs on it through XWayland.
bool IsWaylandSession(const PlatformEnvironment& environment);

enum class PlatformOutcome {
    Window,          // a window can be tried
    NoDisplay,       // a platform that needs a display, and neither DISPLAY nor WAYLAND_DISPLAY names one
    NoWaylandPlugin, // Wayland it would be, without the toolkit's plugin, and no X server to use instead
};

struct PlatformChoice {
    PlatformOutcome outcome = PlatformOutcome::Window;
    /// The value QT_QPA_PLATFORM is to get, or nothing to leave it as it is.
    std::optional<QString> qpaPlatform;
    /// Why no window can open, in one line for standard error, when none can; empty otherwise.
    QString failure;
};

PlatformChoice ChoosePlatform(const PlatformEnvironment& environment);

/// The line that says no display could be opened, naming the two variables as they stood.
QString NoDisplayLine(const PlatformEnvironment& environment);

/// Chooses for the running program from StartEnvironment and applies the choice; call before the application object
/// exists.
PlatformChoice ChooseWindowPlatform();

} // namespace prismel
