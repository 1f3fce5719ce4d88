/*
 * Works out the per-user configuration and state folders from environment variables, with the
 * password database behind them, putting each candidate through one absolute-path test before it
 * is used, and can correct the process environment by the same test.
 */
#include "config_location.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace prismel {

namespace {

// An unset variable reads as an empty array, so unset, empty and relative values all fail here
// alike.
bool IsAbsolute(const QByteArray& path) {
    return path.startsWith('/');
}

QByteArray AccountHome() {
    // The entry is storage that the C library may reuse, so the folder is copied out of it; no
    // entry gives an empty array, which IsAbsolute turns down.
    const passwd* account = ::getpwuid(::geteuid());
    return account != nullptr && account->pw_dir != nullptr ? QByteArray(account->pw_dir) : QByteArray();
}

QByteArray Home() {
    const QByteArray home = qgetenv("HOME");
    return IsAbsolute(home) ? home : AccountHome();
}

/// The folder that variable names when it is an absolute path, else the fallback below the home.
QString XdgFolder(const char* variable, const char* belowHome) {
    const QByteArray named = qgetenv(variable);
    if (IsAbsolute(named)) {
        return QDir::cleanPath(QFile::decodeName(named));
    }
    const QByteArray home = Home();
    if (!IsAbsolute(home)) {
        return {};
    }
    return QDir::cleanPath(QFile::decodeName(home) + QLatin1Char('/') + QLatin1String(belowHome));
}

} // namespace

QString UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

QString UserStateFolder() {
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

void MendHomeEnvironment() {
    if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME") && !IsAbsolute(qgetenv("XDG_CONFIG_HOME"))) {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    if (!IsAbsolute(qgetenv("HOME"))) {
        const QByteArray home = AccountHome();
        if (IsAbsolute(home)) {
            ::setenv("HOME", home.constData(), 1);
        }
    }
}

} // namespace prismel
