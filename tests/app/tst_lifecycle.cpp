// Start-up from stored settings and shut-down back into them, on the offscreen platform.

#include "core/editor.h"
#include "app/lifecycle.h"
#include "settings/settings_store.h"
#include "ui/window/frm_rgb.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace prismel;

namespace {

// Red sits in the low byte, then green, then blue: 0x800000 gives "0,0,128". A colour that is not
// set reads "default", which keeps it distinct from black, "0,0,0".
QString Colour(std::optional<PackedColour> colour) {
    if (!colour) {
        return QStringLiteral("default");
    }
    return QStringLiteral("%1,%2,%3").arg(*colour & 0xFF).arg((*colour >> 8) & 0xFF).arg((*colour >> 16) & 0xFF);
}

/// The state start-up leaves, as one readable line.
QString Describe(const frmRGB& window, const Editor& e) {
    const auto s = [](const std::string& text) { return QString::fromStdString(text); };
    const std::optional<Target> target = e.target();
    // Chained arg() calls fill the lowest marker still open, so their order must follow the
    // numbering: the three sliders take %1 to %3, the nine strings of the single long call %4 to
    // %12, and the rest %13 to %16.
    return QStringLiteral("sliders %1 %2 %3 | dec %4 %5 %6 | hex %7 %8 %9 | code %10 | %11 | text %12 back %13 | "
                          "other %14 | lower %15 top %16")
        .arg(e.slider(Channel::Red))
        .arg(e.slider(Channel::Green))
        .arg(e.slider(Channel::Blue))
        .arg(s(e.decimalText(Channel::Red)), s(e.decimalText(Channel::Green)), s(e.decimalText(Channel::Blue)),
             s(e.hexText(Channel::Red)), s(e.hexText(Channel::Green)), s(e.hexText(Channel::Blue)), s(e.code()),
             !target                         ? QStringLiteral("none")
             : *target == Target::Foreground ? QStringLiteral("fore")
                                             : QStringLiteral("back"),
             Colour(e.sampleTextColour()))
        .arg(Colour(e.sampleBackColour()), s(e.strOtherColour()))
        .arg(e.lowerCase())
        .arg(window.onTopValue());
}

} // namespace

// Each test runs init(), optionally writeSettings(), then runStartUp(), and may end with ShutDown
// and savedKeys(). The store and the placement exist only after runStartUp(), so nothing may shut
// down before it.
class tst_Lifecycle : public QObject {
    Q_OBJECT

private slots:
    void init();
    void startUp_data();
    void startUp();
    void positionNothingStored();
    void positionRestoredExactly();
    void positionOffEveryScreenIsBroughtBack();
    void shutDownAfterNothingStored();
    void fieldTextsRoundTrip_data();
    void fieldTextsRoundTrip();
    void failedShutDownNamesTheFile();

private:
    void writeSettings(const QByteArray& contents);
    QString runStartUp(QString* warnings = nullptr);
    QMap<QString, QString> savedKeys();

    // Members are destroyed in reverse order, which takes the window before the editor it refers
    // to and the store before the directory that holds its file.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<frmRGB> m_window;
    // What StartUp returned, kept because ShutDown takes it back; empty from init() until
    // runStartUp().
    std::optional<WindowPlacement> m_placement;
};

// Qt Test calls this before every test function and every data row, so each one starts with a new
// editor and window and an empty directory.
void tst_Lifecycle::init() {
    // The window goes before the editor it observes.
    m_placement.reset();
    m_window.reset();
    m_editor.reset();
    // The new directory is made before the old one is released, and releasing a QTemporaryDir
    // deletes it with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("Quenwick.ini"));
    m_editor = std::make_unique<Editor>();
    m_window = std::make_unique<frmRGB>(*m_editor);
}

// Must come before runStartUp(), which opens the file. The section heading is added here, so rows
// hold keys only. Opening for writing truncates, and the QFile closes on return, so the text is on
// disk by then. A failed QVERIFY leaves only this helper, not the test that called it.
void tst_Lifecycle::writeSettings(const QByteArray& contents) {
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Prismel]\n" + contents);
}

// Runs start-up against the file at m_path, which need not exist, and returns the resulting state
// as text. The warnings are copied out only if the caller asks for them.
QString tst_Lifecycle::runStartUp(QString* warnings) {
    m_store = std::make_unique<SettingsStore>(SettingsStore::AtPath(m_path, QStringLiteral("Prismel")));
    QString text;
    QTextStream stream(&text);
    m_placement = StartUp(*m_store, *m_window, stream);
    if (warnings != nullptr) {
        *warnings = text;
    }
    return Describe(*m_window, *m_editor);
}

QMap<QString, QString> tst_Lifecycle::savedKeys() {
    // Read as another program would, from a copy this process has never opened.
    const QString copy = m_dir->filePath(QStringLiteral("read-back.ini"));
    // QFile::copy refuses to overwrite, so a copy from an earlier call has to go first.
    QFile::remove(copy);
    QFile::copy(m_path, copy);
    const SettingsStore store = SettingsStore::AtPath(copy, QStringLiteral("Prismel"));
    QMap<QString, QString> keys;
    // Only keys that are present enter the map, so a key that was not saved shows up as a missing
    // entry and not as an empty value. A key outside this list would go unnoticed.
    for (const char* key :
         {"Top", "Left", "OnTop", "LowerCase", "Foreground", "Background", "Red", "Green", "Blue", "OtherColour"}) {
        if (store.contains(QString::fromLatin1(key))) {
            keys.insert(QString::fromLatin1(key), store.read(QString::fromLatin1(key), {}));
        }
    }
    return keys;
}

void tst_Lifecycle::startUp_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("warning"); // the key a warning must name, or empty for none

    // The state without any stored value, and the base for the rows below: background as the
    // target, all channels 255, black as the other colour.
    const QString white = QStringLiteral("sliders 255 255 255 | dec 255 255 255 | hex FF FF FF | code #FFFFFF | back | "
                                         "text 0,0,0 back 255,255,255 | other #000000 | lower 0 top 0");
    QTest::newRow("nothing stored") << QByteArray() << white << "";
    // With the foreground as target the channels colour the text and the other colour becomes the
    // background. 128 is hex 80; the zero channels show a single 0 in their fields, while the code
    // pads them to two digits.
    QTest::newRow("foreground navy on yellow")
        << QByteArray("Foreground=True\nBackground=False\nRed=0\nGreen=0\nBlue=128\nOtherColour=#FFFF00\n")
        << "sliders 0 0 128 | dec 0 0 128 | hex 0 0 80 | code #000080 | fore | text 0,0,128 back 255,255,0 | "
           "other #FFFF00 | lower 0 top 0"
        << "";
    // Only the code follows the setting; the hex fields stay in upper case.
    QTest::newRow("lower case")
        << QByteArray("LowerCase=1\nRed=171\nGreen=205\nBlue=239\n")
        << "sliders 171 205 239 | dec 171 205 239 | hex AB CD EF | code #abcdef | back | text 0,0,0 back 171,205,239 "
           "| other #000000 | lower 1 top 0"
        << "";
    // 300 is past 255, so red falls to 0 and not to its default of 255. No warning is expected,
    // unlike for the unconvertible values further down.
    QTest::newRow("refused red") << QByteArray("Red=300\n")
                                 << "sliders 0 255 255 | dec 0 255 255 | hex 00 FF FF | code #00FFFF | back | text "
                                    "0,0,0 back 0,255,255 | other #000000 | lower 0 top 0"
                                 << "";
    // A channel goes into its field as typed there, silently: cut to the field's three characters, then read as a
    // number or refused like any typed text.
    QTest::newRow("letters in red") << QByteArray("Red=abc\n")
                                    << "sliders 0 255 255 | dec 0 255 255 | hex 00 FF FF | code #00FFFF | back | text "
                                       "0,0,0 back 0,255,255 | other #000000 | lower 0 top 0"
                                    << "";
    // "1000" loses its last character and is then the valid number 100, hex 64.
    QTest::newRow("red cut to three characters")
        << QByteArray("Red=1000\n")
        << "sliders 100 255 255 | dec 100 255 255 | hex 64 FF FF | code #64FFFF | back | text 0,0,0 back 100,255,255 "
           "| other #000000 | lower 0 top 0"
        << "";
    // 2.5 goes to the even neighbour 2, where rounding halves up would give 3. The hex field shows
    // "2" and the code pads it to "02".
    QTest::newRow("red half to even") << QByteArray("Red=2.5\n")
                                      << "sliders 2 255 255 | dec 2 255 255 | hex 2 FF FF | code #02FFFF | back | "
                                         "text 0,0,0 back 2,255,255 | other #000000 | lower 0 top 0"
                                      << "";
    // Contradictory targets, both set or both clear, end at the background, the same as with
    // nothing stored.
    QTest::newRow("both targets True") << QByteArray("Foreground=True\nBackground=True\n") << white << "";
    QTest::newRow("both targets False") << QByteArray("Foreground=False\nBackground=False\n") << white << "";
    // The sample text reads "default" here and not 255,255,255, although the other colour itself
    // is kept as #FFFFFF.
    QTest::newRow("other colour white")
        << QByteArray("OtherColour=#FFFFFF\n")
        << "sliders 255 255 255 | dec 255 255 255 | hex FF FF FF | code #FFFFFF | back | text default back "
           "255,255,255 | other #FFFFFF | lower 0 top 0"
        << "";
    // The text is kept in upper case, yet without the hash it yields no colour, so the sample text
    // falls back to its default without a warning.
    QTest::newRow("other colour without hash")
        << QByteArray("OtherColour=abc\n")
        << "sliders 255 255 255 | dec 255 255 255 | hex FF FF FF | code #FFFFFF | back | text default back "
           "255,255,255 | other ABC | lower 0 top 0"
        << "";
    // With no channel accepted there is no code and no background colour, which differs from
    // black: the code is empty and the sample reads "default". The other colour is unaffected.
    QTest::newRow("every channel refused")
        << QByteArray("Red=x\nGreen=y\nBlue=z\n")
        << "sliders 0 0 0 | dec 0 0 0 | hex 0 0 0 | code  | back | text 0,0,0 back default | other #000000 | lower 0 "
           "top 0"
        << "";
    // The check boxes have a third state, 2, which must survive as 2. For the code it counts as
    // lower case, just as 1 does.
    QTest::newRow("grey check boxes")
        << QByteArray("OnTop=2\nLowerCase=2\n")
        << "sliders 255 255 255 | dec 255 255 255 | hex FF FF FF | code #ffffff | back | text 0,0,0 back "
           "255,255,255 | other #000000 | lower 2 top 2"
        << "";
    // replace() edits in place, so it works on a copy and leaves the shared base text alone.
    QTest::newRow("keep on top") << QByteArray("OnTop=1\n") << QString(white).replace("top 0", "top 1") << "";
    // Read whole, and then refused like any text that is no number under the locale's separator.
    QTest::newRow("quoted comma in a channel")
        << QByteArray("Red=\"1,2\"\n")
        << "sliders 0 255 255 | dec 0 255 255 | hex 00 FF FF | code #00FFFF | back | text 0,0,0 back 0,255,255 | "
           "other #000000 | lower 0 top 0"
        << "";

    // Values that do not convert take their defaults, with a warning.
    QTest::newRow("OnTop not a number") << QByteArray("OnTop=yes\n") << white << "OnTop";
    // The accepted states are 0, 1 and 2. A value outside them is not clamped to the nearest: 3,
    // -1 and 70000 all give 0 and a warning.
    QTest::newRow("OnTop out of range") << QByteArray("OnTop=3\n") << white << "OnTop";
    // "True" is accepted for Foreground and Background but is no number, so it does not convert
    // for a check box.
    QTest::newRow("OnTop True") << QByteArray("OnTop=True\n") << white << "OnTop";
    QTest::newRow("LowerCase negative") << QByteArray("LowerCase=-1\n") << white << "LowerCase";
    QTest::newRow("LowerCase past 16 bits") << QByteArray("LowerCase=70000\n") << white << "LowerCase";
    QTest::newRow("Foreground not a truth value") << QByteArray("Foreground=maybe\n") << white << "Foreground";
    // A key that is present but empty is warned about, whereas an absent key takes its default
    // silently.
    QTest::newRow("Background empty") << QByteArray("Background=\n") << white << "Background";
    QTest::newRow("Top not a number") << QByteArray("Top=high\n") << white << "Top";
    QTest::newRow("Left not a number") << QByteArray("Left=\n") << white << "Left";
    // -1 stands for true and 0 for false, so the state equals that of the navy row above.
    QTest::newRow("numbers as truth values")
        << QByteArray("Foreground=-1\nBackground=0\nRed=0\nGreen=0\nBlue=128\nOtherColour=#FFFF00\n")
        << "sliders 0 0 128 | dec 0 0 128 | hex 0 0 80 | code #000080 | fore | text 0,0,128 back 255,255,0 | "
           "other #FFFF00 | lower 0 top 0"
        << "";
    // 0.6 rounds to 1. Only the code changes case: the hex fields carry no hash, so the
    // replacement does not touch them.
    QTest::newRow("check value with a fraction")
        << QByteArray("LowerCase=0.6\n") << QString(white).replace("#FFFFFF", "#ffffff").replace("lower 0", "lower 1")
        << "";
}

void tst_Lifecycle::startUp() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, state);
    QFETCH(QString, warning);
    writeSettings(stored);
    QString warnings;
    // This call also fills warnings, so it has to come before the checks below.
    QCOMPARE(runStartUp(&warnings), state);
    if (warning.isEmpty()) {
        QCOMPARE(warnings, QString());
    } else {
        // One line break means exactly one warning, which must quote the key and give the path of
        // the settings file.
        QCOMPARE(warnings.count(QLatin1Char('\n')), 1);
        QVERIFY2(warnings.contains(QStringLiteral("\"%1\"").arg(warning)), qPrintable(warnings));
        QVERIFY2(warnings.contains(m_path), qPrintable(warnings));
    }
}

void tst_Lifecycle::positionNothingStored() {
    runStartUp();
    // No window manager offscreen: the frame is the client area until shown, centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is 385 by 214 pixels. Adding 1 before halving rounds an odd difference up: on a
    // screen 800 wide, 415 / 2 = 207.5 becomes 208. The screen's own offset is left out, so the
    // formula holds for a primary screen at the origin.
    QCOMPARE(m_window->pos(), QPoint((screen.width() - 385 + 1) / 2, (screen.height() - 214 + 1) / 2));
}

void tst_Lifecycle::positionRestoredExactly() {
    // Positions are stored in twips, 15 to a pixel: Top 1500 / 15 = 100 and Left 3000 / 15 = 200.
    // The comma and zero after Left do not change its value.
    writeSettings("Top=1500\nLeft=3000,0\n");
    runStartUp();
    QCOMPARE(m_window->pos(), QPoint(200, 100));
}

void tst_Lifecycle::positionOffEveryScreenIsBroughtBack() {
    // In pixels this is 2000 above and 60000 to the right of the origin, beyond the screen both
    // ways.
    writeSettings("Top=-30000\nLeft=900000\n");
    runStartUp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside the area, hence the + 1. For an area 800 wide
    // starting at 0 the left edge is 799 + 1 - 385 = 415, which puts the whole frame inside.
    QCOMPARE(m_window->pos(), QPoint(area.right() + 1 - 385, area.top()));
}

void tst_Lifecycle::shutDownAfterNothingStored() {
    runStartUp();
    // Moving the window away from its start position shows that the saved place is the current one
    // and not the one start-up chose.
    m_window->move(300, 200);
    QString error;
    QVERIFY2(ShutDown(*m_store, *m_window, *m_placement, &error), qPrintable(error));
    const QPoint frame = m_window->frameGeometry().topLeft();
    // The comparison is of whole maps, so all ten keys must be there. Targets are written as
    // words, check boxes as numbers and the position in twips: a frame at y = 200 saves Top as
    // 3000.
    const QMap<QString, QString> expected = {
        {"Red", "255"},
        {"Green", "255"},
        {"Blue", "255"},
        {"Foreground", "False"},
        {"Background", "True"},
        {"OtherColour", "#000000"},
        {"OnTop", "0"},
        {"LowerCase", "0"},
        {"Top", QString::number(frame.y() * 15)},
        {"Left", QString::number(frame.x() * 15)},
    };
    QCOMPARE(savedKeys(), expected);
}

// Each row holds text that the INI format or QSettings would otherwise treat specially, so it
// survives only if it is escaped on writing and unescaped on reading.
void tst_Lifecycle::fieldTextsRoundTrip_data() {
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("other");
    QTest::newRow("refused decimal") << "300"
                                     << "#000000";
    // Unquoted, a comma splits a value into a list and a semicolon starts a comment.
    QTest::newRow("comma") << "1,2"
                           << "a,b;c";
    // QSettings marks values that are not strings with a leading @, so a plain text that looks
    // like one must not come back as a rectangle.
    QTest::newRow("at sign") << "@x"
                             << "@Rect(1 2 3 4)";
    // Blanks at the ends of an unquoted value are dropped on reading.
    QTest::newRow("blanks") << " 5 "
                            << " #1 ";
    QTest::newRow("quotes and backslash") << "\"\\"
                                          << "\"#\\\"";
    QTest::newRow("non-ASCII") << QString::fromUtf8("\xc3\xa9\xd7\x90") << QString::fromUtf8("#\xf0\x9f\x98\x80");
    QTest::newRow("empty") << ""
                           << "";
}

// Whatever the fields hold is saved and read back exactly.
void tst_Lifecycle::fieldTextsRoundTrip() {
    QFETCH(QString, red);
    QFETCH(QString, other);
    runStartUp();
    m_editor->writeDecimalText(Channel::Red, red.toStdString());
    m_editor->setOtherColour(other.toStdString());
    // Taken from the editor after the write, so the file is compared with what the field holds and
    // not with what was passed in. The other colour is held to the exact input.
    const std::string redShown = m_editor->decimalText(Channel::Red);
    QString error;
    QVERIFY2(ShutDown(*m_store, *m_window, *m_placement, &error), qPrintable(error));
    const QMap<QString, QString> saved = savedKeys();
    QCOMPARE(saved.value("Red"), QString::fromStdString(redShown));
    QCOMPARE(saved.value("OtherColour"), other);
}

void tst_Lifecycle::failedShutDownNamesTheFile() {
    // A directory in the place of the settings file makes saving fail whatever the user's
    // permissions are. Start-up must still get through with it there.
    QVERIFY(QDir().mkpath(m_path));
    runStartUp();
    QString error;
    QVERIFY(!ShutDown(*m_store, *m_window, *m_placement, &error));
    QVERIFY2(error.contains(m_path), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("folder")), qPrintable(error));
}

// Creates the application object that the window and primaryScreen() need.
QTEST_MAIN(tst_Lifecycle)
#include "tst_lifecycle.moc"
