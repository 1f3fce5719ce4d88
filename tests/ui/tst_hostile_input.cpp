// Hostile input at the window, on the offscreen platform: very long pasted texts, control characters, right-to-left
// text and emoji (some cut in half by a field's length) in every text field, and slider keys held down for
// thousands of steps. Nothing may crash, every field stays within its length and shows what the editor holds, and
// a second round of all of it takes no more memory than the first left in use.

#include "core/editor.h"
#include "core/utf16_text.h"
#include "tests/core/editor_fixture.h"
#include "ui/window/frm_rgb.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <malloc.h>

#include <cstddef>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define PRISMEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRISMEL_ASAN 1
#endif
#endif
#ifdef PRISMEL_ASAN
// The sanitizer's allocator replaces malloc, so the C library's counters see nothing; it counts for itself.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace prismel;

namespace {

constexpr int kLongPaste = 10000;
constexpr int kHeldSteps = 10000;

struct TextField {
    const char* name;
    int maxLength;
};

constexpr TextField kTextFields[] = {
    {"txtRed", 3},      {"txtGreen", 3},   {"txtBlue", 3},       {"txtRedHex", 2},
    {"txtGreenHex", 2}, {"txtBlueHex", 2}, {"txtHTMLColour", 7},
};

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units

QString Repeated(const QString& piece, int units) {
    QString text;
    while (text.size() < units) {
        text += piece;
    }
    return text.left(units);
}

/// Whether the text is well-formed UTF-16: no surrogate without its partner.
bool WellFormed(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return false;
        }
    }
    return true;
}

QString Escaped(const QString& text) {
    QString out;
    for (const QChar c : text.left(40)) {
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out + (text.size() > 40 ? QStringLiteral("...") : QString());
}

/// The bytes the heap holds in use, as the allocator counts them.
qint64 HeapInUse() {
#ifdef PRISMEL_ASAN
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
#endif
}

/// The resident set size of this process, in KiB.
qint64 ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

} // namespace

class tst_HostileInput : public QObject, private prismel::testing::WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pastedTextIsCut_data();
    void pastedTextIsCut();
    void emojiTyped_data();
    void emojiTyped();
    void heldSliderKeys_data();
    void heldSliderKeys();
    void memoryStaysFlat();

private:
    void holdKey(QWidget* widget, Qt::Key key, int steps);
    /// Every field within its length, well-formed, and showing exactly what the editor holds; the network at rest.
    void verifyWindow();
    void hostileRound();
};

void tst_HostileInput::init() {
    QVERIFY(openWindow());
}

void tst_HostileInput::cleanup() {
    closeWindow();
}

void tst_HostileInput::holdKey(QWidget* widget, Qt::Key key, int steps) {
    widget->setFocus();
    // A held key: one press, then the keyboard's repeats, then one release.
    for (int i = 0; i < steps; ++i) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
        QCoreApplication::sendEvent(widget, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void tst_HostileInput::verifyWindow() {
    QCOMPARE(m_editor->nestingDepth(), 0);
    QVERIFY(!m_editor->blnBuildingCode());
    for (const TextField& field : kTextFields) {
        const QString shown = control<QLineEdit>(field.name)->text();
        QVERIFY2(shown.size() <= field.maxLength,
                 qPrintable(QStringLiteral("%1 shows %2 units").arg(field.name).arg(shown.size())));
        QVERIFY2(WellFormed(shown),
                 qPrintable(QStringLiteral("%1 shows half a character: \"%2\"").arg(field.name, Escaped(shown))));
    }
    const auto holds = [this](const char* name, const std::string& value) {
        const QString shown = control<QLineEdit>(name)->text();
        return shown == QString::fromStdString(value) && Utf16Length(value) == static_cast<std::size_t>(shown.size());
    };
    const char* const decimals[] = {"txtRed", "txtGreen", "txtBlue"};
    const char* const hexes[] = {"txtRedHex", "txtGreenHex", "txtBlueHex"};
    const char* const sliders[] = {"SliderR", "SliderG", "SliderB"};
    for (const Channel channel : kChannels) {
        const auto i = ChannelIndex(channel);
        QVERIFY2(holds(decimals[i], m_editor->decimalText(channel)), decimals[i]);
        QVERIFY2(holds(hexes[i], m_editor->hexText(channel)), hexes[i]);
        QCOMPARE(control<QSlider>(sliders[i])->value(), m_editor->slider(channel));
    }
    QVERIFY2(holds("txtHTMLColour", m_editor->code()), "txtHTMLColour");
}

void tst_HostileInput::pastedTextIsCut_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    const QString hebrew = QString::fromUtf8("\xD7\x90\xD7\x91\xD7\x92");       // alef, bet, gimel
    const QString arabicDigits = QString::fromUtf8("\xD9\xA1\xD9\xA2\xD9\xA3"); // Arabic-Indic one, two, three
    const QString rightToLeftOverride = QString::fromUtf8("\xE2\x80\xAE");      // U+202E
    const QString controls = QStringLiteral("\x01\x02\x1b\x07\x7f\t");

    struct Row {
        const char* name;
        const char* field;
        QString pasted;
        QString shown;
    };
    const Row rows[] = {
        // 10,000 characters: the field keeps the first ones, as many as it holds.
        {"10000 digits, decimal", "txtRed", Repeated(QStringLiteral("1"), kLongPaste), QStringLiteral("111")},
        {"10000 digits, green decimal", "txtGreen", Repeated(QStringLiteral("9"), kLongPaste), QStringLiteral("999")},
        {"10000 digits, blue decimal", "txtBlue", Repeated(QStringLiteral("2"), kLongPaste), QStringLiteral("222")},
        {"10000 letters, hexadecimal", "txtRedHex", Repeated(QStringLiteral("f"), kLongPaste), QStringLiteral("ff")},
        {"10000 letters, green hexadecimal", "txtGreenHex", Repeated(QStringLiteral("A"), kLongPaste),
         QStringLiteral("AA")},
        // A pair that is no hexadecimal number reads as 0, and the slider's handler writes 0 back.
        {"10000 letters, blue hexadecimal", "txtBlueHex", Repeated(QStringLiteral("z"), kLongPaste),
         QStringLiteral("0")},
        {"10000 characters, code", "txtHTMLColour",
         QStringLiteral("#") + Repeated(QStringLiteral("ab"), kLongPaste - 1), QStringLiteral("#ABABAB")},
        // Control characters are kept as characters; they make no number, so the fields that convert refuse them.
        {"control characters, decimal", "txtRed", controls, controls.left(3)},
        {"control characters, hexadecimal", "txtRedHex", controls, QStringLiteral("0")},
        {"control characters, code", "txtHTMLColour", controls, controls.left(7)},
        // Right-to-left text.
        {"Hebrew, decimal", "txtGreen", Repeated(hebrew, kLongPaste), hebrew},
        {"Arabic-Indic digits, decimal", "txtBlue", arabicDigits, arabicDigits},
        {"override then digits, hexadecimal", "txtBlueHex", rightToLeftOverride + QStringLiteral("1"),
         QStringLiteral("0")},
        {"override then digits, code", "txtHTMLColour", rightToLeftOverride + QStringLiteral("#102030"),
         rightToLeftOverride + QStringLiteral("#10203")},
        // A code whose pairs are no numbers makes every channel 0.
        {"Hebrew, code", "txtHTMLColour", QStringLiteral("#") + Repeated(hebrew, kLongPaste),
         QStringLiteral("#000000")},
        // Emoji, two units each: whole ones are kept, and one cut in half by the length is left out.
        {"10000 emoji, decimal", "txtRed", Repeated(kEmoji, kLongPaste), kEmoji},
        {"10000 emoji, hexadecimal", "txtGreenHex", Repeated(kEmoji, kLongPaste), QStringLiteral("0")},
        {"10000 emoji, code", "txtHTMLColour", Repeated(kEmoji, kLongPaste), Repeated(kEmoji, 6)},
        {"emoji cut in half, decimal", "txtRed", QStringLiteral("12") + kEmoji, QStringLiteral("12")},
        // Here the network rewrites the field anyway: "A" is 10, written back as A; "#12345" splits into 12, 34
        // and 5, rebuilt as #123405.
        {"emoji cut in half, hexadecimal", "txtRedHex", QStringLiteral("A") + kEmoji, QStringLiteral("A")},
        {"emoji cut in half, code", "txtHTMLColour", QStringLiteral("#12345") + kEmoji, QStringLiteral("#123450")},
    };
    for (const Row& row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.field) << row.pasted << row.shown;
    }
}

void tst_HostileInput::pastedTextIsCut() {
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    pasteOver(qPrintable(field), pasted);
    verifyWindow();
    // The text box cuts a paste at its length, even between the two halves of an emoji; the half is taken out again.
    QCOMPARE(Escaped(control<QLineEdit>(qPrintable(field))->text()), Escaped(shown));
    if (field.endsWith(QLatin1String("Hex"))) {
        // A hexadecimal edit from a consistent state leaves every field consistent again.
        const ::testing::AssertionResult endState = prismel::testing::EndStateHolds(*m_editor);
        QVERIFY2(endState, endState.message());
    }
}

void tst_HostileInput::emojiTyped_data() {
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("after");
    // The emoji goes in whole or not at all: a full box refuses it wherever the cursor stands, one free unit is not
    // room enough, and a paste that finds room for one unit only leaves nothing of it behind.
    const struct {
        const char* name;
        bool pasted;
        const char* field;
        const char* before;
        int cursor;
        int selected;
        QString after;
    } rows[] = {
        {"full decimal, at the start", false, "txtGreen", "255", 0, 0, "255"},
        {"full decimal, before the last", false, "txtGreen", "255", 2, 0, "255"},
        {"full decimal, over one selected", false, "txtGreen", "255", 0, 1, "255"},
        {"full decimal, over two selected", false, "txtGreen", "255", 0, 2, kEmoji + "5"},
        {"decimal, one unit free, at the end", false, "txtGreen", "12", 2, 0, "12"},
        {"decimal, one unit free, in the middle", false, "txtGreen", "12", 1, 0, "12"},
        {"full code, after the #", false, "txtHTMLColour", "#FFFFFF", 1, 0, "#FFFFFF"},
        {"hexadecimal, one unit free, pasted", true, "txtRedHex", "A", 0, 0, "A"},
        {"decimal, one unit free, pasted in the middle", true, "txtGreen", "12", 1, 0, "12"},
        {"decimal, two units free, pasted in the middle", true, "txtGreen", "1", 0, 0, kEmoji + "1"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row.name) << row.pasted << QString::fromLatin1(row.field) << QString::fromLatin1(row.before)
                                << row.cursor << row.selected << row.after;
    }
}

void tst_HostileInput::emojiTyped() {
    QFETCH(bool, pasted);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(int, selected);
    QFETCH(QString, after);
    auto* edit = control<QLineEdit>(qPrintable(field));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, before);
    QCOMPARE(edit->text(), before);
    edit->setSelection(cursor, selected);
    if (pasted) {
        QGuiApplication::clipboard()->setText(kEmoji);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        // One key that gives both halves, as an emoji keyboard or an input method delivers it.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, kEmoji, Qt::NoModifier);
    }
    verifyWindow();
    QCOMPARE(Escaped(edit->text()), Escaped(after));
}

void tst_HostileInput::heldSliderKeys_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    // From the start state, 255 everywhere.
    QTest::newRow("red, Left held") << "SliderR" << int(Qt::Key_Left) << 0;
    QTest::newRow("green, Page Down held") << "SliderG" << int(Qt::Key_PageDown) << 0;
    QTest::newRow("blue, Down held") << "SliderB" << int(Qt::Key_Down) << 0;
    QTest::newRow("red, Right held") << "SliderR" << int(Qt::Key_Right) << 255;
    QTest::newRow("green, Page Up held") << "SliderG" << int(Qt::Key_PageUp) << 255;
}

void tst_HostileInput::heldSliderKeys() {
    QFETCH(QString, slider);
    QFETCH(int, key);
    QFETCH(int, value);
    auto* control = this->control<QSlider>(qPrintable(slider));
    holdKey(control, Qt::Key_Left, 37); // somewhere in the middle first: 255 - 37 = 218
    QCOMPARE(control->value(), 218);
    holdKey(control, static_cast<Qt::Key>(key), kHeldSteps);
    QCOMPARE(control->value(), value);
    verifyWindow();
    const ::testing::AssertionResult endState = prismel::testing::EndStateHolds(*m_editor);
    QVERIFY2(endState, endState.message());
}

void tst_HostileInput::hostileRound() {
    const QString pieces[] = {
        Repeated(QStringLiteral("7"), kLongPaste),
        Repeated(QStringLiteral("#0a"), kLongPaste),
        Repeated(QStringLiteral("\x01\x1b\x7f"), kLongPaste),
        Repeated(QString::fromUtf8("\xD7\x90\xE2\x80\xAE"), kLongPaste),
        Repeated(kEmoji, kLongPaste),
        QStringLiteral("1") + kEmoji,
    };
    for (const TextField& field : kTextFields) {
        for (const QString& piece : pieces) {
            pasteOver(field.name, piece);
        }
    }
    for (const char* name : {"SliderR", "SliderG", "SliderB"}) {
        holdKey(control<QSlider>(name), Qt::Key_Left, kHeldSteps);
        holdKey(control<QSlider>(name), Qt::Key_Right, kHeldSteps);
    }
}

// The first round fills what the toolkit caches (glyphs, text layouts); the second may add nothing that stays.
void tst_HostileInput::memoryStaysFlat() {
    hostileRound();
    verifyWindow();
    const qint64 heapBefore = HeapInUse();
    const qint64 residentBefore = ResidentKiB();
    hostileRound();
    verifyWindow();
    const qint64 heapAfter = HeapInUse();
    const qint64 residentAfter = ResidentKiB();
    qInfo("heap in use after the first round %lld bytes, after the second %lld bytes (%+lld); resident %lld KiB, "
          "then %lld KiB (%+lld)",
          heapBefore, heapAfter, heapAfter - heapBefore, residentBefore, residentAfter, residentAfter - residentBefore);
    // A round pastes some 350,000 characters and sends 60,000 key presses; a leak of a few bytes each would show.
    constexpr qint64 kAllowedGrowth = 64 * 1024;
    QVERIFY2(heapAfter - heapBefore < kAllowedGrowth,
             qPrintable(QStringLiteral("the heap grew by %1 bytes in the second round").arg(heapAfter - heapBefore)));
}

QTEST_MAIN(tst_HostileInput)
#include "tst_hostile_input.moc"
