/*
 * Finds, reads, creates and replaces small files through open folder descriptors instead of whole
 * paths, so that a check and the use after it concern the same folder. FindFile walks symbolic
 * links to the place where a file stands or could stand, and ReadFileAt hands that place to
 * ReadFileBounded. New files go through Write, either under a given name or under a random scratch
 * name. ReplaceFile joins both halves: it writes a scratch file, reads it back, then renames it
 * over the old one. Failures come back as text for the user, in an error string or in a spot's
 * refusal.
 */
#include "safe_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace prismel {

namespace {

QByteArray Native(const QString& name) {
    return QFile::encodeName(name);
}

// Expects a mode that is not a regular file's; whatever has no wording of its own, a symbolic link
// included, falls to the last line.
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

// The descriptor stays open on failure, for the caller to close. Empty bytes succeed without a
// single write.
bool WriteAll(int fd, const QByteArray& bytes, QString* error) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        // A signal that arrives before any byte is taken is no failure, so the same piece is tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *error = n < 0 ? SystemReason(errno) : QStringLiteral("nothing could be written");
            return false;
        }
        // A write may take only part: of 10 bytes with 4 taken, the next call starts at offset 4
        // and offers 6.
        done += n;
    }
    return true;
}

/// The one writer: sets number to the error number of a failed create (EEXIST when the name is taken).
bool Write(const SafeFolder& folder, const QString& name, const QByteArray& bytes, mode_t mode, QString* error,
           int* number) {
    const QByteArray native = Native(name);
    // Made with no more than the mode, whatever the umask, and never through a link or onto a file that exists.
    const int fd =
        ::openat(folder.fd(), native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0600);
    // Nothing was created here, so nothing is unlinked; a name that is taken belongs to someone
    // else's file.
    if (fd < 0) {
        *number = errno;
        *error = SystemReason(*number);
        return false;
    }
    *number = 0;
    bool ok = WriteAll(fd, bytes, error);
    // The create is masked to the owner's bits, so a mode of 0644 starts as 0600 and gets its
    // other bits only here, once the bytes are in. Unlike the create, fchmod is not narrowed by
    // the umask.
    if (ok && ::fchmod(fd, mode) != 0) {
        *error = SystemReason(errno);
        ok = false;
    }
    // On the disk before anyone may rename it over the file it replaces.
    if (ok && ::fsync(fd) != 0) {
        *error = SystemReason(errno);
        ok = false;
    }
    // Closed whatever happened before, but a failure here counts only when all else went well, so
    // that the first error is the one told. Some file systems report a failed write only at close.
    if (::close(fd) != 0 && ok) {
        *error = SystemReason(errno);
        ok = false;
    }
    // Reached only after O_EXCL made the file, so the name removed is the one this call created,
    // and no half-written file stays behind.
    if (!ok) {
        ::unlinkat(folder.fd(), native.constData(), 0);
    }
    return ok;
}

} // namespace

// An empty text means the file is acceptable: regular, and owned by the effective user. The kind
// is tested first, so another user's folder is reported as a folder.
QString FileRefusal(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) {
        return KindOf(info.st_mode);
    }
    if (info.st_uid != ::geteuid()) {
        return QStringLiteral("it belongs to another user (uid %1)").arg(info.st_uid);
    }
    return {};
}

// Three results are possible: a refusal, an existing file, or neither, which means the name is
// free. The spot holds its own duplicate of the folder, so it can outlive the caller's.
FileSpot FindFile(const SafeFolder& folder, const QString& name) {
    FileSpot spot;
    spot.folder = folder.duplicate();
    spot.name = name;
    spot.writeRefusal = folder.writeRefusal();
    for (int links = 0;; ++links) {
        spot.end = spot.folder.pathOf(spot.name);
        // Ends link loops. The count is of links already followed, so exactly kMaxSymbolicLinks of
        // them are allowed and the next round is refused.
        if (links > kMaxSymbolicLinks) {
            spot.refusal = SystemReason(ELOOP);
            return spot;
        }
        struct stat info {};
        if (::fstatat(spot.folder.fd(), Native(spot.name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            const int number = errno;
            if (number != ENOENT) {
                spot.refusal = SystemReason(number);
            } else if (links > 0) {
                // Only a name missing before any link was followed counts as a free place; a link
                // that leads nowhere is refused, so no file is created at its far end.
                spot.refusal = QStringLiteral("it is a symbolic link to %1, which does not exist").arg(spot.end);
            }
            return spot;
        }
        if (!S_ISLNK(info.st_mode)) {
            spot.exists = true;
            // Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the
            // file type: 0100644 becomes 0644.
            spot.mode = info.st_mode & 07777;
            spot.refusal = FileRefusal(info);
            return spot;
        }
        // The link's owner is judged before its target is read, so a refused link is never
        // followed.
        spot.refusal = LinkRefusal(spot.end, info.st_uid);
        if (!spot.refusal.isEmpty()) {
            return spot;
        }
        // Walked link by link, so that every step is checked.
        char buffer[4096];
        // readlinkat adds no terminating zero, so the length it returns is what bounds the text
        // below.
        const ssize_t n = ::readlinkat(spot.folder.fd(), Native(spot.name).constData(), buffer, sizeof buffer - 1);
        if (n <= 0) {
            spot.refusal = SystemReason(n < 0 ? errno : ENOENT);
            return spot;
        }
        const QString target = QFile::decodeName(QByteArray(buffer, n));
        QString targetFolder;
        QString targetName;
        // A relative target counts from the folder that holds the link, not from the working
        // directory. The split leaves the last name unresolved, so the next round can find it to
        // be a link again.
        SplitPath(target.startsWith(QLatin1Char('/')) ? target : spot.folder.pathOf(target), &targetFolder,
                  &targetName);
        QString reason;
        int number = 0;
        SafeFolder next = SafeFolder::Open(targetFolder, SafeFolder::Missing::Fail, &reason, &number);
        if (!next.isOpen()) {
            spot.end = target;
            spot.refusal = number == ENOENT
                               ? QStringLiteral("it is a symbolic link to %1, which does not exist").arg(target)
                               : reason;
            return spot;
        }
        // The first reason against writing is kept along the whole walk: a later folder without
        // one does not clear what an earlier folder said.
        if (spot.writeRefusal.isEmpty()) {
            spot.writeRefusal = next.writeRefusal();
        }
        // Folder and name move on together, since the name means something only inside its folder.
        spot.folder = std::move(next);
        spot.name = targetName;
    }
}

FileSpot FindFile(const QString& path) {
    QString folderPath;
    FileSpot spot;
    SplitPath(path, &folderPath, &spot.name);
    QString reason;
    int number = 0;
    const SafeFolder folder = SafeFolder::Open(folderPath, SafeFolder::Missing::Fail, &reason, &number);
    if (!folder.isOpen()) {
        spot.end = path;
        // A folder that does not exist yet holds no file, and is made when the file is first saved.
        if (number != ENOENT) {
            spot.refusal = reason;
        }
        return spot;
    }
    return FindFile(folder, spot.name);
}

// On failure bytes is left empty, never partly filled. The name itself must not be a link; links
// are for FindFile to resolve first.
bool ReadFileBounded(const SafeFolder& folder, const QString& name, QByteArray* bytes, QString* error,
                     qint64 maxBytes) {
    bytes->clear();
    const QByteArray native = Native(name);
    struct stat info {};
    // Looked at before it is opened, since opening a device can do something of its own.
    if (::fstatat(folder.fd(), native.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        *error = SystemReason(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        *error = SystemReason(ELOOP);
        return false;
    }
    if (const QString refusal = FileRefusal(info); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    // Another file may have taken the name since the look above. O_NOFOLLOW fails on a link,
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::openat(folder.fd(), native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = SystemReason(errno);
        return false;
    }
    // The same check again, now on the open descriptor, so it speaks of the very file that is
    // read.
    QString refusal = ::fstat(fd, &info) != 0 ? SystemReason(errno) : FileRefusal(info);
    const QString tooLarge = maxBytes == kMaxSettingsFileBytes
                                 ? QStringLiteral("it is larger than 1 MiB")
                                 : QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
    // Turns a large file away before reading any of it. The loop still counts for itself, since
    // the file can grow meanwhile.
    if (refusal.isEmpty() && info.st_size > maxBytes) {
        refusal = tooLarge;
    }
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
        } else if (bytes->size() + n > maxBytes) {
            refusal = tooLarge;
        } else {
            // With a limit of 65536, four full buffers of 16384 are kept; one byte more in a fifth
            // read is refused. A file of exactly the limit is accepted.
            bytes->append(buffer, n);
        }
    }
    ::close(fd);
    if (!refusal.isEmpty()) {
        bytes->clear();
        *error = refusal;
        return false;
    }
    return true;
}

FileRead ReadFileAt(const QString& path, qint64 maxBytes) {
    const FileSpot spot = FindFile(path);
    FileRead read;
    read.end = spot.end;
    // Tested before exists, because a file that was found can carry a refusal too. With neither,
    // the outcome stays as FileRead sets it at the start.
    if (!spot.refusal.isEmpty()) {
        read.outcome = FileRead::Outcome::Refused;
        read.reason = spot.refusal;
    } else if (spot.exists) {
        read.outcome = ReadFileBounded(spot.folder, spot.name, &read.bytes, &read.reason, maxBytes)
                           ? FileRead::Outcome::Read
                           : FileRead::Outcome::Unreadable;
    }
    return read;
}

bool WriteNewFile(const SafeFolder& folder, const QString& name, const QByteArray& bytes, mode_t mode, QString* error) {
    int number = 0;
    return Write(folder, name, bytes, mode, error, &number);
}

// The name is set only on success. A suffix must also stand in the pattern of
// RemoveStaleScratchFiles, or leftovers with it are never cleared.
bool WriteScratchFile(const SafeFolder& folder, const char* suffix, const QByteArray& bytes, mode_t mode, QString* name,
                      QString* error) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString candidate = QStringLiteral(".Quenwick-");
        for (int i = 0; i < 6; ++i) {
            // bounded(62) gives 0 to 61, the letters and digits without the terminating zero.
            candidate += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        }
        candidate += QLatin1String(suffix);
        int number = 0;
        if (Write(folder, candidate, bytes, mode, error, &number)) {
            *name = candidate;
            return true;
        }
        // Only a taken name is worth another try. A write that failed after the create leaves
        // number at 0, so it ends here too, with its own error.
        if (number != EEXIST) {
            return false;
        }
    }
    *error = SystemReason(EEXIST);
    return false;
}

// The old file is not touched until the rename, so each failure return leaves it as it was. The
// scratch file lies in the same folder because a rename cannot cross file systems.
bool ReplaceFile(const SafeFolder& folder, const QString& name, const QByteArray& bytes, mode_t mode, QString* error) {
    // Written whole by our own hand and read back before it replaces the old file, since a file system can take a
    // write cut short by a full disk without a word.
    QString next;
    if (!WriteScratchFile(folder, ".new", bytes, mode, &next, error)) {
        return false;
    }
    const QByteArray nextName = Native(next);
    QByteArray written;
    QString reason;
    if (!ReadFileBounded(folder, next, &written, &reason, bytes.size()) || written != bytes) {
        ::unlinkat(folder.fd(), nextName.constData(), 0);
        *error = QStringLiteral("the new file did not read back whole (is the disk full?)");
        return false;
    }
    // The one step that replaces the file: a reader, or a crash, sees the old file whole or the new one whole.
    if (::renameat(folder.fd(), nextName.constData(), folder.fd(), Native(name).constData()) != 0) {
        // Saved first, since the unlink may overwrite errno.
        const int number = errno;
        ::unlinkat(folder.fd(), nextName.constData(), 0);
        *error = SystemReason(number);
        return false;
    }
    folder.sync();
    return true;
}

// Removes a link of the user's own as a link, leaving its target alone. A missing name or anything
// else is passed over in silence.
void RemoveOwnFile(const SafeFolder& folder, const QString& name) {
    const QByteArray native = Native(name);
    struct stat info {};
    if (::fstatat(folder.fd(), native.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        ((S_ISLNK(info.st_mode) && info.st_uid == ::geteuid()) || FileRefusal(info).isEmpty())) {
        ::unlinkat(folder.fd(), native.constData(), 0);
    }
}

// Goes by name, kind and owner, not by age, so it must not run while another copy may be between
// writing a scratch file and renaming it.
void RemoveStaleScratchFiles(const SafeFolder& folder) {
    static const QRegularExpression kScratch(
        QStringLiteral("^\\.Quenwick-[A-Za-z0-9]{6}(\\.ini|\\.ini\\.lock|\\.new|\\.probe)$"));
    // A descriptor of its own for the listing: fdopendir takes it over and closedir closes it,
    // while the folder's stays open.
    const int listing = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* directory = ::fdopendir(listing);
    if (directory == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(directory)) {
        if (!kScratch.match(QFile::decodeName(entry->d_name)).hasMatch()) {
            continue;
        }
        struct stat info {};
        if (::fstatat(folder.fd(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && FileRefusal(info).isEmpty()) {
            ::unlinkat(folder.fd(), entry->d_name, 0);
        }
    }
    ::closedir(directory);
}

} // namespace prismel
