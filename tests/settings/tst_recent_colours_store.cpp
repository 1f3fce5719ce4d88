// The recent colours' file against what may stand at its path: links, another user's files and folders, a FIFO, a
// device, damaged lines, a file far too large, and several copies of the program adding at the same moment. The
// test runs as root, so that "another user" can be the real user nobody.

#include "settings/recent_colours_store.h"

#include "core/recent_colours.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace prismel;

namespace {

// Written in the file as "#1E90FF", the line that each successful row below expects first.
constexpr PackedColour kDodgerBlue = PackColour(0x1E, 0x90, 0xFF);

/// A regular file's bytes; what else stands there is only named, so that a FIFO never blocks the test.
QByteArray ReadBytes(const QString& path) {
    struct stat info {};
    // stat follows a link, so a link to a regular file gives that file's bytes, while /dev/null
    // behind a link, a FIFO, a folder or a dangling link gives the fixed text.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return QByteArray("(not a regular file)");
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The number stands in when the password database has no entry of that name. The tests use the
// result for the group as well as for the owner.
uid_t Nobody() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : 65534;
}

// The whole mode with the type bits, taken by lstat, so that S_ISLNK can tell a link from a file
// put in its place. It is 0 when nothing is there.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::lstat(Native(path).constData(), &info) == 0 ? info.st_mode : 0;
}

} // namespace

class tst_RecentColoursStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void usualPlace();
    void hostilePlaces_data();
    void hostilePlaces();
    void copiesAddingAtOnceKeepEveryColour();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder; // the maker's folder in the state folder
    QString m_path;   // the file
    QString m_other;  // a file elsewhere that a link may aim at
};

void tst_RecentColoursStore::init() {
    // When a check in init() fails, Qt Test does not run the test function for that row, so no
    // case goes on without the rights it needs.
    QVERIFY2(::geteuid() == 0, "the hostile cases need root, to act as another user");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(::chmod(Native(m_dir->path()).constData(), 0700) == 0);
    m_folder = m_dir->filePath(QStringLiteral("state/Quenwick"));
    m_path = m_folder + QStringLiteral("/PrismelRecentColours.txt");
    m_other = m_dir->filePath(QStringLiteral("elsewhere/other.txt"));
    // Only "elsewhere" is made here. "state" and the folder below it stay missing, so that the row
    // with nothing there can show how the store makes them.
    QVERIFY(QDir().mkpath(QFileInfo(m_other).path()));
    WriteBytes(m_other, "#FF6347\n");
}

void tst_RecentColoursStore::usualPlace() {
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("XDG_STATE_HOME", "/state/here");
    QCOMPARE(RecentColoursStore("Quenwick", "Prismel").filePath(),
             QStringLiteral("/state/here/Quenwick/PrismelRecentColours.txt"));
    // A relative XDG_STATE_HOME does not count, so the place comes from HOME with .local/state
    // below it.
    qputenv("XDG_STATE_HOME", "relative/state");
    qputenv("HOME", "/home/someone");
    QCOMPARE(RecentColoursStore("Quenwick", "Prismel").filePath(),
             QStringLiteral("/home/someone/.local/state/Quenwick/PrismelRecentColours.txt"));
    qputenv("XDG_STATE_HOME", state);
    qputenv("HOME", home);
}

void tst_RecentColoursStore::hostilePlaces_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("shown");  // what the menu shows before the add, newest first
    QTest::addColumn<QByteArray>("written"); // what the file holds after the add; empty: left exactly as it was
    QTest::addColumn<QString>("error");      // the start of the one error told; empty: none

    QTest::newRow("nothing there yet") << "none" << QStringList{} << QByteArray("#1E90FF\n") << "";
    QTest::newRow("damaged and foreign lines")
        << "damaged" << QStringList{"#FF6347", "#000000"} << QByteArray("#1E90FF\n#FF6347\n#000000\n") << "";
    QTest::newRow("a link of the user's to a file of the user's")
        << "own link" << QStringList{"#FF6347"} << QByteArray("#1E90FF\n#FF6347\n") << "";
    QTest::newRow("a link to another user's file")
        << "link to nobody's file" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("another user's link") << "nobody's link" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("a dangling link") << "dangling link" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("another user's file") << "nobody's file" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("a FIFO") << "fifo" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("a link to a device") << "device" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("a folder") << "folder" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("a file far too large") << "large" << QStringList{} << QByteArray() << "the recent colours in";
    QTest::newRow("another user's folder")
        << "nobody's folder" << QStringList{} << QByteArray() << "the recent colours could not be saved";
    // Reading and saving are judged apart: the file in the open folder is the user's own, so its
    // colour is shown, yet the save is refused.
    QTest::newRow("a folder anyone can write")
        << "open folder" << QStringList{"#FF6347"} << QByteArray() << "the recent colours could not be saved";
}

void tst_RecentColoursStore::hostilePlaces() {
    QFETCH(QString, setup);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, written);
    QFETCH(QString, error);

    const QByteArray path = Native(m_path);
    if (setup != QLatin1String("none")) {
        QVERIFY(QDir().mkpath(m_folder));
    }
    if (setup == QLatin1String("damaged")) {
        // Two colours come out of these lines. "#ff6347" counts in spite of its small letters and
        // carriage return, and its repeat is dropped; " #000000 " counts without its blanks.
        // "#12345" is a digit short and "#0000001" a digit long, and the rest are no colours.
        WriteBytes(m_path, QByteArray("not a colour\n#ff6347\r\n[Prismel]\n\x01\xff\n#12345\n#FF6347\n #000000 \n"
                                      "#0000001\nRed=255\n",
                                      74));
    } else if (setup == QLatin1String("own link")) {
        QVERIFY(::symlink(Native(m_other).constData(), path.constData()) == 0);
    } else if (setup == QLatin1String("link to nobody's file")) {
        // The file at the end changes hands, while the link made next belongs to root, who runs
        // the test.
        QVERIFY(::chown(Native(m_other).constData(), Nobody(), Nobody()) == 0);
        QVERIFY(::symlink(Native(m_other).constData(), path.constData()) == 0);
    } else if (setup == QLatin1String("nobody's link")) {
        QVERIFY(::symlink(Native(m_other).constData(), path.constData()) == 0);
        // lchown gives away the link itself; chown would follow it and give away the file at its
        // end, which is the case above.
        QVERIFY(::lchown(path.constData(), Nobody(), Nobody()) == 0);
    } else if (setup == QLatin1String("dangling link")) {
        // Nothing named "nowhere" is made, so the link leads to no file.
        QVERIFY(::symlink(Native(m_dir->filePath("nowhere")).constData(), path.constData()) == 0);
    } else if (setup == QLatin1String("nobody's file")) {
        WriteBytes(m_path, "#FF6347\n");
        QVERIFY(::chown(path.constData(), Nobody(), Nobody()) == 0);
    } else if (setup == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(path.constData(), 0600) == 0);
    } else if (setup == QLatin1String("device")) {
        QVERIFY(::symlink("/dev/null", path.constData()) == 0);
    } else if (setup == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(m_path));
    } else if (setup == QLatin1String("large")) {
        // 102400 / 8 = 12800 lines of 8 bytes. Each one is a proper colour, so it is the size and
        // not damage that has the file refused.
        WriteBytes(m_path, QByteArray("#FF6347\n").repeated(100 * 1024 / 8));
    } else if (setup == QLatin1String("nobody's folder")) {
        QVERIFY(::chown(Native(m_folder).constData(), Nobody(), Nobody()) == 0);
    } else if (setup == QLatin1String("open folder")) {
        WriteBytes(m_path, "#FF6347\n");
        QVERIFY(::chmod(Native(m_folder).constData(), 0777) == 0);
    }
    // What must not change is noted once the setup is complete and before the store exists, so
    // that harm done by loading would show as well as harm done by saving.
    const QByteArray before = ReadBytes(m_path);
    const mode_t modeBefore = ModeOf(m_path);
    const QByteArray otherBefore = ReadBytes(m_other);

    RecentColoursStore store = RecentColoursStore::AtPath(m_path);
    QStringList told;
    // The sink is set before the list is made, so that a failure told while the colours are loaded
    // is caught too.
    store.setErrorSink([&told](const QString& line) { told << line; });
    RecentColours recent(store);
    QStringList codes;
    for (const PackedColour colour : recent.colours()) {
        // One colour at a time is turned into the file's own text, and the line end is trimmed,
        // which gives codes such as "#FF6347".
        codes << QString::fromStdString(RecentColoursText({colour})).trimmed();
    }
    QCOMPARE(codes, shown);
    // Twice, as a session adds again and again: a failure is told once.
    recent.add(kDodgerBlue);
    // A colour that is already in the list is not written twice: from "#FF6347" the file ends as
    // "#1E90FF\n#FF6347\n" after both adds.
    recent.add(kDodgerBlue);

    if (written.isEmpty()) {
        QCOMPARE(ReadBytes(m_path), before);
        // The bytes alone would not do for a FIFO, a device or a folder, which all read as the
        // same fixed text; the mode with its type shows that the same kind of thing still stands
        // there.
        QCOMPARE(ModeOf(m_path), modeBefore);
        QCOMPARE(recent.colours().front(), kDodgerBlue); // kept for the session all the same
    } else {
        const QString end = setup == QLatin1String("own link") ? m_other : m_path;
        QCOMPARE(ReadBytes(end), written);
        if (setup == QLatin1String("none")) {
            // The new file is 0600, and both folders that were missing are 0700.
            QCOMPARE(ModeOf(end) & 07777, mode_t(0600));
            QCOMPARE(ModeOf(m_folder) & 07777, mode_t(0700));
            QCOMPARE(ModeOf(QFileInfo(m_folder).path()) & 07777, mode_t(0700));
        }
        QVERIFY(S_ISREG(ModeOf(end)));
        if (setup == QLatin1String("own link")) {
            // The save went through to the file at the end and did not put a file in the link's
            // place.
            QVERIFY(S_ISLNK(ModeOf(m_path)));
        }
    }
    if (setup != QLatin1String("own link")) {
        // In the rows with a link that must not be followed, this is what shows that nothing was
        // written through it.
        QCOMPARE(ReadBytes(m_other), otherBefore);
    }
    // Nothing left beside the file: no lock, no scratch file.
    const QStringList beside =
        QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // One name at most is left: what the setup or the save put at the path. In the row of the
    // other user's folder there is none.
    QVERIFY2(beside.size() <= 1, qPrintable(beside.join(QLatin1Char(' '))));
    if (error.isEmpty()) {
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
    } else {
        // Loading and saving may each tell of a failure, which makes two lines, but the same line
        // twice means that the second add told it again.
        QVERIFY2(told.size() == 1 || (told.size() == 2 && told[0] != told[1]), qPrintable(told.join('\n')));
        // The expected start may be on either line; the next check wants the first line to name
        // the file.
        QVERIFY2(told.back().startsWith(error) || told.front().startsWith(error), qPrintable(told.join('\n')));
        QVERIFY2(told.front().contains(m_path), qPrintable(told.front()));
    }
}

// Six copies add two colours each at the same moment, each through its own store: the file ends with all twelve.
void tst_RecentColoursStore::copiesAddingAtOnceKeepEveryColour() {
    constexpr int kCopies = 6;
    // The pipe is a starting gate. Each copy waits in read(), which returns only when every write
    // end is closed, so the parent lets them all go by closing its own.
    int start[2];
    QVERIFY(::pipe(start) == 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            ::close(start[1]);
            // The write end this copy inherited is closed by now; with it open, the copy would
            // wait for itself for ever.
            char go = 0;
            (void)::read(start[0], &go, 1); // returns when the parent closes its end
            RecentColoursStore store = RecentColoursStore::AtPath(m_path);
            RecentColours recent(store);
            // Copy 0 adds #010000 and then #000100, copy 5 #060000 and #000600, so the twelve
            // colours all differ. The copy then leaves by _exit, which runs no destructors: the
            // temporary folder stays for the parent to read.
            recent.add(PackColour(copy + 1, 0, 0));
            recent.add(PackColour(0, copy + 1, 0));
            ::_exit(0);
        }
        copies.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : copies) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        // A copy that crashed or was killed is caught here, before its missing colours would
        // confuse the checks below.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<PackedColour> kept = ParseRecentColours(ReadBytes(m_path).toStdString());
    QCOMPARE(kept.size(), std::size_t(12));
    for (int copy = 0; copy < kCopies; ++copy) {
        // A save that wrote back a list read before another copy's save would lose that copy's
        // colours, and they would be missing here.
        QVERIFY(std::find(kept.begin(), kept.end(), PackColour(copy + 1, 0, 0)) != kept.end());
        QVERIFY(std::find(kept.begin(), kept.end(), PackColour(0, copy + 1, 0)) != kept.end());
        // Each copy's two colours in the order it added them.
        QVERIFY(std::find(kept.begin(), kept.end(), PackColour(0, copy + 1, 0)) <
                std::find(kept.begin(), kept.end(), PackColour(copy + 1, 0, 0)));
    }
    // Twelve line ends for twelve colours: no colour stands twice and no stray line was left,
    // which the parser alone would pass over.
    QCOMPARE(ReadBytes(m_path).count('\n'), 12);
}

QTEST_GUILESS_MAIN(tst_RecentColoursStore)
#include "tst_recent_colours_store.moc"
