/*
 * Keeps one section of an INI file as a copy in memory, answers lookups from it and writes
 * gathered changes back in a single update. The file is loaded once, during construction; lookups
 * see only that copy, while saved texts wait apart until commit() succeeds and merges them in.
 * What loading found decides how a later commit() treats the file, so the two must agree on what
 * counts as unreadable.
 */
#include "settings_store.h"

#include "config_location.h"
#include "file_update.h"
#include "ini_text.h"
#include "safe_file.h"

namespace prismel {

namespace {

// An empty result means there is no place for the file; load() and commit() both test for it.
QString UsualPath(const QString& application) {
    const QString folder = UserConfigFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + application + QStringLiteral(".ini");
}

} // namespace

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : SettingsStore(UsualPath(application), section, AtPathTag{}) {}

// The tag tells this constructor from the public one, which also takes two texts but reads the
// first as an application name.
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
    const FileRead file = ReadFileAt(m_filePath);
    switch (file.outcome) {
    case FileRead::Outcome::Absent:
    case FileRead::Outcome::Refused:
        // Nothing of the user's to read; why it is not saved there either is said at the close.
        return;
    case FileRead::Outcome::Unreadable:
        // Nothing clears this later, so every commit() of this store passes it on, even if the
        // file has become readable since.
        m_unreadable = file.reason;
        m_warnings << QStringLiteral("%1 cannot be read (%2); the defaults are used, and the file will not be "
                                     "overwritten")
                          .arg(m_filePath, file.reason);
        return;
    case FileRead::Outcome::Read: break;
    }
    const IniText ini(file.bytes);
    m_stored = ini.values(m_section);
    if (!ini.problems().isEmpty()) {
        // The copy is named after the end of the links, where commit() puts it: if the path is a
        // link to /data/q.ini, that is /data/q.ini.unreadable.
        m_warnings << QStringLiteral("%1 cannot be read whole (%2); what can be read is used, and the file as it is "
                                     "will be kept as %3.unreadable when the settings are saved")
                          .arg(m_filePath, ini.problems().join(QStringLiteral("; ")), file.end);
    }
}

// A key stored with an empty text gives that empty text, not the default.
QString SettingsStore::read(const QString& key, const QString& defaultText) const {
    return m_stored.value(key, defaultText);
}

bool SettingsStore::contains(const QString& key) const {
    return m_stored.contains(key);
}

// Saving a key twice before commit() keeps only the later text.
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
    FileUpdate update;
    update.lockTimeout = m_lockTimeout;
    update.waiting = m_waiting;
    if (!m_unreadable.isEmpty()) {
        update.keepExisting =
            QStringLiteral("it could not be read when the program started (%1), so it is not overwritten")
                .arg(m_unreadable);
    }
    // Merges into the bytes handed over at the time of the update, not into what load() read, so
    // changes made to the file in between are not undone from an old copy.
    update.change = [this](const FileSpot& spot, const QByteArray& previous, QByteArray* next, QString* reason) {
        const IniText ini(previous);
        *next = ini.withValues(m_section, m_pending);
        if (ini.problems().isEmpty()) {
            return true;
        }
        // What could not be read is left out of the new file, and kept beside it, no more readable than it was.
        const QString kept = spot.name + QStringLiteral(".unreadable");
        // WriteNewFile needs a free name, so an earlier copy gives way to this one. Anything
        // RemoveOwnFile leaves standing there makes the write, and with it this change, fail.
        RemoveOwnFile(spot.folder, kept);
        QString keepError;
        // The mask drops the execute and special bits: 0755 becomes 0644, and 0600 stays 0600.
        if (!WriteNewFile(spot.folder, kept, previous, spot.mode & 0666, &keepError)) {
            *reason = QStringLiteral("it cannot be read whole, and a copy of it could not be kept as %1: %2")
                          .arg(spot.folder.pathOf(kept), keepError);
            return false;
        }
        return true;
    };
    // On failure the pending texts stay, so commit() can be called again without saving them anew.
    if (!UpdateFile(m_filePath, update, error)) {
        return false;
    }
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        m_stored.insert(it.key(), it.value());
    }
    m_pending.clear();
    return true;
}

} // namespace prismel
