#include "settings_store.h"

#include "config_location.h"
#include "ini_text.h"
#include "safe_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prismel {

namespace {

// How long to wait for another program that holds the file, in all.
constexpr int kLockTimeoutMs = 15000;

void SyncDirectory(const QString& directory) {
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

/// Removes a lock file that no running program holds: every holder keeps an flock on it while it lives, so a lock
/// file that can be flocked is left over from a program that ended (or is empty, or garbage). Something that is not
/// a regular file at its place cannot be a lock and cannot be taken: that is an error.
bool ClearDeadLock(const QString& lockPath, QString* error) {
    const QByteArray native = QFile::encodeName(lockPath);
    struct stat before {};
    if (::lstat(native.constData(), &before) != 0) {
        return true;
    }
    if (!S_ISREG(before.st_mode)) {
        *error = QStringLiteral("its lock file %1 cannot be taken: %2")
                     .arg(lockPath, S_ISDIR(before.st_mode) ? QStringLiteral("a folder stands there")
                                                            : QStringLiteral("it is not a regular file"));
        return false;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return true; // QLockFile says why
    }
    struct stat opened {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && opened.st_ino == before.st_ino &&
        opened.st_dev == before.st_dev) {
        ::unlink(native.constData());
    }
    ::close(fd);
    return true;
}

/// Takes the lock that every program keeping its settings in this file takes, waiting for others in short steps so
/// that several copies closing at once all get their turn.
bool TakeLock(QLockFile& lock, const QString& folder, const std::function<void()>& waiting, QString* error) {
    lock.setStaleLockTime(30000);
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    for (;;) {
        if (lock.tryLock(0)) {
            return true;
        }
        if (lock.error() == QLockFile::LockFailedError) {
            if (!told && waiting) {
                told = true;
                waiting();
            }
            if (waited.elapsed() < kLockTimeoutMs) {
                QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
                continue;
            }
            *error = QStringLiteral("its lock file %1 is held by a running program").arg(lock.fileName());
            return false;
        }
        // The lock does not say why; a file made the same way does.
        QString reason = QStringLiteral("the reason is unknown");
        QString probe;
        if (WriteNewFile(folder, ".probe", QByteArrayLiteral("lock"), 0600, &probe, &reason)) {
            QFile::remove(probe);
            reason = lock.error() == QLockFile::PermissionError ? SystemReason(EACCES) : reason;
        }
        *error = QStringLiteral("its lock file %1 could not be written: %2").arg(lock.fileName(), reason);
        return false;
    }
}

} // namespace

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : SettingsStore(UserConfigFolder() + QLatin1Char('/') + application + QStringLiteral(".ini"), section,
                    AtPathTag{}) {}

SettingsStore::SettingsStore(const QString& filePath, const QString& section, AtPathTag)
    : m_filePath(filePath), m_section(section) {
    load();
}

SettingsStore SettingsStore::AtPath(const QString& filePath, const QString& section) {
    return SettingsStore(filePath, section, AtPathTag{});
}

void SettingsStore::load() {
    const FileSpot spot = FindFile(m_filePath);
    if (!spot.exists || !spot.refusal.isEmpty()) {
        // Nothing of the user's to read; why it is not saved there either is said at the close.
        return;
    }
    QByteArray bytes;
    QString reason;
    if (!ReadFileBounded(spot.end, &bytes, &reason)) {
        m_unreadable = reason;
        m_warnings << QStringLiteral("%1 cannot be read (%2); the defaults are used, and the file will not be "
                                     "overwritten")
                          .arg(m_filePath, reason);
        return;
    }
    const IniText ini(bytes);
    m_stored = ini.values(m_section);
    if (!ini.problems().isEmpty()) {
        m_warnings << QStringLiteral("%1 cannot be read whole (%2); what can be read is used, and the file as it is "
                                     "will be kept as %3.unreadable when the settings are saved")
                          .arg(m_filePath, ini.problems().join(QStringLiteral("; ")), spot.end);
    }
}

QString SettingsStore::read(const QString& key, const QString& defaultText) const {
    return m_stored.value(key, defaultText);
}

bool SettingsStore::contains(const QString& key) const {
    return m_stored.contains(key);
}

void SettingsStore::save(const QString& key, const QString& text) {
    m_pending.insert(key, text);
}

bool SettingsStore::commit(QString* error) {
    const auto fail = [&](const QString& reason) {
        *error = reason;
        return false;
    };
    if (const FileSpot before = FindFile(m_filePath); !before.refusal.isEmpty()) {
        return fail(before.refusal);
    } else if (!before.exists && !MakePrivateFolder(FolderOf(m_filePath), error)) {
        return false;
    }

    const QString lockPath = m_filePath + QStringLiteral(".lock");
    if (!ClearDeadLock(lockPath, error)) {
        return false;
    }
    QLockFile lock(lockPath);
    if (!TakeLock(lock, FolderOf(m_filePath), m_waiting, error)) {
        return false;
    }
    ::chmod(QFile::encodeName(lockPath).constData(), 0600);

    // Looked at again under the lock, where nobody else saves.
    const FileSpot spot = FindFile(m_filePath);
    if (!spot.refusal.isEmpty()) {
        return fail(spot.refusal);
    }
    if (spot.exists && !m_unreadable.isEmpty()) {
        return fail(QStringLiteral("it could not be read when the program started (%1), so it is not overwritten")
                        .arg(m_unreadable));
    }
    const QString folder = FolderOf(spot.end);
    RemoveStaleScratchFiles(folder);

    QByteArray previous;
    QString reason;
    if (spot.exists && !ReadFileBounded(spot.end, &previous, &reason)) {
        return fail(QStringLiteral("it cannot be read (%1), so it is not overwritten").arg(reason));
    }
    const IniText ini(previous);
    const QByteArray bytes = ini.withValues(m_section, m_pending);
    if (!ini.problems().isEmpty()) {
        // What could not be read is left out of the new file, and kept beside it, no more readable than it was.
        const QString kept = spot.end + QStringLiteral(".unreadable");
        struct stat info {};
        if (::lstat(QFile::encodeName(kept).constData(), &info) == 0 &&
            (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) && info.st_uid == ::geteuid()) {
            QFile::remove(kept);
        }
        QString keepError;
        if (!WriteFileAt(kept, previous, spot.mode & 0666, &keepError)) {
            return fail(QStringLiteral("it cannot be read whole, and a copy of it could not be kept as %1: %2")
                            .arg(kept, keepError));
        }
    }

    // Written whole by our own hand and read back before it replaces the old file, since a file system can take a
    // write cut short by a full disk without a word.
    QString next;
    if (!WriteNewFile(folder, ".new", bytes, spot.exists ? spot.mode & 0777 : 0600, &next, error)) {
        return false;
    }
    QByteArray written;
    if (!ReadFileBounded(next, &written, &reason) || written != bytes) {
        QFile::remove(next);
        return fail(QStringLiteral("the new file did not read back whole (is the disk full?)"));
    }
    if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(spot.end).constData()) != 0) {
        const int number = errno;
        QFile::remove(next);
        return fail(SystemReason(number));
    }
    SyncDirectory(folder);
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        m_stored.insert(it.key(), it.value());
    }
    m_pending.clear();
    return true;
}

} // namespace prismel
