/*
 * One test, a leading "/", decides at each step whether a path is usable, so an unset, empty or
 * relative variable counts the same and the next source is tried. Looking up the folder leaves the
 * environment alone, while mending changes it for the whole process.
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

bool IsAbsolute(const QByteArray& path) {
    return path.startsWith('/');
}

QByteArray AccountHome() {
    // getpwuid returns storage that a later call may overwrite, so the path is copied out at once;
    // without an entry the result is empty, which the callers reject as not absolute.
    const passwd* account = ::getpwuid(::geteuid());
    return account != nullptr && account->pw_dir != nullptr ? QByteArray(account->pw_dir) : QByteArray();
}

QByteArray Home() {
    const QByteArray home = qgetenv("HOME");
    return IsAbsolute(home) ? home : AccountHome();
}

} // namespace

QString UserConfigFolder() {
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (IsAbsolute(config)) {
        return QDir::cleanPath(QFile::decodeName(config));
    }
    const QByteArray home = Home();
    if (!IsAbsolute(home)) {
        return {};
    }
    return QDir::cleanPath(QFile::decodeName(home) + QStringLiteral("/.config"));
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
