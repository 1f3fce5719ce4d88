#pragma once

// The per-user settings store: texts addressed by application, section and key, kept in an INI file, one file per
// application ($XDG_CONFIG_HOME/Quenwick.ini), one section per program ([Prismel]).
//
// Values are read from the file as it stood when the store was opened, as the texts the file holds (see IniText).
// Saves are gathered and written together by commit(), which replaces the file atomically and only once the new file
// has been read back whole: a failed save, whatever its cause, leaves the previous file as it was. What stands at the
// file's path is checked first (see FindFile): a link is followed to its end, only a regular file of the user is
// ever read or replaced, and nothing is made, changed or removed in a folder that another user can change.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace prismel {

class SettingsStore {
public:
    /// The store at its usual place for an application ("Quenwick" gives ~/.config/Quenwick.ini). Without any home
    /// folder the store has no file: it reads nothing and saves nothing.
    SettingsStore(const QString& application, const QString& section);
    /// A store kept in a file of the caller's choosing.
    static SettingsStore AtPath(const QString& filePath, const QString& section);

    /// Empty when there is no place for the file at all.
    const QString& filePath() const { return m_filePath; }

    /// The stored text, or the default when the key is absent.
    QString read(const QString& key, const QString& defaultText) const;
    bool contains(const QString& key) const;

    /// What could not be read when the store was opened, one line each, naming the file, the reason and what becomes
    /// of it; empty when all was well.
    const QStringList& warnings() const { return m_warnings; }

    /// Creates or replaces a key; takes effect on commit().
    void save(const QString& key, const QString& text);

    /// Called once when commit() has to wait for another program that holds the file's lock.
    void setWaitingHook(std::function<void()> hook) { m_waiting = std::move(hook); }
    /// How long commit() waits for that program in all before it gives up; 15 s unless set.
    void setLockTimeout(std::chrono::milliseconds timeout) { m_lockTimeout = timeout; }

    /// Writes every saved key into the file, keeping whatever else it holds. On failure returns false and
    /// describes why in error; the file is then unchanged.
    bool commit(QString* error);

private:
    struct AtPathTag {};
    SettingsStore(const QString& filePath, const QString& section, AtPathTag);

    void load();

    QString m_filePath;
    QString m_section;
    QHash<QString, QString> m_stored;
    QHash<QString, QString> m_pending;
    /// Why a file that stood there at the start could not be read; such a file is never overwritten.
    QString m_unreadable;
    QStringList m_warnings;
    std::function<void()> m_waiting;
    std::chrono::milliseconds m_lockTimeout{15000};
};

} // namespace prismel
