/*
 * Parses the bytes of an INI file into lines that remember their byte offsets, and writes the file
 * again with some values of one section changed. The constructor cuts the bytes up with ReadLine,
 * decodes keys and values, and collects a problem text for what it cannot read. Looking values up
 * and rewriting both work from that list, so they agree on which lines count. Rewriting copies the
 * bytes between and inside untouched lines as they stand, which keeps comments, blank lines and
 * foreign sections. The escaping functions are the counterpart of the unescaping ones, and a
 * change to one side has to be matched on the other.
 */
#include "ini_text.h"

#include "core/ascii_text.h"

#include <QStringDecoder>

namespace prismel {

namespace {

bool IsSpace(char c) {
    return IsBlank(c) || IsLineBreak(c);
}

int OctalValue(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

/// The next logical line from pos, as QSettings reads it: blanks before it skipped, a comment line skipped whole, a
/// quoted part and a backslash escape running over the line end. Its end is its line end, or a ";" outside quotes.
/// Returns false at the end of the data. openQuote tells a line that ends with the data inside quotes.
bool ReadLine(const QByteArray& data, qsizetype& pos, qsizetype& start, qsizetype& length, qsizetype& equals,
              bool& openQuote) {
    const qsizetype size = data.size();
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < size && IsSpace(data.at(start))) {
        ++start;
    }
    qsizetype i = start;
    while (i < size) {
        const char c = data.at(i++);
        if (c == '=') {
            if (!inQuotes && equals == -1) {
                // An offset into the whole data, not into the line. Only the first "=" outside
                // quotes counts, so "a=b=c" has the key "a" and the value "b=c".
                equals = i - 1;
            }
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // The line end stays outside the line; the next call skips it as leading space,
                // and withValues copies it as part of the gap between two lines.
                --i;
                break;
            }
        } else if (c == '\\') {
            // The character after a backslash is taken unseen, so an escaped quote does not switch
            // inQuotes and an escaped line end does not end the line. A two-character line end
            // counts as one.
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char after = data.at(i);
                    if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n')) {
                        ++i;
                    }
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                // The comment's text is passed over without being looked at, so an "=" or a quote
                // in it has no effect. The start then moves to the next line's first character and
                // the same call goes on to read that line.
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r') {
                    ++i;
                }
                while (i < size && IsSpace(data.at(i))) {
                    ++i;
                }
                start = i;
            } else if (!inQuotes) {
                // Stepping back leaves the ";" for the next call, which finds it at its start and
                // skips it as a comment: "a=1;note" gives the line "a=1", and ";note" falls into
                // the gap after it.
                --i;
                break;
            }
        }
    }
    pos = i;
    length = i - start;
    openQuote = inQuotes;
    // Leading space and comments never count towards the length, so it is zero only when nothing
    // but those was left.
    return length > 0;
}

/// A key or section name: "%XX" and "%UXXXX" stand for a character, "\" for "/".
QString UnescapedKey(const QByteArray& key) {
    const QString decoded = QString::fromUtf8(key);
    QString result;
    for (qsizetype i = 0; i < decoded.size();) {
        const QChar c = decoded.at(i);
        if (c == QLatin1Char('\\')) {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != QLatin1Char('%') || i == decoded.size() - 1) {
            result += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // Too few characters or a failed conversion leave ok false; the "%" is then kept as itself
        // and reading goes on right behind it. "%20" gives a space, "%U20AC" the single character
        // 20AC, and "%zz" stays "%zz".
        const ushort value = first + digits <= decoded.size() ? decoded.mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        result += QChar(value);
        i = first + digits;
    }
    return result;
}

// Takes blanks off the end but never goes below limit, the length up to which the text came from
// escapes or quotes. From "a\t" written as an escape and followed by two plain spaces, the spaces
// go and the tab stays, since limit is 2.
void ChopTrailingBlanks(QString& text, qsizetype limit) {
    while (text.size() > limit && (text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t'))) {
        text.chop(1);
    }
}

/// A value as text: quotes and escapes undone, and the items of an unquoted comma list joined with ",". Only the
/// "@@" that QSettings writes before a text beginning with "@" is taken away; nothing else is decoded.
QString UnescapedText(const QByteArray& raw) {
    QStringList items;
    QString text;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype chopLimit = 0;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    qsizetype i = 0;
    const qsizetype size = raw.size();
    const auto skipBlanks = [&] {
        while (i < size && IsBlank(raw.at(i))) {
            ++i;
        }
        chopLimit = text.size();
    };
    skipBlanks();
    while (i < size) {
        const char c = raw.at(i);
        if (c == '\\') {
            ++i;
            if (i >= size) {
                break;
            }
            const char e = raw.at(i++);
            static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                   {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                   {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool simple = false;
            for (const auto& escape : kEscapes) {
                if (e == escape[0]) {
                    text += QLatin1Char(escape[1]);
                    simple = true;
                    break;
                }
            }
            if (simple) {
                chopLimit = text.size();
                continue;
            }
            if (e == 'x' && i < size && IsHexDigit(raw.at(i))) {
                char16_t value = 0;
                while (i < size && IsHexDigit(raw.at(i))) {
                    // Takes as many hexadecimal digits as follow, keeping the low 16 bits: "\x41"
                    // gives 4 * 16 + 1 = 65, "A". Because there is no fixed width, the writer has
                    // to escape a hexadecimal digit that comes after such an escape.
                    value = static_cast<char16_t>((value << 4) + HexDigitValue(raw.at(i++)));
                }
                text += QChar(value);
            } else if (OctalValue(e) >= 0) {
                auto value = static_cast<char16_t>(OctalValue(e));
                while (i < size && OctalValue(raw.at(i)) >= 0) {
                    value = static_cast<char16_t>((value << 3) + OctalValue(raw.at(i++)));
                }
                text += QChar(value);
            } else if (e == '\n' || e == '\r') {
                if (i < size && (raw.at(i) == '\n' || raw.at(i) == '\r') && raw.at(i) != e) {
                    ++i;
                }
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            // Stays set until the item ends, so blanks inside the quotes survive at its end; those
            // after the closing quote are skipped here instead of being chopped later.
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
            }
        } else if (c == ',' && !inQuotes) {
            if (!quoted) {
                ChopTrailingBlanks(text, chopLimit);
            }
            items.append(text);
            // Has to come before skipBlanks, which sets chopLimit from the length of text; the
            // next item would otherwise start with the limit of this one.
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            // The search starts one further on because the character at i belongs to the text
            // whatever it is: a comma inside quotes arrives here too. The bytes it stops at are
            // ASCII and never occur within a longer UTF-8 sequence, so no character is cut in two.
            qsizetype j = i + 1;
            while (j < size && raw.at(j) != '\\' && raw.at(j) != '"' && raw.at(j) != ',') {
                ++j;
            }
            text += fromUtf8(QByteArrayView(raw).sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted) {
        ChopTrailingBlanks(text, chopLimit);
    }
    // The last item has no comma after it. An empty value therefore still gives one empty item,
    // and joins to an empty text.
    items.append(text);
    for (QString& item : items) {
        if (item.startsWith(QLatin1String("@@"))) {
            item.remove(0, 1);
        }
    }
    return items.join(QLatin1Char(','));
}

void AppendEscapedKey(const QString& key, QByteArray& out) {
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                   c == '.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            // The width is padded because UnescapedKey takes exactly two digits, or four after
            // "U": a tab becomes "%09", a space "%20". "=" and a backslash are written this way
            // too, so neither can be taken for the end of the key or for "/".
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        } else {
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
        }
    }
}

/// A text as QSettings writes a string: "@" doubled at its start, escapes for quotes, backslashes and control
/// characters, UTF-8 for the rest, quoted when it holds ";", "," or "=" or begins or ends with a blank.
void AppendEscapedText(const QString& text, QByteArray& out) {
    const QString value = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    const qsizetype begin = out.size();
    bool needsQuotes = false;
    bool escapeNextIfHex = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar qc = value.at(i);
        const char16_t c = qc.unicode();
        if (c == ';' || c == ',' || c == '=') {
            needsQuotes = true;
        }
        // The flag is left set on purpose, since the escape written here would itself swallow a
        // following digit: the character 1 followed by "abg" becomes "\x1\x61\x62g".
        if (escapeNextIfHex && c < 0x80 && IsHexDigit(static_cast<char>(c))) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case 0:
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHex = true;
            } else if (qc.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
                // Both halves are converted together, as half a surrogate pair has no UTF-8 form
                // of its own.
                out += value.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(qc).toUtf8();
            }
        }
    }
    // Unquoted, a space at either end would be dropped on reading; tabs need no test, being
    // escaped by now. The quote goes in at begin, because out may already hold the key and "=".
    if (needsQuotes || (out.size() > begin && (out.at(begin) == ' ' || out.back() == ' '))) {
        out.insert(begin, '"');
        out += '"';
    }
}

} // namespace

IniText::IniText(const QByteArray& bytes) : m_bytes(bytes) {
    if (m_bytes.startsWith("\xEF\xBB\xBF")) {
        // withValues starts copying from here, so the mark is not carried into the new file.
        m_begin = 3;
        m_problems << QStringLiteral("it begins with a byte order mark");
    }
    QString section;
    // Lines before the first header belong to the section with the empty name, the same one that
    // "[General]" in any case stands for.
    bool sectionReadable = true;
    qsizetype pos = m_begin;
    Line line{};
    qsizetype equals = -1;
    bool openQuote = false;
    while (ReadLine(m_bytes, pos, line.start, line.length, equals, openQuote)) {
        const QByteArray text = m_bytes.mid(line.start, line.length);
        const auto lineNumber = [&] { return m_bytes.left(line.start).count('\n') + 1; };
        line.header = text.startsWith('[');
        // The same Line object serves each round, so an unreadable line would otherwise keep the
        // key and text of the one before.
        line.key.clear();
        line.text.clear();
        if (line.header) {
            const qsizetype close = text.indexOf(']');
            sectionReadable = close > 0 && !openQuote;
            if (close <= 0) {
                m_problems << QStringLiteral("line %1 opens a section without \"]\"").arg(lineNumber());
            } else if (openQuote) {
                m_problems << QStringLiteral("line %1 opens a quote that is never closed").arg(lineNumber());
            }
            const QByteArray name = text.mid(1, (close > 0 ? close : text.size()) - 1).trimmed();
            section = name.compare("general", Qt::CaseInsensitive) == 0 ? QString() : UnescapedKey(name);
            line.readable = sectionReadable;
        } else {
            // Keys below an unreadable header are unreadable too, rather than counted to the
            // section before it. They add no problem of their own; the header has been reported
            // already.
            line.readable = sectionReadable && equals >= 0 && !openQuote;
            if (sectionReadable && equals < 0) {
                m_problems << QStringLiteral("line %1 is not \"key=value\"").arg(lineNumber());
            } else if (sectionReadable && openQuote) {
                // Everything after it, a section added at the end too, would be read into its value.
                m_problems << QStringLiteral("line %1 opens a quote that is never closed").arg(lineNumber());
            }
            if (line.readable) {
                line.key = UnescapedKey(m_bytes.mid(line.start, equals - line.start).trimmed());
                line.text = UnescapedText(m_bytes.mid(equals + 1, line.start + line.length - equals - 1));
            }
        }
        line.section = section;
        m_lines.append(line);
    }
}

QHash<QString, QString> IniText::values(const QString& section) const {
    QHash<QString, QString> found;
    for (const Line& line : m_lines) {
        if (line.readable && !line.header && line.section == section && !line.key.isEmpty()) {
            // A later line replaces an earlier one with the same key, so the last of several
            // counts.
            found.insert(line.key, line.text);
        }
    }
    return found;
}

QByteArray IniText::line(const QString& key, const QString& text) {
    QByteArray out;
    AppendEscapedKey(key, out);
    out += '=';
    AppendEscapedText(text, out);
    return out;
}

QByteArray IniText::withValues(const QString& section, const QHash<QString, QString>& texts) const {
    // Where the keys not yet in the file go: after the last line of the section's last appearance.
    qsizetype lastOfSection = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Header lines carry their own section name, so a section with no keys still offers a
        // place, right below its header.
        if (m_lines[i].readable && m_lines[i].section == section) {
            lastOfSection = i;
        }
    }
    QStringList keys = texts.keys();
    // A hash has no fixed order; sorting makes added keys come out in the same order each time.
    keys.sort();
    QHash<QString, QString> left = texts;
    QByteArray out;
    qsizetype cursor = m_begin;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        out += QByteArrayView(m_bytes).sliced(cursor, line.start - cursor);
        cursor = line.start + line.length;
        const bool ours = line.readable && !line.header && line.section == section && texts.contains(line.key);
        if (!line.readable) {
            // Left out; the copy kept beside holds it.
        } else if (!ours) {
            out += QByteArrayView(m_bytes).sliced(line.start, line.length);
        } else if (left.contains(line.key)) {
            // Taking the text out of left means the first line with this key gets the new value
            // and further ones are dropped, so no old duplicate can win on the next read. The
            // local variable hides the function of the same name, hence the qualified call.
            out += IniText::line(line.key, left.take(line.key));
        }
        if (i == lastOfSection) {
            if (cursor == m_bytes.size()) {
                // The line ends the file, perhaps with a backslash that would join the next line to it.
                out += '\n';
            }
            for (const QString& key : keys) {
                if (left.contains(key)) {
                    // The line break goes before each added line, and the one that ended the
                    // section's last line follows when the rest is copied: "[Prismel]\nRed=16\n"
                    // with Green=32 added ends in "Red=16\nGreen=32\n".
                    out += '\n' + IniText::line(key, texts.value(key));
                }
            }
            left.clear();
        }
    }
    out += QByteArrayView(m_bytes).sliced(cursor);
    // Texts are left over only when no readable line of the section was found. "[Other]\na=1" then
    // gets its line end, a blank line, and the new section with its header.
    if (!left.isEmpty()) {
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r')) {
            out += '\n';
        }
        if (!out.isEmpty()) {
            out += '\n';
        }
        QByteArray header;
        AppendEscapedKey(section, header);
        out += '[' + header + "]\n";
        for (const QString& key : keys) {
            if (left.contains(key)) {
                out += IniText::line(key, texts.value(key)) + '\n';
            }
        }
    }
    return out;
}

} // namespace prismel
