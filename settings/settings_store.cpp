#include "settings_store.h"

#include "config_location.h"
#include "file_lock.h"
#include "ini_text.h"
#include "safe_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prismel {

namespace {

QString UsualPath(const QString& application) {
    const QString folder = UserConfigFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + application + QStringLiteral(".ini");
}

} // namespace

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : SettingsStore(UsualPath(application), section, AtPathTag{}) {}

SettingsStore::SettingsStore(const QString& filePath, const QString& section, AtPathTag)
    : m_filePath(filePath), m_section(section) {
    load();
}

SettingsStore SettingsStore::AtPath(const QString& filePath, const QString& section) {
    return SettingsStore(filePath, section, AtPathTag{});
}

void SettingsStore::load() {
    if (m_filePath.isEmpty()) {
        return;
    }
    const FileSpot spot = FindFile(m_filePath);
    if (!spot.exists || !spot.refusal.isEmpty()) {
        // Nothing of the user's to read; why it is not saved there either is said at the close.
        return;
    }
    QByteArray bytes;
    QString reason;
    if (!ReadFileBounded(spot.folder, spot.name, &bytes, &reason)) {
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
    if (m_filePath.isEmpty()) {
        return fail(
            QStringLiteral("no folder can be found for them (neither HOME nor the password database names a home "
                           "folder)"));
    }
    QString folderPath;
    QString fileName;
    SplitPath(m_filePath, &folderPath, &fileName);
    // Looked at first, so that nothing is made for a file that would be refused anyway. A folder that another user
    // can change is named first: whatever stands in it may be theirs.
    if (const FileSpot before = FindFile(m_filePath); !before.writeRefusal.isEmpty() || !before.refusal.isEmpty()) {
        return fail(before.writeRefusal.isEmpty() ? before.refusal : before.writeRefusal);
    }
    const SafeFolder folder = SafeFolder::Open(folderPath, SafeFolder::Missing::Make, error);
    if (!folder.isOpen()) {
        return false;
    }
    if (!folder.writeRefusal().isEmpty()) {
        return fail(folder.writeRefusal());
    }

    FileLock lock;
    if (!lock.take(folder, fileName + QStringLiteral(".lock"), m_lockTimeout, m_waiting, error)) {
        return false;
    }

    // Looked at again under the lock, where nobody else saves.
    const FileSpot spot = FindFile(folder, fileName);
    if (!spot.writeRefusal.isEmpty() || !spot.refusal.isEmpty()) {
        return fail(spot.writeRefusal.isEmpty() ? spot.refusal : spot.writeRefusal);
    }
    if (spot.exists && !m_unreadable.isEmpty()) {
        return fail(QStringLiteral("it could not be read when the program started (%1), so it is not overwritten")
                        .arg(m_unreadable));
    }
    const SafeFolder& end = spot.folder;
    RemoveStaleScratchFiles(end);

    QByteArray previous;
    QString reason;
    if (spot.exists && !ReadFileBounded(end, spot.name, &previous, &reason)) {
        return fail(QStringLiteral("it cannot be read (%1), so it is not overwritten").arg(reason));
    }
    const IniText ini(previous);
    const QByteArray bytes = ini.withValues(m_section, m_pending);
    if (!ini.problems().isEmpty()) {
        // What could not be read is left out of the new file, and kept beside it, no more readable than it was.
        const QString kept = spot.name + QStringLiteral(".unreadable");
        RemoveOwnFile(end, kept);
        QString keepError;
        if (!WriteNewFile(end, kept, previous, spot.mode & 0666, &keepError)) {
            return fail(QStringLiteral("it cannot be read whole, and a copy of it could not be kept as %1: %2")
                            .arg(end.pathOf(kept), keepError));
        }
    }

    // Written whole by our own hand and read back before it replaces the old file, since a file system can take a
    // write cut short by a full disk without a word.
    QString next;
    if (!WriteScratchFile(end, ".new", bytes, spot.exists ? spot.mode & 0777 : 0600, &next, error)) {
        return false;
    }
    QByteArray written;
    if (!ReadFileBounded(end, next, &written, &reason) || written != bytes) {
        ::unlinkat(end.fd(), QFile::encodeName(next).constData(), 0);
        return fail(QStringLiteral("the new file did not read back whole (is the disk full?)"));
    }
    // The one step that replaces the file: a reader, or a crash, sees the old file whole or the new one whole.
    if (::renameat(end.fd(), QFile::encodeName(next).constData(), end.fd(), QFile::encodeName(spot.name).constData()) !=
        0) {
        const int number = errno;
        ::unlinkat(end.fd(), QFile::encodeName(next).constData(), 0);
        return fail(SystemReason(number));
    }
    end.sync();
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        m_stored.insert(it.key(), it.value());
    }
    m_pending.clear();
    return true;
}

} // namespace prismel
