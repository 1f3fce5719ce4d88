#pragma once

// The per-user settings store: texts addressed by application, section and key, kept by QSettings in an INI file,
// one file per application ($XDG_CONFIG_HOME/Quenwick.ini), one section per program ([Prismel]).
//
// Values are read from the file as it stood when the store was opened. Saves are gathered and written together by
// commit(), which replaces the file atomically and only once the new file has been read back whole: a failed save,
// whatever its cause, leaves the previous file as it was.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace prismel {

class SettingsStore {
public:
    /// The store at its usual place for an application ("Quenwick" gives ~/.config/Quenwick.ini).
    SettingsStore(const QString& application, const QString& section);
    /// A store kept in a file of the caller's choosing.
    SettingsStore(const QString& filePath, const QString& section, std::nullptr_t);

    const QString& filePath() const { return m_filePath; }

    /// The stored text, or the default when the key is absent.
    QString read(const QString& key, const QString& defaultText) const;
    bool contains(const QString& key) const;

    /// Creates or replaces a key; takes effect on commit().
    void save(const QString& key, const QString& text);

    /// Writes every saved key into the file, keeping whatever else it holds. On failure returns false and
    /// describes why in error; the file is then unchanged.
    bool commit(QString* error);

private:
    enum class Made { Done, Malformed, Failed };

    void load();
    /// Makes the new file at next: the old contents with every saved key put in.
    Made makeFile(const QString& folder, const QByteArray& base, const QString& next, QString* error) const;

    QString m_filePath;
    QString m_section;
    QHash<QString, QString> m_stored;
    QHash<QString, QString> m_pending;
};

} // namespace prismel
