// The program's INI reader and writer against QSettings on the same files: a table of files, each read by both,
// and texts written by each and read back by the other. Every file here is one that QSettings reads as texts; what it
// would decode into another type ("@Variant(...)", "@Rect(...)") the program reads as written, on purpose.

#include "settings/ini_text.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace prismel;

namespace {

const QString kSection = QStringLiteral("Prismel");

/// The section as QSettings reads it, every value as text: a comma list joined as the program joins it.
QHash<QString, QString> ReadByQSettings(const QString& path) {
    QSettings settings(path, QSettings::IniFormat);
    // Within the group, allKeys() gives the names without the "Prismel/" in front, as the
    // program's reader gives them for a section.
    settings.beginGroup(kSection);
    QHash<QString, QString> values;
    for (const QString& key : settings.allKeys()) {
        // QSettings turns an unquoted comma value into a list: Red=1,2 comes back as "1" and "2"
        // and is joined to "1,2" again. A quoted "1,2" is a plain text already.
        const QVariant value = settings.value(key);
        values.insert(key, value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                    : value.toString());
    }
    return values;
}

// The result is returned, not checked in here, so that the caller's QVERIFY ends the test itself
// when a write fails or falls short.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The hash has no fixed order, so the lines are sorted before they are compared. Percent-encoding
// shows unprintable characters, 0x01 as %01, and also encodes "%" and "|", so a value cannot be
// mistaken for an encoded one or for the separator.
QString Described(const QHash<QString, QString>& values) {
    QStringList lines;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Both texts go in by one call of arg(), which fills the places in a single pass; in two
        // calls, a "%2" within the key would be taken for a place.
        lines << QStringLiteral("%1=%2").arg(it.key(), it.value().toUtf8().toPercentEncoding(" =,@\"'\\;#"));
    }
    lines.sort();
    return lines.join(QStringLiteral(" | "));
}

} // namespace

class tst_IniText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void readsAsQSettingsReads_data();
    void readsAsQSettingsReads();
    void writtenTextsReadBackByTheOther_data();
    void writtenTextsReadBackByTheOther();

private:
    // A new name for each use, from file-1.ini on. QSettings keeps what it has read of a path
    // within the process, so a name used again could give one row the contents of another.
    QString freshPath() { return m_dir.filePath(QStringLiteral("file-%1.ini").arg(++m_files)); }

    QTemporaryDir m_dir;
    int m_files = 0;
};

// The rows give no expected values: what QSettings makes of the same bytes is the expectation.
void tst_IniText::readsAsQSettingsReads_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("as the program saves it")
        << QByteArray("[Prismel]\nBackground=True\nBlue=255\nForeground=False\nGreen=255\nLeft=2580\nLowerCase=0\n"
                      "OnTop=0\nOtherColour=#000000\nRed=255\nTop=4035\n");
    QTest::newRow("other sections around it") << QByteArray("[Other]\nRed=9\n[Prismel]\nRed=1\n\n[Third]\nRed=3\n");
    QTest::newRow("no section of its own") << QByteArray("[Other]\nRed=9\n");
    QTest::newRow("section names are case-sensitive") << QByteArray("[prismel]\nRed=9\n[PRISMEL]\nGreen=8\n");
    QTest::newRow("blanks around keys and values") << QByteArray("[Prismel]\n  Red  =  12  \n\tGreen\t=\t3\t\n");
    QTest::newRow("quoted blanks") << QByteArray("[Prismel]\nRed=\" 12 \"\nGreen= \"x\" \n");
    QTest::newRow("an empty value") << QByteArray("[Prismel]\nRed=\nGreen=\"\"\n");
    QTest::newRow("comma lists") << QByteArray("[Prismel]\nRed=1,2\nGreen=\"1,2\"\nBlue=\"a, b\", c ,d\nOther= , \n");
    QTest::newRow("comments") << QByteArray("; first\n[Prismel]\n;Red=1\nRed=2 ; after\nGreen=\"3 ; kept\"\n");
    QTest::newRow("a hash is no comment") << QByteArray("[Prismel]\n#Red=1\nRed=#2\n");
    // The C++ text doubles each backslash, so the file holds \x41\101: hexadecimal 41 and octal
    // 101 are both 65, the letter A. The backslash after 41 is what ends the hexadecimal digits.
    QTest::newRow("escapes") << QByteArray(
        "[Prismel]\nRed=a\\tb\\nc\\rd\nGreen=\\x41\\101\\\"q\\\"\\\\\nBlue=\\a\\v\\?\\'\n");
    QTest::newRow("a line continued") << QByteArray("[Prismel]\nRed=abc\\\ndef\nGreen=1\n");
    QTest::newRow("at signs") << QByteArray("[Prismel]\nRed=@@foo\nGreen=@@@bar\nBlue=a@b\nOther=\"@@x\",@@y\n");
    // %E9 is the two-digit form for U+00E9 and %U4E2D the four-digit form for U+4E2D.
    QTest::newRow("percent-encoded keys") << QByteArray("[Prismel]\nMy%20Key=1\n%E9t%E9=2\n%U4E2D=3\na\\b=4\n");
    // %6D is the letter m, so the header names the section Prismel once it is decoded.
    QTest::newRow("percent-encoded section") << QByteArray("[Pris%6Del]\nRed=5\n");
    QTest::newRow("CRLF line ends") << QByteArray("[Prismel]\r\nRed=1\r\nGreen=\"2\"\r\n\r\n");
    QTest::newRow("a key given twice") << QByteArray("[Prismel]\nRed=1\nGreen=5\nRed=2\n");
    QTest::newRow("the section given twice") << QByteArray("[Prismel]\nRed=1\n[Other]\nX=1\n[Prismel]\nGreen=2\n");
    QTest::newRow("UTF-8 values") << QByteArray("[Prismel]\nOtherColour=\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x98\x80\n");
    // The literal is cut in two after \x01, because a hexadecimal escape in C++ takes every digit
    // that follows: in one piece, "\x01b" would be the single character 0x1B.
    QTest::newRow("control characters raw") << QByteArray("[Prismel]\nRed=a\x01"
                                                          "b\x7f\n");
    QTest::newRow("no line end at the end") << QByteArray("[Prismel]\nRed=1");
    QTest::newRow("a blank after the header") << QByteArray("[Prismel] \nRed=1\n");
}

void tst_IniText::readsAsQSettingsReads() {
    QFETCH(QByteArray, file);
    const QString path = freshPath();
    QVERIFY(WriteBytes(path, file));
    const IniText ours(file);
    // A file of this table that is reported as damaged is a failure even when its values happen to
    // agree.
    QVERIFY2(ours.problems().isEmpty(), qPrintable(ours.problems().join(QStringLiteral("; "))));
    const QHash<QString, QString> theirs = ReadByQSettings(path);
    QCOMPARE(Described(ours.values(kSection)), Described(theirs));
}

void tst_IniText::writtenTextsReadBackByTheOther_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a colour code") << "#1E90FF";
    QTest::newRow("empty") << "";
    QTest::newRow("leading blank") << " lead";
    QTest::newRow("trailing blank") << "trail ";
    QTest::newRow("a comma") << "1,2";
    QTest::newRow("a semicolon") << "a;b";
    QTest::newRow("an equals sign") << "=";
    QTest::newRow("an at sign first") << "@x";
    QTest::newRow("two at signs first") << "@@x";
    // The doubled backslashes make this a text with visible backslashes and digits, not one with
    // NUL characters: both writers have to escape the backslash and the leading "@".
    QTest::newRow("a variant's look") << "@Variant(\\0\\0\\0\\x7f)";
    QTest::newRow("backslash and quotes") << "a\\b\"c'";
    QTest::newRow("control characters") << QString::fromLatin1("\t\n\r\x01\x7f");
    QTest::newRow("a hash first") << "#x";
    QTest::newRow("non-ASCII") << QString::fromUtf8("\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x98\x80");
    // U+FFFD is what decoders put in place of bytes they cannot read; here it is the text itself
    // and must come back like any other character.
    QTest::newRow("a lone surrogate's neighbour") << QString(QChar(0xFFFD));
}

void tst_IniText::writtenTextsReadBackByTheOther() {
    QFETCH(QString, text);
    // Written by the program, read by QSettings.
    const QByteArray written = IniText(QByteArray()).withValues(kSection, {{QStringLiteral("Red"), text}});
    const QString ours = freshPath();
    QVERIFY(WriteBytes(ours, written));
    QCOMPARE(ReadByQSettings(ours).value(QStringLiteral("Red")), text);

    // Written by QSettings, read by the program.
    const QString theirs = freshPath();
    {
        QSettings settings(theirs, QSettings::IniFormat);
        settings.beginGroup(kSection);
        settings.setValue(QStringLiteral("Red"), text);
        settings.endGroup();
        // sync() writes to the disk now, so that status() on the next line can tell of a failed
        // write; the block then ends the object before the file is opened below.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    QFile in(theirs);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const IniText read(in.readAll());
    // What QSettings writes must be read without a complaint, not just with the right value.
    QVERIFY(read.problems().isEmpty());
    QCOMPARE(read.values(kSection).value(QStringLiteral("Red")), text);
}

QTEST_APPLESS_MAIN(tst_IniText)
#include "tst_ini_text.moc"
