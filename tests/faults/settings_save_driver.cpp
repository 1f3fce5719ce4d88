// Saves the settings the way the program does at its close, a given number of times, for the fault tests that need
// many saves in a few seconds (a racing user, a crash at each step): each round opens the store afresh, as a start
// of the program would, saves one key and commits.
//
// usage: settings_save_driver FILE ROUNDS KEY VALUE
//        settings_save_driver --usual ROUNDS KEY VALUE     (the file at its usual place, found as the program finds it)
//
// Prints one line per round, "saved" or "not saved: REASON", after the start's warnings, if any, each as
// "warning: ...". Exits 0 when every round saved, 1 when any did not, 2 on a usage error.

#include "settings/config_location.h"
#include "settings/settings_store.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE|--usual ROUNDS KEY VALUE\n", argv[0]);
        return 2;
    }
    prismel::MendHomeEnvironment();
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int rounds = std::atoi(argv[2]);
    const QString key = QString::fromLocal8Bit(argv[3]);
    const QString value = QString::fromLocal8Bit(argv[4]);
    bool all = true;
    for (int round = 0; round < rounds; ++round) {
        prismel::SettingsStore store =
            file == QLatin1String("--usual")
                ? prismel::SettingsStore(QStringLiteral("Quenwick"), QStringLiteral("Prismel"))
                : prismel::SettingsStore::AtPath(file, QStringLiteral("Prismel"));
        for (const QString& warning : store.warnings()) {
            std::printf("warning: %s\n", qPrintable(warning));
        }
        store.save(key, value);
        QString error;
        if (store.commit(&error)) {
            std::printf("saved\n");
        } else {
            all = false;
            std::printf("not saved: %s\n", qPrintable(error));
        }
        std::fflush(stdout);
    }
    return all ? 0 : 1;
}
