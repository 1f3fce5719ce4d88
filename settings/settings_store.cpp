#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace prismel {

namespace {

constexpr int kLockTimeoutMs = 5000;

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

    // Other programs that keep their settings in the same file take the same lock.
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(kLockTimeoutMs)) {
        return fail(lock.error() == QLockFile::PermissionError ? SystemError(EACCES)
                                                               : QStringLiteral("it is locked by another program"));
    }

    // The new contents are made by QSettings in a scratch copy of the file...
    QTemporaryFile scratch(workDirectory + QStringLiteral("/.Quenwick-XXXXXX.ini"));
    if (!scratch.open()) {
        return fail(scratch.errorString());
    }
    QFile current(destination);
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly)) {
            return fail(current.errorString());
        }
        const QByteArray previous = current.readAll();
        if (scratch.write(previous) != previous.size() || !scratch.flush()) {
            return fail(scratch.errorString());
        }
    }
    scratch.close();
    {
        QSettings settings(scratch.fileName(), QSettings::IniFormat);
        settings.beginGroup(m_section);
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
            settings.setValue(it.key(), it.value());
        }
        settings.endGroup();
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            return fail(StatusText(settings.status()));
        }
    }
    QFile made(scratch.fileName());
    if (!made.open(QIODevice::ReadOnly)) {
        return fail(made.errorString());
    }
    const QByteArray bytes = made.readAll();
    made.close();

    // ...written whole beside the file by our own hand, and read back by a reader that has never seen it, since
    // QSettings can report success for a file cut short by a full disk.
    QTemporaryFile named(workDirectory + QStringLiteral("/.Quenwick-XXXXXX.new"));
    if (!named.open()) {
        return fail(named.errorString());
    }
    const QString next = named.fileName();
    named.close();
    named.remove();
    QString writeError;
    if (!WriteWhole(next, bytes, &writeError)) {
        QFile::remove(next);
        return fail(writeError);
    }
    if (current.exists()) {
        QFile::setPermissions(next, current.permissions());
    }
    {
        QSettings check(next, QSettings::IniFormat);
        check.beginGroup(m_section);
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
            if (!check.contains(it.key()) || TextOf(check.value(it.key())) != it.value()) {
                QFile::remove(next);
                return fail(QStringLiteral("the new file did not read back whole (is the disk full?)"));
            }
        }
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
