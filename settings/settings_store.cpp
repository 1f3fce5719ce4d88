#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace prismel {

namespace {

// How long to wait for another program that holds the file, in all.
constexpr int kLockTimeoutMs = 15000;

/// A hand-edited file can hold an unquoted comma, which the INI reader takes for a list: its text is the list
/// joined again.
QString TextOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

QString SystemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

/// Writes all the bytes to a new file at path and makes them durable; any short write is an error.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = SystemError(errno);
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            *error = n < 0 ? SystemError(errno) : QStringLiteral("nothing could be written");
            ::close(fd);
            return false;
        }
        done += n;
    }
    if (::fsync(fd) != 0) {
        *error = SystemError(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        *error = SystemError(errno);
        return false;
    }
    return true;
}

void SyncDirectory(const QString& directory) {
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString StatusText(QSettings::Status status) {
    switch (status) {
    case QSettings::AccessError: return QStringLiteral("the file could not be written");
    case QSettings::FormatError: return QStringLiteral("the file is not in INI format");
    default: return {};
    }
}

} // namespace

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : m_filePath(QSettings(QSettings::IniFormat, QSettings::UserScope, application).fileName()), m_section(section) {
    load();
}

SettingsStore::SettingsStore(const QString& filePath, const QString& section, std::nullptr_t)
    : m_filePath(filePath), m_section(section) {
    load();
}

void SettingsStore::load() {
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.beginGroup(m_section);
    for (const QString& key : settings.childKeys()) {
        m_stored.insert(key, TextOf(settings.value(key)));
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

namespace {

/// A name for a new file in the folder that nothing else has; the file itself is made by whoever writes it.
QString FreshName(const QString& folder, const char* suffix) {
    QTemporaryFile claim(folder + QStringLiteral("/.Quenwick-XXXXXX") + QLatin1String(suffix));
    if (!claim.open()) {
        return {};
    }
    const QString name = claim.fileName();
    claim.close();
    claim.remove();
    return name;
}

/// Takes the lock that every program keeping its settings in this file takes, waiting for others in short steps so
/// that several copies closing at once all get their turn.
bool TakeLock(QLockFile& lock, const QString& folder, QString* error) {
    lock.setStaleLockTime(30000);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (lock.tryLock(0)) {
            return true;
        }
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            if (waited.elapsed() < kLockTimeoutMs) {
                QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
                continue;
            }
            *error = QStringLiteral("it is locked by another program");
            return false;
        case QLockFile::PermissionError: *error = SystemError(EACCES); return false;
        default: {
            // The lock does not say why; a file made the same way does.
            QString reason = QStringLiteral("the reason is unknown");
            const QString probe = FreshName(folder, ".probe");
            if (!probe.isEmpty()) {
                WriteWhole(probe, QByteArrayLiteral("lock"), &reason);
                QFile::remove(probe);
            }
            *error = QStringLiteral("its lock file could not be written: %1").arg(reason);
            return false;
        }
        }
    }
}

} // namespace

SettingsStore::Made SettingsStore::makeFile(const QString& folder, const QByteArray& base, const QString& next,
                                            QString* error) const {
    const auto fail = [&](const QString& reason) {
        *error = reason;
        return Made::Failed;
    };
    // The new contents are made by QSettings from a scratch copy of the old file...
    const QString scratch = FreshName(folder, ".ini");
    if (scratch.isEmpty() || !WriteWhole(scratch, base, error)) {
        QFile::remove(scratch);
        return scratch.isEmpty() ? fail(QStringLiteral("no scratch file could be made beside it")) : Made::Failed;
    }
    const auto removeScratch = qScopeGuard([&] {
        QFile::remove(scratch);
        QFile::remove(scratch + QStringLiteral(".lock"));
    });
    {
        QSettings settings(scratch, QSettings::IniFormat);
        settings.beginGroup(m_section);
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
        settings.endGroup();
        settings.sync();
        if (settings.status() == QSettings::FormatError) {
            return Made::Malformed;
        }
        if (settings.status() != QSettings::NoError) {
            return fail(StatusText(settings.status()));
        }
    }
    QFile made(scratch);
    if (!made.open(QIODevice::ReadOnly)) {
        return fail(made.errorString());
    }
    const QByteArray bytes = made.readAll();
    made.close();

    // ...written whole by our own hand, and read back by a reader that has never seen it, since QSettings can report
    // success for a file cut short by a full disk.
    if (!WriteWhole(next, bytes, error)) {
        QFile::remove(next);
        return Made::Failed;
    }
    QSettings check(next, QSettings::IniFormat);
    check.beginGroup(m_section);
    if (check.status() == QSettings::FormatError) {
        QFile::remove(next);
        return Made::Malformed;
    }
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (!check.contains(it.key()) || TextOf(check.value(it.key())) != it.value()) {
            QFile::remove(next);
            return fail(QStringLiteral("the new file did not read back whole (is the disk full?)"));
        }
    }
    return Made::Done;
}

bool SettingsStore::commit(QString* error) {
    const QFileInfo target(m_filePath);
    const QString directory = target.absolutePath();
    const auto fail = [&](const QString& reason) {
        *error = reason;
        return false;
    };
    if (!QDir().mkpath(directory)) {
        return fail(QStringLiteral("its folder %1 could not be made").arg(directory));
    }
    if (target.isDir()) {
        return fail(QStringLiteral("a folder stands at its path"));
    }
    // A file kept elsewhere and linked here is written where it lives, so the link stays.
    const QString destination = target.isSymLink() ? target.symLinkTarget() : m_filePath;
    if (target.isSymLink() && !QFileInfo::exists(destination)) {
        return fail(QStringLiteral("it is a symbolic link to %1, which does not exist").arg(destination));
    }
    // The new file is made beside the one it replaces, so that the replacement is one rename.
    const QString workDirectory = QFileInfo(destination).absolutePath();

    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!TakeLock(lock, directory, error)) {
        return false;
    }

    QFile current(destination);
    QByteArray previous;
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly)) {
            return fail(current.errorString());
        }
        previous = current.readAll();
        current.close();
    }
    const QString next = FreshName(workDirectory, ".new");
    if (next.isEmpty()) {
        return fail(QStringLiteral("no new file could be made beside it"));
    }
    Made made = makeFile(workDirectory, previous, next, error);
    if (made == Made::Malformed) {
        // A file the INI reader cannot take in whole, such as one edited by hand into a line without "=", would
        // otherwise never be saved again. It is kept beside, as it was, and the settings are saved afresh.
        QString keepError;
        const QString kept = destination + QStringLiteral(".unreadable");
        QFile::remove(kept);
        if (!WriteWhole(kept, previous, &keepError)) {
            QFile::remove(kept);
            return fail(
                QStringLiteral("it cannot be read as INI, and a copy of it could not be kept: %1").arg(keepError));
        }
        made = makeFile(workDirectory, QByteArray(), next, error);
    }
    if (made != Made::Done) {
        return made == Made::Malformed ? fail(StatusText(QSettings::FormatError)) : false;
    }
    if (current.exists()) {
        QFile::setPermissions(next, current.permissions());
    }
    if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(destination).constData()) != 0) {
        const int number = errno;
        QFile::remove(next);
        return fail(SystemError(number));
    }
    SyncDirectory(workDirectory);
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        m_stored.insert(it.key(), it.value());
    }
    m_pending.clear();
    return true;
}

} // namespace prismel
