// The per-user store: what it reads, that every text survives a save exactly, and that a failed save never harms the
// file it would have replaced.

#include "settings/settings_store.h"

#include "settings/config_location.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace prismel;

namespace {

// A missing file and an empty one both give no bytes, so tests that care about the difference ask
// QFileInfo::exists as well.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

/// A store over a copy of the file at a path this process has never opened, so that nothing is read from memory.
QString FreshCopy(const QTemporaryDir& dir, const QString& path) {
    // The count runs on through the whole process, so a name is not used twice. QFile::copy does
    // not overwrite, and an older copy would be left standing. The copy lies in the test's own
    // folder and counts in its listings.
    static int copies = 0;
    const QString copy = dir.filePath(QStringLiteral("copy-%1.ini").arg(++copies));
    QFile::copy(path, copy);
    return copy;
}

} // namespace

class tst_SettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void readsAHandWrittenFile();
    void usualPlace_data();
    void usualPlace();
    void everyTextSurvivesASave_data();
    void everyTextSurvivesASave();
    void newKeysAreNeverTakenIntoAnotherLine_data();
    void newKeysAreNeverTakenIntoAnotherLine();
    void keepsWhatElseTheFileHolds();
    void lastSaveWins();
    void savesThroughASymbolicLink();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void fileCutShortIsNeverInstalled();
    void unreadableFileIsKeptAndSavedAfresh_data();
    void unreadableFileIsKeptAndSavedAfresh();
    void waitsForAnotherProgramsLock();
    void valuesAreText_data();
    void valuesAreText();
    void modesOfTheFilesItMakes_data();
    void modesOfTheFilesItMakes();
    void fileOverAMebibyteIsLeftAlone();
    void deadLockIsTakenAtOnce_data();
    void deadLockIsTakenAtOnce();
    void foldersOthersCanChangeAreNotSavedIn_data();
    void foldersOthersCanChangeAreNotSavedIn();
    void anotherUsersFilesAreLeftAlone_data();
    void anotherUsersFilesAreLeftAlone();
    void noHomeSavesNothing();
    void userFoldersFollowTheXdgRules_data();
    void userFoldersFollowTheXdgRules();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Set in init(), where no file is made yet: a test that writes nothing here first starts
    // without a settings file.
    QString m_path;
};

void tst_SettingsStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("Quenwick.ini"));
}

void tst_SettingsStore::readsAHandWrittenFile() {
    // Red stands in [Other] as well, with another value, so a reader that ignored the sections
    // would give 1 instead of 12. The blanks around 6045 and the comment after x must both go.
    WriteBytes(m_path, "[Other]\nRed=1\n\n[Prismel]\nRed=12\nGreen=1,2\nBlue=\"1,2\"\nOtherColour=#00FF00\n"
                       "Top= 6045 \nLeft=x ; a comment\n");
    const SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    QCOMPARE(store.read(QStringLiteral("Red"), QStringLiteral("255")), QStringLiteral("12"));
    // An unquoted comma is kept.
    QCOMPARE(store.read(QStringLiteral("Green"), {}), QStringLiteral("1,2"));
    QCOMPARE(store.read(QStringLiteral("Blue"), {}), QStringLiteral("1,2"));
    QCOMPARE(store.read(QStringLiteral("OtherColour"), {}), QStringLiteral("#00FF00"));
    QCOMPARE(store.read(QStringLiteral("Top"), {}), QStringLiteral("6045"));
    QCOMPARE(store.read(QStringLiteral("Left"), {}), QStringLiteral("x"));
    QCOMPARE(store.read(QStringLiteral("OnTop"), QStringLiteral("0")), QStringLiteral("0"));
    // The read above gives "0" because that is its fallback; contains() shows that the file has no
    // such key.
    QVERIFY(!store.contains(QStringLiteral("OnTop")));
}

void tst_SettingsStore::usualPlace_data() {
    QTest::addColumn<QString>("home");   // "(unset)" for none
    QTest::addColumn<QString>("config"); // "(unset)" for none
    QTest::addColumn<QString>("folder"); // "(account)" for the account's home from the password database
    QTest::newRow("XDG_CONFIG_HOME") << "/h"
                                     << "/c"
                                     << "/c";
    QTest::newRow("no XDG_CONFIG_HOME") << "/h"
                                        << "(unset)"
                                        << "/h/.config";
    // An empty variable counts as one that is not set, as the XDG rules have it.
    QTest::newRow("empty XDG_CONFIG_HOME") << "/h"
                                           << ""
                                           << "/h/.config";
    QTest::newRow("relative XDG_CONFIG_HOME is ignored") << "/h"
                                                         << "config"
                                                         << "/h/.config";
    QTest::newRow("no HOME") << "(unset)"
                             << "(unset)"
                             << "(account)";
    QTest::newRow("relative HOME") << "home"
                                   << "(unset)"
                                   << "(account)";
}

void tst_SettingsStore::usualPlace() {
    QFETCH(QString, home);
    QFETCH(QString, config);
    QFETCH(QString, folder);
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // Kept apart from the value, because qgetenv gives empty bytes for an unset variable as well
    // as for an empty one, and the two must be put back differently.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const auto set = [](const char* name, const QString& value) {
        if (value == QLatin1String("(unset)")) {
            qunsetenv(name);
        } else {
            qputenv(name, value.toUtf8());
        }
    };
    set("HOME", home);
    set("XDG_CONFIG_HOME", config);
    // The place is worked out here and the environment restored before anything is checked: a
    // failed check returns from the function and would leave the changed HOME to later tests.
    const QString filePath = SettingsStore(QStringLiteral("Quenwick"), QStringLiteral("Prismel")).filePath();
    qputenv("HOME", savedHome);
    if (hadConfig) {
        qputenv("XDG_CONFIG_HOME", savedConfig);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    if (folder == QLatin1String("(account)")) {
        const passwd* account = ::getpwuid(::geteuid());
        QVERIFY(account != nullptr);
        // The account's folder depends on who runs the test, so it is looked up here for the
        // effective user, the same account the store is expected to use.
        folder = QString::fromLocal8Bit(account->pw_dir) + QStringLiteral("/.config");
    }
    QCOMPARE(filePath, QDir::cleanPath(folder) + QStringLiteral("/Quenwick.ini"));
}

void tst_SettingsStore::everyTextSurvivesASave_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("code") << "#000000";
    QTest::newRow("comma") << "1,2";
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("equals") << "x=y";
    QTest::newRow("at sign") << "@x";
    QTest::newRow("variant look-alike") << "@Rect(1 2 3 4)";
    QTest::newRow("byte array look-alike") << "@ByteArray(abc)";
    QTest::newRow("leading blank") << " lead";
    QTest::newRow("trailing blank") << "trail ";
    QTest::newRow("quotes") << "\"quoted\"";
    QTest::newRow("backslash") << "a\\b";
    // Written raw, the line feed would end the value and make a second line of "c" and what
    // follows, so it has to be escaped in the file.
    QTest::newRow("tab and line feed") << "a\tb\nc\rd";
    QTest::newRow("control characters") << QString::fromUtf8("\x01\x1f\x7f");
    QTest::newRow("accented") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("right to left") << QString::fromUtf8("\xd7\x90\xd7\x91");
    QTest::newRow("emoji") << QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("empty") << "";
    QTest::newRow("hash alone") << "#";
    QTest::newRow("long") << QString(10000, QLatin1Char('7'));
    // Were it ever to stand on a line of its own, this text would open a new section and take the
    // later keys with it.
    QTest::newRow("bracketed section look-alike") << "[General]";
}

void tst_SettingsStore::everyTextSurvivesASave() {
    QFETCH(QString, text);
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    store.save(QStringLiteral("OtherColour"), text);
    // The same text goes under two keys, so that one value running over into the next line would
    // spoil the other.
    store.save(QStringLiteral("Red"), text);
    QString error;
    QVERIFY2(store.commit(&error), qPrintable(error));
    // Read from a copy by a new store, so the values come from the bytes on the disk and not from
    // the store that saved them.
    const SettingsStore reread = SettingsStore::AtPath(FreshCopy(*m_dir, m_path), QStringLiteral("Prismel"));
    // The fallback differs from every text in the table; with an empty one, a lost key would pass
    // for the row with the empty text.
    QCOMPARE(reread.read(QStringLiteral("OtherColour"), QStringLiteral("absent")), text);
    QCOMPARE(reread.read(QStringLiteral("Red"), QStringLiteral("absent")), text);
}

void tst_SettingsStore::newKeysAreNeverTakenIntoAnotherLine_data() {
    QTest::addColumn<QByteArray>("contents");
    // A backslash at the end of a line joins the next line to it. Put straight after this one, a
    // new key would become part of the value of Green.
    QTest::newRow("a backslash at the end of the file") << QByteArray("[Prismel]\nGreen=1\\");
    QTest::newRow("no line end at the end of the file") << QByteArray("[Prismel]\nGreen=1");
    QTest::newRow("a comment after the last key") << QByteArray("[Prismel]\nGreen=1 ; note\n");
    QTest::newRow("a backslash before the line end") << QByteArray("[Prismel]\nGreen=1\\\n");
    // The section itself is missing here, so the save has to add its header too, after a last line
    // that would swallow it.
    QTest::newRow("another section without a line end") << QByteArray("[Other]\nx=1\\");
}

// The keys a save adds go after the section's last line or at the end of the file, where nothing can join them to
// that line (found by fuzz_settings).
void tst_SettingsStore::newKeysAreNeverTakenIntoAnotherLine() {
    QFETCH(QByteArray, contents);
    WriteBytes(m_path, contents);
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    store.save(QStringLiteral("Background"), QStringLiteral("True"));
    store.save(QStringLiteral("Red"), QStringLiteral("7"));
    QString error;
    QVERIFY2(store.commit(&error), qPrintable(error));
    const SettingsStore reread = SettingsStore::AtPath(FreshCopy(*m_dir, m_path), QStringLiteral("Prismel"));
    QCOMPARE(reread.read(QStringLiteral("Background"), {}), QStringLiteral("True"));
    QCOMPARE(reread.read(QStringLiteral("Red"), {}), QStringLiteral("7"));
    // Green is still 1: neither the backslash, nor the comment, nor one of the new keys has got
    // into its value. The row with [Other] has no Green and must not gain one.
    QCOMPARE(reread.read(QStringLiteral("Green"), QStringLiteral("absent")),
             contents.contains("Green") ? QStringLiteral("1") : QStringLiteral("absent"));
}

void tst_SettingsStore::keepsWhatElseTheFileHolds() {
    // A key the program does not know stands in its own section, and another section stands before
    // it; both have to come through a save that changes Red.
    WriteBytes(m_path, "[Other]\nKey=kept\n\n[Prismel]\nUnknown=also kept\nRed=1\n");
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    QVERIFY2(store.commit(&error), qPrintable(error));
    const QString copy = FreshCopy(*m_dir, m_path);
    QCOMPARE(SettingsStore::AtPath(copy, QStringLiteral("Other")).read(QStringLiteral("Key"), {}),
             QStringLiteral("kept"));
    const SettingsStore prismel = SettingsStore::AtPath(copy, QStringLiteral("Prismel"));
    QCOMPARE(prismel.read(QStringLiteral("Unknown"), {}), QStringLiteral("also kept"));
    QCOMPARE(prismel.read(QStringLiteral("Red"), {}), QStringLiteral("2"));
    // The lock stands beside the file only while a save runs. The next line counts two files, the
    // settings and the fresh copy, so a scratch file under any name would show as a third.
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".lock")));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no scratch file is left
}

void tst_SettingsStore::lastSaveWins() {
    SettingsStore first = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    // Both stores are made before either saves, as two running copies of the program would be, so
    // the second knows nothing of the first one's values when it commits.
    SettingsStore second = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    for (const char* key : {"Red", "Green", "Blue"}) {
        first.save(QString::fromLatin1(key), QStringLiteral("1"));
        second.save(QString::fromLatin1(key), QStringLiteral("2"));
    }
    QString error;
    QVERIFY(first.commit(&error));
    // That the file has changed since this store was made is no reason to refuse: its values go
    // over the first one's.
    QVERIFY(second.commit(&error));
    const SettingsStore reread = SettingsStore::AtPath(FreshCopy(*m_dir, m_path), QStringLiteral("Prismel"));
    for (const char* key : {"Red", "Green", "Blue"}) {
        QCOMPARE(reread.read(QString::fromLatin1(key), {}), QStringLiteral("2"));
    }
}

void tst_SettingsStore::savesThroughASymbolicLink() {
    const QString real = m_dir->filePath(QStringLiteral("dotfiles/Quenwick.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(real).absolutePath()));
    WriteBytes(real, "[Prismel]\nRed=1\n");
    // The settings path is a link to a file in another folder, as people keep their settings
    // together.
    QVERIFY(QFile::link(real, m_path));
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    QCOMPARE(store.read(QStringLiteral("Red"), {}), QStringLiteral("1"));
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    QVERIFY2(store.commit(&error), qPrintable(error));
    // The link must still be one, and the new value must be in the file it leads to: a new file
    // put at the link's own path would leave the real one at Red=1.
    QVERIFY(QFileInfo(m_path).isSymLink());
    QVERIFY(ReadBytes(real).contains("Red=2"));
}

void tst_SettingsStore::failedSaveKeepsTheOldFile_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder at the path") << "folder"
                                          << "a folder stands at its path";
    QTest::newRow("a dangling symbolic link") << "dangling"
                                              << "does not exist";
    // The first letter is left out, so that the text matches with a capital P or a small one.
    QTest::newRow("a read-only folder") << "read-only"
                                        << "ermission denied";
    QTest::newRow("a FIFO at the path") << "fifo"
                                        << "it is a FIFO, not a regular file";
    QTest::newRow("a link to a FIFO") << "link to fifo"
                                      << "it is a FIFO, not a regular file";
    QTest::newRow("a loop of links") << "loop"
                                     << "Too many levels of symbolic links";
    QTest::newRow("a path too long") << "too long"
                                     << "File name too long";
}

void tst_SettingsStore::failedSaveKeepsTheOldFile() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QByteArray old = "[Prismel]\nRed=1\n";
    QString path = m_path;
    if (fault == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(m_path));
    } else if (fault == QLatin1String("dangling")) {
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone.ini")), m_path));
    } else if (fault == QLatin1String("fifo") || fault == QLatin1String("link to fifo")) {
        // Either the FIFO stands at the settings path, or it stands beside it under the name
        // "fifo" with a link to it at the path.
        const QString fifo = fault == QLatin1String("fifo") ? m_path : m_dir->filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (fifo != m_path) {
            QVERIFY(QFile::link(fifo, m_path));
        }
    } else if (fault == QLatin1String("loop")) {
        // The link leads to itself, so following it never comes to an end and the system gives up
        // with an error.
        QVERIFY(QFile::link(m_path, m_path));
    } else if (fault == QLatin1String("too long")) {
        // 300 letters and ".ini" make a name of 304 bytes, over the 255 that Linux file systems
        // commonly allow for one name.
        path = m_dir->filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".ini"));
    } else {
        if (::geteuid() == 0) {
            QSKIP("permissions do not bind the superuser; the end-to-end test runs this case as another user");
        }
        WriteBytes(m_path, old);
        // Without write permission on the folder its file can still be read, but nothing can be
        // made, renamed or removed there, neither a lock nor a scratch file.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    SettingsStore store = SettingsStore::AtPath(path, QStringLiteral("Prismel"));
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    QVERIFY(!store.commit(&error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // This holds for "link to fifo" too, so both rows are checked for a FIFO that is still no
    // regular file.
    if (fault.contains(QLatin1String("fifo"))) {
        QVERIFY(QFileInfo(m_dir->filePath(fault == QLatin1String("fifo") ? QStringLiteral("Quenwick.ini")
                                                                         : QStringLiteral("fifo")))
                    .isFile() == false);
        // System is needed for the FIFO to be listed. One entry is right with the FIFO at the
        // path, two with the link and the FIFO it leads to; a lock or scratch file would make one
        // more.
        QCOMPARE(
            QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
            fault == QLatin1String("fifo") ? 1 : 2);
    }
    if (fault == QLatin1String("read-only")) {
        QCOMPARE(ReadBytes(m_path), old);
        // The write permission comes back so that the temporary folder can be removed after the
        // test.
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// A write cut short, as on a nearly full disk, is caught before the file is replaced. A limit on the size of the
// files this process may write cuts QSettings' own write the same way.
void tst_SettingsStore::fileCutShortIsNeverInstalled() {
    const QByteArray old = "[Prismel]\nOtherColour=#000000\nRed=1\n";
    WriteBytes(m_path, old);
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    // 8000 letters cannot fit under the limit of 4096 bytes set below, so the new contents are
    // sure to be cut short.
    store.save(QStringLiteral("OtherColour"), QString(8000, QLatin1Char('a')));

    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard one stays as it was, which lets the process raise
    // the soft limit again afterwards.
    limited.rlim_cur = 4096;
    // Ignored before the limit is set: the signal sent for a write over the limit ends the process
    // by default, whereas ignored it leaves the write to fail with an error that the store can
    // report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool committed = store.commit(&error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are both back before the first check, since a failed check leaves the
    // function and the rest of the tests would run under them.
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!committed);
    QVERIFY2(!error.isEmpty(), "the failure says why");
    QCOMPARE(ReadBytes(m_path), old);
    // One file is the old settings file; anything more would be the cut-off scratch file or a
    // lock.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no scratch file is left
}

void tst_SettingsStore::unreadableFileIsKeptAndSavedAfresh_data() {
    QTest::addColumn<QByteArray>("contents");
    // True when the whole file must turn up beside the settings, byte for byte.
    QTest::addColumn<bool>("keptAsItWas");
    QTest::newRow("a line without =") << QByteArray("[Prismel]\nRed=10\nno equals sign here\n") << true;
    QTest::newRow("an unclosed section") << QByteArray("[Other\nx=1\n[Prismel]\nRed=10\n") << true;
    QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBF[Prismel]\nRed=10\n") << true;
    // A quote never closed would take in everything after it, a section added at the end too.
    QTest::newRow("a quote never closed") << QByteArray("[Prismel]\nRed=10\n[Other]\nx=\"open\n") << true;
    // The open quote stands on the value of Red itself, so the very key that is saved is the one
    // that cannot be read.
    QTest::newRow("a quote never closed in our section") << QByteArray("[Other]\nx=1\n[Prismel]\nRed=\"10\n") << true;
    // Read whole, and kept as it was written: no copy is needed.
    QTest::newRow("a key ending in /") << QByteArray("[Prismel]\nx/=1\nRed=10\n") << false;
}

// A file the INI reader cannot take in whole is never a reason to lose the settings: it is kept beside, as it was,
// and the settings are saved afresh, and saved again the next time.
void tst_SettingsStore::unreadableFileIsKeptAndSavedAfresh() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, keptAsItWas);
    WriteBytes(m_path, contents);
    // Two saves, each by a store of its own: the first meets the damaged file, the second the file
    // that the first one wrote.
    for (const char* red : {"2", "3"}) {
        SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
        store.save(QStringLiteral("Red"), QString::fromLatin1(red));
        QString error;
        QVERIFY2(store.commit(&error), qPrintable(error));
        const SettingsStore reread = SettingsStore::AtPath(FreshCopy(*m_dir, m_path), QStringLiteral("Prismel"));
        QCOMPARE(reread.read(QStringLiteral("Red"), {}), QString::fromLatin1(red));
    }
    const QByteArray kept = ReadBytes(m_path + QStringLiteral(".unreadable"));
    if (keptAsItWas) {
        // Checked after the second save, so the copy kept at the first must not have been replaced
        // by the good file that came after it.
        QCOMPARE(kept, contents);
    } else {
        QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".unreadable")));
        // The odd key stands on its own line as it was written. The contents go along as the
        // message, to show what became of the line.
        QVERIFY2(ReadBytes(m_path).contains("\nx/=1\n"), ReadBytes(m_path).constData());
    }
}

void tst_SettingsStore::waitsForAnotherProgramsLock() {
    QLockFile other(m_path + QStringLiteral(".lock"));
    // Taken without waiting; in a new folder nothing else can hold it.
    QVERIFY(other.tryLock(0));
    // The lock is let go after 300 ms from a second thread, because this thread is by then waiting
    // inside commit().
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.unlock();
    });
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    bool waited = false;
    // Set before the commit, it shows that the save really met the lock and did not just come
    // after it was free.
    store.setWaitingHook([&waited] { waited = true; });
    store.save(QStringLiteral("Red"), QStringLiteral("7"));
    QString error;
    const bool committed = store.commit(&error);
    // Joined before the checks: a failed one returns from the function, and a std::thread
    // destroyed while it can still be joined ends the whole program. The lock also has to outlive
    // the thread that uses it.
    release.join();
    QVERIFY(waited);
    QVERIFY2(committed, qPrintable(error));
    QVERIFY(ReadBytes(m_path).contains("Red=7"));
}

// Stored values are the texts the file holds: nothing is decoded into another type, however it is written, and a
// save keeps such a line of another key as it was.
void tst_SettingsStore::valuesAreText_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    // The file holds a backslash and a 0 three times, which read as three NUL characters. They are
    // put into the expected text by count, since a NUL in an ordinary C string would end it.
    QTest::newRow("serialised variant") << QByteArray("@Variant(\\0\\0\\0Gl1 )")
                                        << QStringLiteral("@Variant(") + QString(3, QChar(0)) + QStringLiteral("Gl1 )");
    // Each escape gives the one character of that number: \xb is 11, U+000B, and \xff is U+00FF.
    // Nothing is taken as a length or a type.
    QTest::newRow("a huge serialised list")
        << QByteArray("@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)")
        << QStringLiteral("@Variant(") + QString(3, QChar(0)) + QStringLiteral("\x0b\x7f\xff\xff\xff)");
    QTest::newRow("byte array") << QByteArray("@ByteArray(abc)") << QStringLiteral("@ByteArray(abc)");
    QTest::newRow("rectangle") << QByteArray("@Rect(1 2 3 4)") << QStringLiteral("@Rect(1 2 3 4)");
    QTest::newRow("invalid") << QByteArray("@Invalid()") << QStringLiteral("@Invalid()");
    // A doubled "@" at the start stands for a single one, the way a text that really begins with
    // "@" is written.
    QTest::newRow("a text that begins with @") << QByteArray("@@x") << QStringLiteral("@x");
    // The list is taken item by item: "@@a" becomes "@a", the blank after the comma goes, and "@b"
    // stays, joined again as "@a,@b".
    QTest::newRow("list items with @") << QByteArray("@@a, @b") << QStringLiteral("@a,@b");
}

void tst_SettingsStore::valuesAreText() {
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    // The same line stands in the program's section and in another, so the check on the bytes
    // below covers both.
    const QByteArray contents = "[Other]\nShape=" + line + "\n[Prismel]\nRed=" + line + "\n";
    WriteBytes(m_path, contents);
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    QCOMPARE(store.read(QStringLiteral("Red"), {}), text);
    QVERIFY(store.warnings().isEmpty());
    store.save(QStringLiteral("Green"), QStringLiteral("7"));
    QString error;
    QVERIFY2(store.commit(&error), qPrintable(error));
    // The last line end is cut off and given back in front of the new key, so apart from the added
    // line Green=7 the file must be byte for byte what it was.
    QCOMPARE(ReadBytes(m_path), contents.chopped(1) + "\nGreen=7\n");
    // And a text saved reads back as itself.
    store.save(QStringLiteral("Blue"), text);
    // The same store commits a second time, now over the file it wrote itself; after a commit it
    // can be used on.
    QVERIFY2(store.commit(&error), qPrintable(error));
    QCOMPARE(
        SettingsStore::AtPath(FreshCopy(*m_dir, m_path), QStringLiteral("Prismel")).read(QStringLiteral("Blue"), {}),
        text);
}

void tst_SettingsStore::modesOfTheFilesItMakes_data() {
    QTest::addColumn<int>("original"); // -1 for none
    QTest::addColumn<bool>("malformed");
    QTest::addColumn<int>("saved");
    QTest::newRow("new") << -1 << false << 0600;
    QTest::newRow("kept 0640") << 0640 << false << 0640;
    // A file its owner may not write is still replaced, because putting a new file in its place
    // needs the right to write in the folder, not in the file.
    QTest::newRow("kept 0400") << 0400 << false << 0400;
    QTest::newRow("malformed 0640") << 0640 << true << 0640;
    QTest::newRow("malformed 0600") << 0600 << true << 0600;
}

// A new file is 0600 in new folders of 0700; a replaced file keeps its mode, and a copy kept aside is no more
// readable than the file was.
void tst_SettingsStore::modesOfTheFilesItMakes() {
    QFETCH(int, original);
    QFETCH(bool, malformed);
    QFETCH(int, saved);
    QString path = m_path;
    if (original < 0) {
        // Neither "new" nor "folders" exists, so the save has to make both before it can write the
        // file.
        path = m_dir->filePath(QStringLiteral("new/folders/Quenwick.ini"));
    } else {
        WriteBytes(m_path, malformed ? "[Prismel]\nRed=1\nnot a key\n" : "[Prismel]\nRed=1\n");
        // The mode is set once the contents are written; with 0400 set first, an ordinary user
        // could not write them.
        QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), static_cast<mode_t>(original)), 0);
    }
    SettingsStore store = SettingsStore::AtPath(path, QStringLiteral("Prismel"));
    // The damage is already told when the file is read, before anything is saved.
    QCOMPARE(store.warnings().size(), malformed ? 1 : 0);
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    QVERIFY2(store.commit(&error), qPrintable(error));
    const auto mode = [](const QString& file) {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    };
    QCOMPARE(mode(path), saved);
    if (original < 0) {
        QCOMPARE(mode(m_dir->filePath(QStringLiteral("new"))), 0700);
        QCOMPARE(mode(m_dir->filePath(QStringLiteral("new/folders"))), 0700);
    }
    if (malformed) {
        // A copy more open than the file was would show its contents to users who could not read
        // them before.
        QCOMPARE(mode(path + QStringLiteral(".unreadable")), original);
    }
}

void tst_SettingsStore::fileOverAMebibyteIsLeftAlone() {
    // The value alone is 1 MiB, 1048576 bytes; the 29 before it and the line end make 1048606,
    // just over the limit.
    const QByteArray big = "[Prismel]\nRed=1\n[Notes]\nText=" + QByteArray(1024 * 1024, 'x') + "\n";
    WriteBytes(m_path, big);
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    // Red stands near the top, but an oversized file is not read in part: its key counts as
    // absent.
    QVERIFY(!store.contains(QStringLiteral("Red")));
    QCOMPARE(store.warnings().size(), 1);
    QVERIFY2(store.warnings().first().contains(QLatin1String("larger than 1 MiB")),
             qPrintable(store.warnings().first()));
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    QVERIFY(!store.commit(&error));
    QVERIFY2(error.contains(QLatin1String("not overwritten")), qPrintable(error));
    // An unread file is not replaced by one that would hold Red alone: the notes in it would be
    // lost.
    QCOMPARE(ReadBytes(m_path), big);
}

void tst_SettingsStore::deadLockIsTakenAtOnce_data() {
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<QString>("holder"); // "none", or which kind of running program holds it
    QTest::newRow("empty") << QByteArray() << "none";
    QTest::newRow("garbage") << QByteArray("\x01garbage\n") << "none";
    // Linux gives out no process number above 4194304, so no running process can have this one.
    QTest::newRow("a process that is gone") << QByteArray("999999999\nprismel\nsomewhere\n") << "none";
    QTest::newRow("held by an older copy, by QLockFile") << QByteArray() << "QLockFile";
    QTest::newRow("held by a copy of this one") << QByteArray() << "flock";
}

// No running program holds the first three, so the save does not wait for them: a lock held for as long as the save
// may wait is then refused, which shows that the dead one was not waited for but taken.
void tst_SettingsStore::deadLockIsTakenAtOnce() {
    QFETCH(QByteArray, lock);
    QFETCH(QString, holder);
    const QString lockPath = m_path + QStringLiteral(".lock");
    const QByteArray old = "[Prismel]\nRed=1\n";
    WriteBytes(m_path, old);
    // Making the object takes no lock; only tryLock() does, in the row for an older copy.
    QLockFile olderCopy(lockPath);
    int held = -1;
    if (holder == QLatin1String("QLockFile")) {
        QVERIFY(olderCopy.tryLock(0));
    } else {
        WriteBytes(lockPath, lock);
        if (holder == QLatin1String("flock")) {
            // Opened apart from whatever the store opens: flock belongs to one opening of a file,
            // so the two conflict even within this one process. Read access is enough to take such
            // a lock.
            held = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(held >= 0);
            QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
    }
    const QByteArray lockBefore = ReadBytes(lockPath);
    SettingsStore store = SettingsStore::AtPath(m_path, QStringLiteral("Prismel"));
    bool waited = false;
    store.setWaitingHook([&waited] { waited = true; });
    // Short, so that the rows with a live holder fail soon instead of waiting out the usual time.
    store.setLockTimeout(std::chrono::milliseconds(300));
    store.save(QStringLiteral("Red"), QStringLiteral("7"));
    QString error;
    const bool committed = store.commit(&error);
    // Let go only after the commit, which therefore met the lock for the whole time it was ready
    // to wait.
    if (held >= 0) {
        ::close(held);
    }
    if (holder == QLatin1String("none")) {
        QVERIFY2(committed, qPrintable(error));
        // A file left by no living process must not cost any waiting, whatever it holds: nothing,
        // garbage or the number of a process that is gone.
        QVERIFY(!waited);
        QVERIFY(ReadBytes(m_path).contains("Red=7"));
        // The dead lock was taken over and then removed like one of the save's own.
        QVERIFY(!QFileInfo::exists(lockPath));
    } else {
        QVERIFY(!committed);
        QVERIFY(waited);
        QCOMPARE(error, QStringLiteral("its lock file %1 is held by a running program").arg(lockPath));
        // A save that gets no lock must leave the settings untouched.
        QCOMPARE(ReadBytes(m_path), old);
        // The holder's lock is its own still.
        QVERIFY(QFileInfo::exists(lockPath));
        // The lock file has the same bytes as before, so the refused save neither wrote its own
        // mark into it nor emptied it.
        QCOMPARE(ReadBytes(lockPath), lockBefore);
    }
}

namespace {

// lstat again, so that a link would be shown as itself; -1 when nothing is there.
int ModeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

/// Every entry below a folder with its type, owner, mode and contents, to show that nothing changed there.
QStringList StateOf(const QString& folder) {
    QStringList state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        // The mode is printed in octal with the file type in it. The contents are in hexadecimal,
        // so that any bytes fit on one line; a folder, which cannot be opened as a file, has none.
        state << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(path)
                     .arg(info.st_mode, 0, 8)
                     .arg(info.st_uid)
                     .arg(QString::fromLatin1(ReadBytes(path).toHex()))
                     .arg(QFileInfo(path).symLinkTarget());
    }
    // The iterator promises no order, so two listings of the same folder can be compared only once
    // they are sorted.
    state.sort();
    return state;
}

} // namespace

void tst_SettingsStore::foldersOthersCanChangeAreNotSavedIn_data() {
    QTest::addColumn<int>("parentMode");
    QTest::addColumn<int>("folderMode");  // -1: the folder does not exist yet
    // This also chooses the folder whose group is changed: the parent where it says "parent",
    // otherwise the folder itself.
    QTest::addColumn<QString>("refused"); // "parent" or "folder", or empty when the save goes ahead
    // The folder's group: "" as made, "private" root's own group with no one else in it, "shared" nobody's group, of
    // which nobody is a member (these two only as root, who alone can give a folder any group).
    QTest::addColumn<QString>("group");
    QTest::newRow("the folder 0777") << 0755 << 0777 << "folder"
                                     << "";
    // The sticky bit keeps others from removing the user's files but not from adding their own, so
    // for the folder that holds the file it is no excuse.
    QTest::newRow("the folder 1777, sticky") << 0755 << 01777 << "folder"
                                             << "";
    QTest::newRow("the folder 0770, a group of another user's") << 0755 << 0770 << "folder"
                                                                << "shared";
    // Write access for the group is accepted here, since the group has no member but the user.
    QTest::newRow("the folder 0770, the user's private group") << 0755 << 0770 << ""
                                                               << "private";
    QTest::newRow("the folder above 0775, a group of another user's") << 0775 << 0700 << "parent"
                                                                      << "shared";
    // One write bit for others is enough for a refusal, even where they may not list or enter the
    // folder.
    QTest::newRow("the folder 0702") << 0755 << 0702 << "folder"
                                     << "";
    QTest::newRow("the folder above 0777") << 0777 << 0700 << "parent"
                                           << "";
    QTest::newRow("the folder above 0777, the folder not made yet") << 0777 << -1 << "parent"
                                                                    << "";
    // In a sticky folder, as /tmp is, others cannot rename or remove the user's own folder, so
    // what stands below it stays the user's.
    QTest::newRow("the folder above 1777, sticky, the folder the user's") << 01777 << 0700 << ""
                                                                          << "";
    // With the folder still to be made, another user could make one of that name first, so the
    // same sticky parent is refused.
    QTest::newRow("the folder above 1777, the folder not made yet") << 01777 << -1 << "parent"
                                                                    << "";
    QTest::newRow("the folder 0700 in one of 0755") << 0755 << 0700 << ""
                                                    << "";
}

// As OpenSSH refuses such folders: where another user could swap what stands in a folder, nothing is made, changed
// or removed, and the failure names the folder and why. What is there is still read.
void tst_SettingsStore::foldersOthersCanChangeAreNotSavedIn() {
    QFETCH(int, parentMode);
    QFETCH(int, folderMode);
    QFETCH(QString, refused);
    QFETCH(QString, group);
    if (!group.isEmpty() && ::geteuid() != 0) {
        QSKIP("only root can give a folder any group; the fault tests run this as root");
    }
    const QString parent = m_dir->filePath(QStringLiteral("parent"));
    const QString folder = parent + QStringLiteral("/config");
    const QString path = folder + QStringLiteral("/Quenwick.ini");
    QVERIFY(QDir().mkpath(folder));
    WriteBytes(path, "[Prismel]\nRed=1\n");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    // The folder is made with its file in every row and taken away again here, which leaves the
    // parent alone for the rows where it is not made yet.
    if (folderMode < 0) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().rmdir(folder));
    } else {
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), static_cast<mode_t>(folderMode)), 0);
    }
    // The modes are set last, after everything inside has been made, and the parent's after the
    // folder's.
    QCOMPARE(::chmod(QFile::encodeName(parent).constData(), static_cast<mode_t>(parentMode)), 0);
    if (!group.isEmpty()) {
        const passwd* nobody = ::getpwnam("nobody");
        QVERIFY(nobody != nullptr);
        // nobody's group is the one that is not the user's own; 0 is root's.
        const gid_t gid = group == QLatin1String("shared") ? nobody->pw_gid : 0;
        const QString& changed = refused == QLatin1String("parent") ? parent : folder;
        QCOMPARE(::chown(QFile::encodeName(changed).constData(), 0, gid), 0);
    }
    // Taken when modes, owners and groups are all set, so that any difference afterwards comes
    // from the store.
    const QStringList before = StateOf(parent);

    SettingsStore store = SettingsStore::AtPath(path, QStringLiteral("Prismel"));
    // A folder that is refused for saving is still good enough to read from; only where there is
    // no file does the fallback come back.
    QCOMPARE(store.read(QStringLiteral("Red"), QStringLiteral("absent")),
             folderMode < 0 ? QStringLiteral("absent") : QStringLiteral("1"));
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    const bool committed = store.commit(&error);
    if (refused.isEmpty()) {
        QVERIFY2(committed, qPrintable(error));
        QVERIFY(ReadBytes(path).contains("Red=2"));
        QCOMPARE(ModeOf(path), 0600);
        return;
    }
    QVERIFY(!committed);
    const QString named = refused == QLatin1String("parent") ? parent : folder;
    const int mode = refused == QLatin1String("parent") ? parentMode : folderMode;
    // The mode is shown in octal, four digits wide and filled up with zeros: 0702 gives "0702" and
    // 01777 gives "1777".
    QCOMPARE(error, QStringLiteral("its folder %1 can be written by other users (mode %2)")
                        .arg(named)
                        .arg(mode, 4, 8, QLatin1Char('0')));
    // Not even a lock may have been made in the refused folder, and no missing folder either.
    QCOMPARE(StateOf(parent), before);
}

void tst_SettingsStore::anotherUsersFilesAreLeftAlone_data() {
    // Besides three file names it may be "folder", where the folder changes hands and the file in
    // it stays the user's.
    QTest::addColumn<QString>("theirs"); // which file of the user's folder belongs to the other user
    // The refusal, with {uid} for the other user's, {file} for the settings file and {folder} for its folder.
    QTest::addColumn<QString>("reason");
    QTest::newRow("the settings file") << "Quenwick.ini"
                                       << "it belongs to another user (uid {uid})";
    QTest::newRow("the end of a link of the user's") << "elsewhere.ini"
                                                     << "it belongs to another user (uid {uid})";
    QTest::newRow("the lock file")
        << "Quenwick.ini.lock"
        << "its lock file {file}.lock cannot be taken: it belongs to another user (uid {uid})";
    QTest::newRow("a folder of the other user's on the way")
        << "folder"
        << "its folder {folder} belongs to another user (uid {uid})";
}

// Another user's file in the user's own folder is never read, replaced, re-owned or re-moded; nor is one at the end
// of the user's own link, nor their lock or folder.
void tst_SettingsStore::anotherUsersFilesAreLeftAlone() {
    QFETCH(QString, theirs);
    QFETCH(QString, reason);
    if (::geteuid() != 0) {
        // Giving a file to another user takes root's rights, so without them there is nothing to
        // test.
        QSKIP("a file of another user can be made only by root; the fault tests run this as root");
    }
    const passwd* nobody = ::getpwnam("nobody");
    QVERIFY(nobody != nullptr);
    QString path = m_path;
    const QByteArray contents = "[Prismel]\nRed=1\n";
    if (theirs == QLatin1String("folder")) {
        const QString folder = m_dir->filePath(QStringLiteral("theirs"));
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/Quenwick.ini");
        WriteBytes(path, contents);
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    } else {
        // For "elsewhere.ini" the contents go into that file and a link takes the settings path;
        // in the other rows they go straight to the settings file.
        WriteBytes(m_dir->filePath(theirs == QLatin1String("elsewhere.ini") ? theirs : QStringLiteral("Quenwick.ini")),
                   contents);
        if (theirs == QLatin1String("elsewhere.ini")) {
            QVERIFY(QFile::link(m_dir->filePath(theirs), m_path));
        }
        if (theirs == QLatin1String("Quenwick.ini.lock")) {
            // The lock file is empty and held by no one; what stands in the way is its owner
            // alone.
            WriteBytes(m_dir->filePath(theirs), "");
        }
        const QString file = m_dir->filePath(theirs);
        QCOMPARE(::chown(QFile::encodeName(file).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        // 0644 lets everyone read the file, so it is the owner and not the mode that keeps the
        // store from taking it.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    }
    const QStringList before = StateOf(m_dir->path());

    SettingsStore store = SettingsStore::AtPath(path, QStringLiteral("Prismel"));
    // With only the lock or the folder in other hands the settings file is the user's own and is
    // read; only the save is refused.
    const bool theirsIsRead = theirs != QLatin1String("Quenwick.ini") && theirs != QLatin1String("elsewhere.ini");
    QCOMPARE(store.contains(QStringLiteral("Red")), theirsIsRead);
    // Another user's file is left out without a warning at the start; the user hears of it when a
    // save fails.
    QVERIFY2(store.warnings().isEmpty(), qPrintable(store.warnings().join(QLatin1Char('\n'))));
    store.save(QStringLiteral("Red"), QStringLiteral("2"));
    QString error;
    QVERIFY(!store.commit(&error));
    // The other user's number and the temporary paths are known only now, so they are put into the
    // table's text here, with the owner named by number.
    QCOMPARE(error, QString(reason)
                        .replace(QStringLiteral("{uid}"), QString::number(nobody->pw_uid))
                        .replace(QStringLiteral("{file}"), path)
                        .replace(QStringLiteral("{folder}"), QFileInfo(path).absolutePath()));
    // Owner, mode, contents and link targets are all as before, and neither a lock nor an
    // ".unreadable" copy has been added.
    QCOMPARE(StateOf(m_dir->path()), before);
}

// Without any home (no HOME and no entry in the password database, as in a bare container) there is no file: nothing
// is read or written, and the save says why. Before, the file and its lock were made at the root of the file system:
// run here as root in a child shut in the test's folder, which stands for that root.
void tst_SettingsStore::noHomeSavesNothing() {
    if (::geteuid() != 0) {
        QSKIP("only root can shut a process in a folder of its own; the fault tests run this as root");
    }
    // In a process of its own, which starts from nothing of this one's: a forked copy would hold the heap of
    // threads it does not have, which a memory checker running the test reports as lost.
    QProcess save;
    // The program's path is fixed at build time; the folder is its one argument.
    save.start(QStringLiteral(PRISMEL_NO_HOME_SAVE), {m_dir->path()});
    QVERIFY2(save.waitForFinished(60000), qPrintable(save.errorString()));
    QCOMPARE(save.exitStatus(), QProcess::NormalExit);
    QVERIFY2(save.exitCode() == 0, save.readAllStandardError().constData());
    const QByteArray said = save.readAllStandardOutput();
    if (said.startsWith("skip: ")) {
        // "skip: " is six characters long, so the reason begins at the seventh.
        QSKIP(said.constData() + 6);
    }
    QCOMPARE(QString::fromUtf8(said),
             QStringLiteral("|no folder can be found for them (neither HOME nor the password database names a home "
                            "folder)|"));
    // The folder was empty at the start and has to be empty still: no settings file, no lock and
    // no folder.
    QCOMPARE(StateOf(m_dir->path()), QStringList());
}

void tst_SettingsStore::userFoldersFollowTheXdgRules_data() {
    // Each variable's value, or "unset"; "~" in the expected folders is the account's home in the password database.
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("configFolder");
    QTest::addColumn<QString>("stateFolder");
    // The names are cleaned as well: "/c//x/" becomes "/c/x" and "/s/./y" becomes "/s/y".
    QTest::newRow("both named") << "/h"
                                << "/c//x/"
                                << "/s/./y"
                                << "/c/x"
                                << "/s/y";
    // The slash at the end of HOME must not lead to a double one in the folders made from it.
    QTest::newRow("neither named") << "/h/"
                                   << "unset"
                                   << "unset"
                                   << "/h/.config"
                                   << "/h/.local/state";
    // A relative path would depend on the folder the program was started in, so both variables
    // count as not set.
    QTest::newRow("relative ones ignored") << "/h"
                                           << "c"
                                           << "./s"
                                           << "/h/.config"
                                           << "/h/.local/state";
    QTest::newRow("a relative HOME: the account's") << "h"
                                                    << "unset"
                                                    << "unset"
                                                    << "~/.config"
                                                    << "~/.local/state";
    // Each folder is worked out for itself: the state folder comes from its own variable, while
    // the other falls back on the account.
    QTest::newRow("HOME unset: the account's") << "unset"
                                               << "unset"
                                               << "/s"
                                               << "~/.config"
                                               << "/s";
}

void tst_SettingsStore::userFoldersFollowTheXdgRules() {
    QFETCH(QString, home);
    QFETCH(QString, config);
    QFETCH(QString, state);
    QFETCH(QString, configFolder);
    QFETCH(QString, stateFolder);
    const passwd* account = ::getpwuid(::geteuid());
    // Only the rows with "~" need the account's home; the others run even where the password
    // database has no entry or names no absolute path.
    if (configFolder.startsWith(QLatin1Char('~')) && (account == nullptr || account->pw_dir[0] != '/')) {
        QSKIP("the account has no home folder in the password database");
    }
    const QString accountHome = account != nullptr ? QFile::decodeName(account->pw_dir) : QString();
    const QList<std::pair<const char*, QString>> variables = {
        {"HOME", home}, {"XDG_CONFIG_HOME", config}, {"XDG_STATE_HOME", state}};
    // Holds no value for a variable that was not set, so that it is removed again afterwards and
    // not left behind empty.
    QList<std::pair<const char*, std::optional<QByteArray>>> saved;
    for (const auto& [name, value] : variables) {
        saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        if (value == QLatin1String("unset")) {
            qunsetenv(name);
        } else {
            qputenv(name, QFile::encodeName(value));
        }
    }
    // Both folders are asked for while the changed variables stand; they are compared only after
    // the old ones are back, so a failed check leaves nothing changed.
    const QString configSeen = UserConfigFolder();
    const QString stateSeen = UserStateFolder();
    for (const auto& [name, value] : saved) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    // The "~" is replaced first and the whole then cleaned, so a home folder written with a slash
    // at the end still compares equal.
    QCOMPARE(configSeen, QDir::cleanPath(QString(configFolder).replace(QLatin1Char('~'), accountHome)));
    QCOMPARE(stateSeen, QDir::cleanPath(QString(stateFolder).replace(QLatin1Char('~'), accountHome)));
}

QTEST_MAIN(tst_SettingsStore)
#include "tst_settings_store.moc"
