#pragma once

// What the desktop offers the window, and the platform it is reached through:
//
//   environment ──ChooseWindowPlatform──> QT_QPA_PLATFORM ──> the toolkit's X11 or Wayland connection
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

struct PlatformChoice {
    /// The value QT_QPA_PLATFORM is to get, or nothing to leave it as it is.
    std::optional<QString> qpaPlatform;
    /// Why no window can open, when none can; empty otherwise.
    QString failure;
};

PlatformChoice ChoosePlatform(const PlatformEnvironment& environment);

/// Applies the choice for the running program; call before the application object exists. Returns why no window
/// can open, for standard error, or an empty text when one can.
QString ChooseWindowPlatform();

} // namespace prismel
