/*
 * Finds, reads and creates files, checking their kind and owner along the way. A path is first
 * walked link by link to its end, with a reason given when a step is refused; reading and creating
 * open a path without following a link at its end, so they need the end that the walk found. New
 * content goes into a file that must not exist before, and that file is removed again when
 * writing, setting its mode or syncing fails. Failures are handed back as texts made from errno
 * before another call can change it.
 */
#include "safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prismel {

namespace {

// A path may pass through 40 links; the 41st ends the walk, so a circle of links cannot keep it
// going forever.
constexpr int kMaxLinks = 40;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder stands at its path");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("it is a FIFO, not a regular file");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("it is a socket, not a regular file");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("it is a device, not a regular file");
    }
    return QStringLiteral("it is not a regular file");
}

/// Why a folder is no place for the user's files; empty when it is one.
QString FolderRefusal(const QString& folder) {
    struct stat info {};
    // stat follows links, so a folder reached through one is judged by the owner of the folder
    // itself.
    if (::stat(Native(folder).constData(), &info) != 0) {
        return QStringLiteral("its folder %1 cannot be used: %2").arg(folder, SystemReason(errno));
    }
    if (!S_ISDIR(info.st_mode)) {
        return QStringLiteral("%1 is not a folder").arg(folder);
    }
    if (info.st_uid != ::geteuid()) {
        return QStringLiteral("its folder %1 belongs to another user (uid %2)").arg(folder).arg(info.st_uid);
    }
    return {};
}

/// The nearest folder at or above path that exists.
QString NearestExisting(QString folder) {
    struct stat info {};
    // Only a missing entry makes the climb go on. A dangling link exists for lstat, so the climb
    // stops there and FolderRefusal then gives the reason. With nothing below /home/u, the path
    // /home/u/.config/app climbs twice and ends at /home/u.
    while (::lstat(Native(folder).constData(), &info) != 0 && errno == ENOENT) {
        const QString up = FolderOf(folder);
        if (up == folder) {
            break;
        }
        folder = up;
    }
    return folder;
}

bool WriteAll(int fd, const QByteArray& bytes, QString* error) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted
        // by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *error = n < 0 ? SystemReason(errno) : QStringLiteral("nothing could be written");
            return false;
        }
        done += n;
    }
    return true;
}

// Takes over fd and closes it whatever happens. The mode is set after the bytes and before the
// sync, so that the sync covers both, and a failing close does not replace an earlier reason.
bool WriteAndClose(int fd, const QByteArray& bytes, mode_t mode, QString* error) {
    // The mode is set on the open file, so that the file is never more readable than asked, whatever the umask.
    const bool ok = WriteAll(fd, bytes, error) && (::fchmod(fd, mode) == 0 || (*error = SystemReason(errno), false)) &&
                    (::fsync(fd) == 0 || (*error = SystemReason(errno), false));
    if (::close(fd) != 0 && ok) {
        *error = SystemReason(errno);
        return false;
    }
    return ok;
}

} // namespace

QString SystemReason(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

// An empty refusal means that the file may be used, which includes one that does not exist yet. A
// refused file can still have exists set, so callers must look at refusal first.
FileSpot FindFile(const QString& path) {
    FileSpot spot;
    QString current = QFileInfo(path).absoluteFilePath();
    for (int links = 0;; ++links) {
        if (links > kMaxLinks) {
            spot.refusal = SystemReason(ELOOP);
            return spot;
        }
        struct stat info {};
        if (::lstat(Native(current).constData(), &info) != 0) {
            // Kept at once, because the folder checks below make calls that change errno.
            const int number = errno;
            spot.end = current;
            if (number == ENOENT && links > 0) {
                spot.refusal = FolderRefusal(NearestExisting(FolderOf(current)));
            }
            if (!spot.refusal.isEmpty()) {
                // A dangling link into another user's folder.
            } else if (number != ENOENT) {
                spot.refusal = SystemReason(number);
            } else if (links > 0) {
                spot.refusal = QStringLiteral("it is a symbolic link to %1, which does not exist").arg(current);
            } else {
                // A new file: its folder, or the nearest one above that exists, is made by the user's hand.
                spot.refusal = FolderRefusal(NearestExisting(FolderOf(current)));
            }
            return spot;
        }
        // Every step lies in a folder of the user, so that nobody else can have planted it or can swap it.
        if (links > 0 || S_ISLNK(info.st_mode)) {
            spot.refusal = FolderRefusal(FolderOf(current));
            if (!spot.refusal.isEmpty()) {
                spot.end = current;
                return spot;
            }
        }
        if (S_ISLNK(info.st_mode)) {
            if (info.st_uid != ::geteuid()) {
                spot.end = current;
                spot.refusal = QStringLiteral("its symbolic link %1 belongs to another user (uid %2)")
                                   .arg(current)
                                   .arg(info.st_uid);
                return spot;
            }
            // Walked link by link, so that every step is checked.
            char buffer[4096];
            const ssize_t n = ::readlink(Native(current).constData(), buffer, sizeof buffer - 1);
            if (n <= 0) {
                spot.end = current;
                spot.refusal = SystemReason(n < 0 ? errno : ENOENT);
                return spot;
            }
            const QString next = QFile::decodeName(QByteArray(buffer, n));
            // A relative target counts from the link's own folder, not from the working folder: a
            // link /h/a.ini to conf/b.ini leads to /h/conf/b.ini.
            current = QDir::cleanPath(QDir::isAbsolutePath(next) ? next : FolderOf(current) + QLatin1Char('/') + next);
            continue;
        }
        spot.end = current;
        spot.exists = true;
        // Drops the file type and keeps the permission bits: 0100644 becomes 0644.
        spot.mode = info.st_mode & 07777;
        if (!S_ISREG(info.st_mode)) {
            spot.refusal = KindOf(info.st_mode);
        } else if (info.st_uid != ::geteuid()) {
            spot.refusal = QStringLiteral("it belongs to another user (uid %1)").arg(info.st_uid);
        } else {
            spot.refusal = FolderRefusal(FolderOf(current));
        }
        return spot;
    }
}

bool ReadFileBounded(const QString& path, QByteArray* bytes, QString* error) {
    // O_NOFOLLOW makes the call fail when the path ends in a link, O_NONBLOCK keeps a FIFO without
    // a writer from holding it up, and O_NOCTTY keeps a terminal from becoming the process's own.
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = SystemReason(errno);
        return false;
    }
    struct stat info {};
    QString refusal;
    // Asks the open file and not the path, so the checks hold for the very file that is read, even
    // if the path is changed meanwhile.
    if (::fstat(fd, &info) != 0) {
        refusal = SystemReason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        refusal = KindOf(info.st_mode);
    } else if (info.st_uid != ::geteuid()) {
        refusal = QStringLiteral("it belongs to another user (uid %1)").arg(info.st_uid);
    } else if (info.st_size > kMaxSettingsFileBytes) {
        refusal = QStringLiteral("it is larger than 1 MiB");
    }
    bytes->clear();
    // Reads until the end or the first refusal. The limit is tested again before each append,
    // since the file may grow after its size was asked.
    while (refusal.isEmpty()) {
        char buffer[16384];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            refusal = SystemReason(errno);
        } else if (n == 0) {
            break;
        } else if (bytes->size() + n > kMaxSettingsFileBytes) {
            refusal = QStringLiteral("it is larger than 1 MiB");
        } else {
            bytes->append(buffer, n);
        }
    }
    ::close(fd);
    if (!refusal.isEmpty()) {
        // A failed read leaves no partial content for the caller to take as the whole file.
        bytes->clear();
        *error = refusal;
        return false;
    }
    return true;
}

bool MakePrivateFolder(const QString& folder, QString* error) {
    struct stat info {};
    if (::stat(Native(folder).constData(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) {
            *error = QStringLiteral("%1 is not a folder").arg(folder);
            return false;
        }
        return true;
    }
    const QString above = NearestExisting(folder);
    if (const QString refusal = FolderRefusal(above); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // From /home/u to /home/u/.config/app the rest is .config/app, so two folders are made, one
    // below the other, each open to the user alone.
    const QString rest = QDir(above).relativeFilePath(folder);
    QString made = above;
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        // Another process may have made the folder in the meantime, so EEXIST does not count as a
        // failure.
        if (::mkdir(Native(made).constData(), 0700) != 0 && errno != EEXIST) {
            *error = QStringLiteral("its folder %1 could not be made: %2").arg(made, SystemReason(errno));
            return false;
        }
    }
    return true;
}

bool WriteFileAt(const QString& path, const QByteArray& bytes, mode_t mode, QString* error) {
    // O_EXCL makes the call fail when the path exists, so nothing is overwritten. The file starts
    // with 0600 and gets the asked mode once its bytes are written.
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = SystemReason(errno);
        return false;
    }
    if (!WriteAndClose(fd, bytes, mode, error)) {
        QFile::remove(path);
        return false;
    }
    return true;
}

bool WriteNewFile(const QString& folder, const char* suffix, const QByteArray& bytes, mode_t mode, QString* name,
                  QString* error) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString candidate = folder + QStringLiteral("/.Quenwick-");
        for (int i = 0; i < 6; ++i) {
            candidate += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        }
        candidate += QLatin1String(suffix);
        const int fd =
            ::open(Native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; other failures end the search at once.
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            *error = SystemReason(errno);
            return false;
        }
        *name = candidate;
        if (!WriteAndClose(fd, bytes, mode, error)) {
            QFile::remove(candidate);
            return false;
        }
        return true;
    }
    *error = SystemReason(EEXIST);
    return false;
}

void RemoveStaleScratchFiles(const QString& folder) {
    // This must match the names that WriteNewFile builds: a suffix used there but not listed here
    // would leave its files behind.
    static const QRegularExpression kScratch(
        QStringLiteral("^\\.Quenwick-[A-Za-z0-9]{6}(\\.ini|\\.ini\\.lock|\\.new|\\.probe)$"));
    DIR* directory = ::opendir(Native(folder).constData());
    if (directory == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!kScratch.match(name).hasMatch()) {
            continue;
        }
        struct stat info {};
        // The entry is examined and removed relative to the open folder and without following
        // links, so a link with a fitting name stays. Age is not considered, so this belongs at a
        // moment when no writer still needs its scratch file.
        if (::fstatat(::dirfd(directory), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid()) {
            ::unlinkat(::dirfd(directory), entry->d_name, 0);
        }
    }
    ::closedir(directory);
}

QString FolderOf(const QString& path) {
    // /home/u/a.ini gives /home/u, and the folder of / is / again, which is what ends the climb in
    // NearestExisting.
    return QFileInfo(path).absolutePath();
}

} // namespace prismel
