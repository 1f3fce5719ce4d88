#pragma once

// The INI file as text: the values of one section read as the texts the file holds, and the file written back with
// some of them replaced, every other byte kept as it was. The syntax is the one QSettings reads and writes (quotes,
// backslash escapes, "%XX" in keys, ";" comments, a leading "@@" for a text that begins with "@"), so files written
// by either read back the same; but nothing is ever decoded into another type: "@Variant(...)", "@ByteArray(...)"
// or "@Rect(...)" is read as that text.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace prismel {

class IniText {
public:
    explicit IniText(const QByteArray& bytes);

    /// The texts of the section's keys; a key given twice has its last text.
    QHash<QString, QString> values(const QString& section) const;

    /// What in the file could not be read (a line that is not "key=value", a section header without "]", a byte
    /// order mark); empty when it was read whole.
    const QStringList& problems() const { return m_problems; }

    /// The file with the section's keys set to the texts: a key already there has its line replaced (and any second
    /// line of it left out), a new one is added at the end of the section, which is added when missing. The parts
    /// that could not be read are left out; every other byte stays as it was.
    QByteArray withValues(const QString& section, const QHash<QString, QString>& texts) const;

    /// One "key=text" line as QSettings writes it, without its line end.
    static QByteArray line(const QString& key, const QString& text);

private:
    struct Line {
        qsizetype start;  // the first byte of the line
        qsizetype length; // up to its line end or a comment
        QString section;  // the section it lies in
        bool readable;
        bool header;
        QString key; // for a "key=value" line
        QString text;
    };

    QByteArray m_bytes;
    qsizetype m_begin = 0; // past a byte order mark
    QList<Line> m_lines;
    QStringList m_problems;
};

} // namespace prismel
