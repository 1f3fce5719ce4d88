// The careful save of a per-user file as any store of the program's own uses it (the settings store is one, and
// has tests of its own): what the change is given, what is left on disk, and that a refused or failed save leaves
// the file as it was.

#include "settings/file_update.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace prismel;

namespace {

// A file that cannot be opened gives the text "(missing)", so a comparison with the expected
// bytes, even with no bytes at all, fails and shows why.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The mode is set by chmod after the close, because the mode that a new file gets when it is
// opened is cut down by the umask. A check that fails in here returns from this helper alone: the
// failure is recorded, but the calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes, mode_t mode) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// lstat describes a link itself and not its target. The mask 07777 drops the file type and keeps
// the permission, set-id and sticky bits; the -1 for a failed lstat equals no real mode.
int ModeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Hidden takes in dot files, and System takes in FIFOs and dangling links, which QDir leaves out
// otherwise; without them a leftover could go unseen. Sorting by name lets the list be compared as
// a whole.
QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class tst_FileUpdate : public QObject {
    Q_OBJECT

private slots:
    void init();
    void changeIsGivenTheFileAndReplacesIt_data();
    void changeIsGivenTheFileAndReplacesIt();
    void refusedSaveLeavesTheFile_data();
    void refusedSaveLeavesTheFile();
    void readingSaysWhatStandsThere_data();
    void readingSaysWhatStandsThere();

private:
    // Replaced in init(): giving the pointer a new folder deletes the former one with all it
    // holds.
    std::unique_ptr<QTemporaryDir> m_dir;
    /// A file two folders down in the user's state folder, as a store of recent colours keeps it.
    QString m_folder;
    QString m_path;
};

// Qt Test calls this before each data row, so no row sees another's files. Only the temporary
// folder exists afterwards: neither "state" nor "state/prismel" is made, and a row that needs them
// makes them itself.
void tst_FileUpdate::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("state/prismel"));
    m_path = m_folder + QStringLiteral("/recent-colours");
}

void tst_FileUpdate::changeIsGivenTheFileAndReplacesIt_data() {
    QTest::addColumn<QString>("before"); // "none", "file" (0640) or "link" (to a file 0640 beside the folder)
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<int>("mode");
    QTest::newRow("no file and no folders yet") << "none" << QByteArray() << 0600;
    QTest::newRow("a file of 0640") << "file" << QByteArray("#102030\n") << 0640;
    QTest::newRow("a link of the user's to a file of 0640") << "link" << QByteArray("#102030\n") << 0640;
}

void tst_FileUpdate::changeIsGivenTheFileAndReplacesIt() {
    QFETCH(QString, before);
    QFETCH(QByteArray, previous);
    QFETCH(int, mode);
    // Where the bytes must really land: the path itself, or the link's target in the link row.
    QString end = m_path;
    if (before != QLatin1String("none")) {
        QVERIFY(QDir().mkpath(m_folder));
        // mkpath leaves the mode to the umask. Setting 0700 keeps out the write bits for others
        // that would have the save refused, and gives the mode check further down a known start.
        QCOMPARE(::chmod(QFile::encodeName(m_folder).constData(), 0700), 0);
    }
    if (before == QLatin1String("file")) {
        WriteBytes(m_path, previous, 0640);
    } else if (before == QLatin1String("link")) {
        // The target lies outside m_folder, so the listing of m_folder at the end still holds one
        // name, the link's.
        end = m_dir->filePath(QStringLiteral("dotfiles-recent"));
        WriteBytes(end, previous, 0640);
        QVERIFY(QFile::link(end, m_path));
    }

    FileUpdate update;
    // Not empty on purpose: in the row without a file the old bytes are empty too, and a change
    // that was never called would otherwise look right.
    QByteArray seen = "(not called)";
    QString seenEnd;
    update.change = [&](const FileSpot& spot, const QByteArray& old, QByteArray* next, QString*) {
        seen = old;
        seenEnd = spot.end;
        *next = "#405060\n" + old;
        return true;
    };
    QString error;
    QVERIFY2(UpdateFile(m_path, update, &error), qPrintable(error));
    QCOMPARE(seen, previous);
    QCOMPARE(seenEnd, end);
    // With "#102030\n" before, the change puts its line in front and the file ends as
    // "#405060\n#102030\n"; with no file before, it holds "#405060\n" alone.
    QCOMPARE(ReadBytes(end), "#405060\n" + previous);
    QCOMPARE(ModeOf(end), mode);
    QCOMPARE(ModeOf(m_folder), 0700);
    // Both missing folders have to come out as 0700, the upper one as well as the one that holds
    // the file.
    if (before == QLatin1String("none")) {
        QCOMPARE(ModeOf(m_dir->filePath(QStringLiteral("state"))), 0700);
    }
    // No scratch file and no lock is left.
    QCOMPARE(EntriesOf(m_folder), QStringList{QStringLiteral("recent-colours")});
    // Had the new file been put in place at m_path instead of at the target, the link would be
    // gone by now.
    if (before == QLatin1String("link")) {
        QCOMPARE(QFile::symLinkTarget(m_path), end);
    }
}

void tst_FileUpdate::refusedSaveLeavesTheFile_data() {
    QTest::addColumn<QString>("why"); // what stops the save
    QTest::addColumn<QString>("error");
    QTest::newRow("the change fails") << "change"
                                      << "the colours cannot be merged";
    QTest::newRow("the file is over the limit") << "limit"
                                                << "it cannot be read (it is larger than 4 bytes), so it is not "
                                                   "overwritten";
    QTest::newRow("the file is to be kept") << "keep"
                                            << "it could not be read at the start";
    QTest::newRow("the folder can be written by others") << "folder"
                                                         << "its folder {folder} can be written by other users (mode "
                                                            "0777)";
}

void tst_FileUpdate::refusedSaveLeavesTheFile() {
    QFETCH(QString, why);
    QFETCH(QString, error);
    QVERIFY(QDir().mkpath(m_folder));
    // Only the "folder" row opens the folder to everyone; the others use 0700, so that their own
    // reason is the one that stops the save.
    QCOMPARE(::chmod(QFile::encodeName(m_folder).constData(), why == QLatin1String("folder") ? 0777 : 0700), 0);
    WriteBytes(m_path, "#102030\n", 0600);

    FileUpdate update;
    bool changed = false;
    update.change = [&](const FileSpot&, const QByteArray&, QByteArray* next, QString* reason) {
        changed = true;
        *next = "#405060\n";
        // The new bytes are already filled in when the change says no, so its answer has to count
        // and not the bytes.
        if (why == QLatin1String("change")) {
            *reason = QStringLiteral("the colours cannot be merged");
            return false;
        }
        return true;
    };
    if (why == QLatin1String("limit")) {
        // The file written above is 8 bytes long, "#102030" and its line end, twice this limit.
        update.maxBytes = 4;
    } else if (why == QLatin1String("keep")) {
        update.keepExisting = QStringLiteral("it could not be read at the start");
    }
    QString seen;
    QVERIFY(!UpdateFile(m_path, update, &seen));
    // The folder's name is new for each row and unknown when the table is built, so the table
    // holds {folder} and the real name is put in here.
    QCOMPARE(seen, QString(error).replace(QStringLiteral("{folder}"), m_folder));
    // The limit, the kept file and the open folder must each stop the save before the change is
    // asked for anything.
    QCOMPARE(changed, why == QLatin1String("change"));
    QCOMPARE(ReadBytes(m_path), QByteArray("#102030\n"));
    QCOMPARE(ModeOf(m_path), 0600);
    QCOMPARE(EntriesOf(m_folder), QStringList{QStringLiteral("recent-colours")});
}

void tst_FileUpdate::readingSaysWhatStandsThere_data() {
    QTest::addColumn<QString>("there"); // what stands at the path
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing") << "nothing" << int(FileRead::Outcome::Absent) << "";
    QTest::newRow("a dangling link") << "dangling" << int(FileRead::Outcome::Refused)
                                     << "it is a symbolic link to {folder}/gone, which does not exist";
    QTest::newRow("a FIFO") << "fifo" << int(FileRead::Outcome::Refused) << "it is a FIFO, not a regular file";
    QTest::newRow("a file over the limit")
        << "large" << int(FileRead::Outcome::Unreadable) << "it is larger than 4 bytes";
    QTest::newRow("a file of the user's") << "file" << int(FileRead::Outcome::Read) << "";
}

void tst_FileUpdate::readingSaysWhatStandsThere() {
    QFETCH(QString, there);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(m_folder));
    const QByteArray path = QFile::encodeName(m_path);
    if (there == QLatin1String("dangling")) {
        QVERIFY(QFile::link(m_folder + QStringLiteral("/gone"), m_path));
    } else if (there == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (there != QLatin1String("nothing")) {
        // Against the limit of 4 bytes used below, "#102030\n" has 8 and is too large, while "#1"
        // has 2 and is read.
        WriteBytes(m_path, there == QLatin1String("large") ? "#102030\n" : "#1", 0600);
    }
    // Opening a FIFO the plain way waits for a writer, and there is none here, so in that row the
    // call must also come back at all.
    const FileRead read = ReadFileAt(m_path, 4);
    QCOMPARE(int(read.outcome), outcome);
    QCOMPARE(read.reason, QString(reason).replace(QStringLiteral("{folder}"), m_folder));
    // Bytes are handed over in the "file" row alone; a refused or oversized file must not yield a
    // part of itself.
    QCOMPARE(read.bytes, there == QLatin1String("file") ? QByteArray("#1") : QByteArray());
}

QTEST_MAIN(tst_FileUpdate)
#include "tst_file_update.moc"
