// A save made shut in a folder where nothing names a home: run by tst_settings_store as its own process, so that
// it starts from nothing of the test's (no threads, no heap of another program under a memory checker) and its
// chroot touches no one else. It prints "skip: WHY" when the setting cannot be made, else the file path, the
// commit's error (or "saved") and the warnings, split by '|'; it exits non-zero only when it cannot run at all.
//
//   no_home_save FOLDER

#include "settings/settings_store.h"
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: no_home_save FOLDER\n");
        return 2;
    }
    const auto report = [](const QString& text) {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        std::fflush(stdout);
        // Shut in the folder, a leak checker at exit could not read /proc: the process ends here, at once.
        ::_exit(0);
    };
    // The password database is the files alone, none of them there; the synthetic root of systemd's module is
    // turned off as well.
    ::setenv("SYSTEMD_NSS_BYPASS_SYNTHETIC", "1", 1);
    ::unsetenv("HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    if (::chroot(argv[1]) != 0 || ::chdir("/") != 0) {
        report(QStringLiteral("chroot: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (::getpwuid(0) != nullptr) {
        report(QStringLiteral("skip: the password database still names root"));
    }
    prismel::SettingsStore store(QStringLiteral("Quenwick"), QStringLiteral("Prismel"));
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    const bool committed = store.commit(&error);
    report(QStringLiteral("%1|%2|%3")
               .arg(store.filePath(), committed ? QStringLiteral("saved") : error,
                    store.warnings().join(QLatin1Char(';'))));
}
