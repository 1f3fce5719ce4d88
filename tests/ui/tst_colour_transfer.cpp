// Colours in and out of the window: Paste Colour by its shortcut and by both menus, drops of text and of
// application/x-color, the sample's menu (Copy Contrast, swap, preview, its access keys), the data a drag of the
// sample carries, and the Recent Colours submenu of both menus.

#include "core/colour_science.h"
#include "core/editor.h"
#include "core/recent_colours.h"
#include "tests/core/editor_fixture.h"
#include "tests/core/memory_recent_colours_file.h"
#include "ui/transfer/colour_transfer.h"
#include "ui/window/frm_rgb.h"
#include "ui/window/sample_view.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

using prismel::Editor;
using prismel::Field;

// Drives a real window with key presses, right-clicks and drag events, then checks the editor
// behind it, the controls, the clipboard and the recent colours file. init opens a window before
// each test row and cleanup closes it, so each starts with #FFFFFF in the code field, #000000 set
// aside and the background selected. Colours enter by paste, drop, menu choice or a direct call on
// the editor, and the results are read from both the editor and the widgets. The menu tests go
// through withContextMenu, which runs their checks while the menu is open.
class tst_ColourTransfer : public QObject, private prismel::testing::WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pasteColourByShortcut_data();
    void pasteColourByShortcut();
    void pasteColourIsTheCodeTypedOver();
    void noColourInTheClipboard_data();
    void noColourInTheClipboard();
    void hugeClipboardIsReadFromItsStart();
    void pasteColourInTheCodeFieldsMenu();
    void sampleMenuEntries();
    void pasteColourInTheSampleMenu();
    void copyContrast();
    void swapByShortcutAndMenu();
    void previewPaintsOnlyTheSample();
    void dropsOfTextAndColours_data();
    void dropsOfTextAndColours();
    void dropWithoutAColourIsRefused();
    void dragCarriesTheTargetsColour();
    void draggedColourIsTheSelectedTargets_data();
    void draggedColourIsTheSelectedTargets();
    void recentColoursInBothMenus_data();
    void recentColoursInBothMenus();
    void everyColourThatComesInIsRecent();
    void accessKeysClashWithNothing_data();
    void accessKeysClashWithNothing();

private:
    QLineEdit* code() const { return control<QLineEdit>("txtHTMLColour"); }
    QLabel* sample() const { return control<QLabel>("lblMain"); }
    // The key goes to the window handle and not to a widget, so it passes through Qt's shortcut
    // handling and then to whichever control has the focus, as a real key press does.
    void keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
    }
    /// Right-clicks the widget as the window system delivers it and runs the check on the menu that opens; the menu
    /// is closed afterwards unless the check triggered an entry.
    bool withContextMenu(QWidget* widget, const std::function<void(QMenu*)>& check);
    // Looks only at the menu's own actions, not into submenus, and gives null when none has that
    // object name.
    static QAction* entry(QMenu* menu, const char* objectName);
    QString sampleTip() const;
    /// Every field of the editor, as text.
    static QStringList fields(const Editor& editor);
};

void tst_ColourTransfer::init() {
    // When this check fails, Qt Test skips the test itself, so no test runs without a window.
    QVERIFY(openWindow());
}

void tst_ColourTransfer::cleanup() {
    closeWindow();
}

bool tst_ColourTransfer::withContextMenu(QWidget* widget, const std::function<void(QMenu*)>& check) {
    bool ran = false;
    // The timer has to be set before the click. The click does not return while the menu runs its
    // own event loop, and that loop is what fires the timer. If no menu opens, ran stays false and
    // the caller's QVERIFY fails.
    QTimer::singleShot(50, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu != nullptr) {
            // A failing QVERIFY inside the check returns from the check alone. Qt Test still
            // records the failure, and the lines below still close the menu.
            check(menu);
            ran = true;
            // A check that triggers an entry has closed the menu already. One that only looks
            // leaves it open, and the click cannot return until it closes.
            if (menu->isVisible()) {
                menu->close();
            }
        }
    });
    // The event is delivered to the window, so the widget's point (10, 5) has to be mapped into
    // window coordinates; the window then finds the child beneath it.
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, widget->mapTo(m_window.get(), QPoint(10, 5)));
    return ran;
}

QAction* tst_ColourTransfer::entry(QMenu* menu, const char* objectName) {
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(objectName)) {
            return action;
        }
    }
    return nullptr;
}

QString tst_ColourTransfer::sampleTip() const {
    // Sending the help event directly avoids waiting for the hover delay. The text is then read
    // from QToolTip, which holds one tip for the whole application.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), sample()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(sample(), &help);
    return QToolTip::text();
}

QStringList tst_ColourTransfer::fields(const Editor& editor) {
    QStringList values;
    // Walks the enum by number, so the values must run from 0 without a gap. A value numbered
    // after lblMainBackColour would be left out of the comparisons.
    for (int field = 0; field <= static_cast<int>(Field::lblMainBackColour); ++field) {
        values << QString::fromStdString(prismel::testing::FieldValue(editor, static_cast<Field>(field)));
    }
    // The colour set aside is added last, so a test comparing two lists also notices a change to
    // the target that is not selected.
    values << QString::fromStdString(editor.strOtherColour());
    return values;
}

void tst_ColourTransfer::pasteColourByShortcut_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short hex") << "#abc" << false << "#AABBCC";
    QTest::newRow("short hex, lower case") << "#ABC" << true << "#aabbcc";
    // The last pair, 80, is the alpha; it is dropped and not blended into the colour.
    QTest::newRow("hex with alpha") << "#1E90FF80" << false << "#1E90FF";
    QTest::newRow("bare hex") << "1e90ff" << false << "#1E90FF";
    QTest::newRow("hex literal") << "0x1E90FF" << true << "#1e90ff";
    QTest::newRow("rgb commas") << "rgb(30, 144, 255)" << false << "#1E90FF";
    QTest::newRow("rgb spaces with alpha") << "rgb(30 144 255 / 50%)" << false << "#1E90FF";
    // Channels are clamped and then rounded: 300 becomes 255 (FF), -5 becomes 0, and 127.5 rounds
    // up to 128 (80).
    QTest::newRow("rgb rounding") << "rgb(300, -5, 127.5)" << false << "#FF0080";
    // Hue 210 is halfway between cyan at 180 and blue at 240, so green is 127.5, rounded to 128
    // (80), beside full blue.
    QTest::newRow("hsl") << "hsl(210, 100%, 50%)" << false << "#0080FF";
    QTest::newRow("hsl turn") << "hsla(0.5turn 100% 50% / .5)" << false << "#00FFFF";
    // -90 wraps to 270, halfway between blue at 240 and magenta at 300: red is 127.5, rounded to
    // 128 (80).
    QTest::newRow("hsl negative hue, a quarter turn short of a whole") << "hsl(-90deg 100% 50%)" << false << "#8000FF";
    QTest::newRow("name") << "Tomato" << false << "#FF6347";
    QTest::newRow("declaration") << "  color: #1e90ff;\n" << false << "#1E90FF";
    // The property name contains the word "red", but the value after the colon is what counts;
    // taking the name would give #FF0000.
    QTest::newRow("oklch declaration") << "--color-red-500: oklch(63.7% 0.237 25.331);" << false << "#FB2C36";
    // This red lies outside sRGB. Clipping each channel would give #FF0000, whereas mapping into
    // the gamut gives the slightly lighter #FF0B0C.
    QTest::newRow("display-p3, gamut-mapped") << "color(display-p3 1 0 0)" << false << "#FF0B0C";
    // The missing share of blue is the rest of the 50%, so red and blue are each 127.5, rounded to
    // 128 (80).
    QTest::newRow("color-mix") << "color-mix(in srgb, red 50%, blue)" << false << "#800080";
    // Red and green are carried over as 1E and 90; blue is 255 / 2 = 127.5, rounded to 128 (80).
    QTest::newRow("relative colour") << "rgb(from #1e90ff r g calc(b / 2))" << false << "#1E9080";
}

// Ctrl+Shift+V from any control: only the selected target changes, the other colour stays set aside.
void tst_ColourTransfer::pasteColourByShortcut() {
    QFETCH(QString, clipboard);
    QFETCH(bool, lowerCase);
    QFETCH(QString, expected);
    // Set before the paste because the pasted code is written in the selected letter case,
    // whatever the case on the clipboard.
    m_editor->writeLowerCase(lowerCase ? 1 : 0);
    control<QWidget>("SliderG")->setFocus();
    QGuiApplication::clipboard()->setText(clipboard);
    const auto textColour = m_editor->sampleTextColour();
    keyToWindow(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(code()->text(), expected);
    QCOMPARE(QString::fromStdString(m_editor->code()), expected);
    QCOMPARE(m_editor->sampleTextColour(), textColour);
    QCOMPARE(QString::fromStdString(m_editor->strOtherColour()), QStringLiteral("#000000"));
    QVERIFY(prismel::testing::EndStateHolds(*m_editor));
}

// The same fields as a person typing the code over the whole field would leave.
void tst_ColourTransfer::pasteColourIsTheCodeTypedOver() {
    QTest::mouseClick(control<QRadioButton>("optForeground"), Qt::LeftButton);
    // At 25% lightness and full saturation green is half of 255, so 127.5 rounds to 128: the
    // #008000 typed below.
    QGuiApplication::clipboard()->setText(QStringLiteral("hsl(120deg 100% 25%)"));
    keyToWindow(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);

    // A second editor without a window takes the typing route from the same start state and
    // target. Comparing whole field lists shows that a paste leaves no trace that typing would
    // not.
    Editor typed;
    prismel::testing::ReachStartState(typed);
    typed.selectTarget(prismel::Target::Foreground);
    typed.writeCode("#008000");
    QCOMPARE(fields(*m_editor), fields(typed));
}

void tst_ColourTransfer::noColourInTheClipboard_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("tip");
    const QString none = QStringLiteral("No colour in the clipboard");
    QTest::newRow("words") << "hello world" << none;
    QTest::newRow("empty") << "" << none;
    // The function is never closed, so it does not count as a colour, although two of its channels
    // are readable.
    QTest::newRow("broken function") << "rgb(30, 144" << none;
    // "tan" is a CSS colour name, but after a dot it is a class name and must not be picked up.
    QTest::newRow("class name") << ".tan { margin: 0 }" << none;
    QTest::newRow("colour word inside an unknown function") << "shade(red, 10%)" << none;
    // A colour written in a way that only the page it came from can work out is named.
    QTest::newRow("custom property") << "color: var(--brand);"
                                     << "var(--brand) cannot be read here";
    // The variable sits inside a function that can otherwise be read, and the tip names the
    // variable, not the function around it.
    QTest::newRow("custom property inside a colour") << "oklch(from var(--brand) l c h)"
                                                     << "var(--brand) cannot be read here";
    QTest::newRow("current colour") << "border-color: currentColor"
                                    << "currentColor cannot be read here";
    QTest::newRow("light-dark") << "light-dark(white, black)"
                                << "light-dark() cannot be read here";
}

void tst_ColourTransfer::noColourInTheClipboard() {
    QFETCH(QString, clipboard);
    QFETCH(QString, tip);
    QGuiApplication::clipboard()->setText(clipboard);
    // Taken before the key press, so the comparison covers the fields that are not visible in the
    // code box as well.
    const QStringList before = fields(*m_editor);
    keyToWindow(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fields(*m_editor), before);
    QCOMPARE(code()->text(), QStringLiteral("#FFFFFF"));
    // Polls for a while, since the tip need not be up as soon as the key event returns.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    // The tip belongs to the application and not to the window, so one left showing could satisfy
    // the next row's wait.
    QToolTip::hideText();
}

// Ten megabytes with the colour at the very end: only the start is looked at, so nothing is found.
void tst_ColourTransfer::hugeClipboardIsReadFromItsStart() {
    QString huge(10 << 20, QLatin1Char('x'));
    // Overwrites the last seven characters, so the length stays the same and the colour ends the
    // text.
    huge.replace(huge.size() - 7, 7, QStringLiteral("#1e90ff"));
    QGuiApplication::clipboard()->setText(huge);
    keyToWindow(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(code()->text(), QStringLiteral("#FFFFFF"));
    // A long clipboard is not refused for its length: a colour at the front is still read with
    // 1,048,576 blanks behind it.
    QGuiApplication::clipboard()->setText(QStringLiteral("rgb(30 144 255)") + QString(1 << 20, QLatin1Char(' ')));
    keyToWindow(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(code()->text(), QStringLiteral("#1E90FF"));
}

// Below the standard Paste, with access key O and the shortcut shown.
void tst_ColourTransfer::pasteColourInTheCodeFieldsMenu() {
    QGuiApplication::clipboard()->setText(QStringLiteral("dodgerblue"));
    QVERIFY(withContextMenu(code(), [](QMenu* menu) {
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            // The tab before the shortcut text is part of the match, so a longer label that merely
            // begins with Paste is not taken for the standard entry.
            if (action->text().startsWith(QStringLiteral("&Paste\t"))) {
                paste = action;
            }
        }
        QAction* pasteColour = entry(menu, "pasteColour");
        QVERIFY(paste != nullptr);
        QVERIFY(pasteColour != nullptr);
        const QList<QAction*> actions = menu->actions();
        // Compares positions in the action list, so a separator or another entry between the two
        // would fail.
        QCOMPARE(actions.indexOf(pasteColour), actions.indexOf(paste) + 1);
        QCOMPARE(pasteColour->text(), QStringLiteral("Paste C&olour\tCtrl+Shift+V"));
        // Triggering an action does not close its menu, so the menu is closed first, as it would
        // be when a person chooses the entry.
        menu->close();
        pasteColour->trigger();
    }));
    QCOMPARE(code()->text(), QStringLiteral("#1E90FF"));
}

void tst_ColourTransfer::sampleMenuEntries() {
    QStringList entries;
    QStringList previews;
    // This check only collects texts and leaves the menu open for withContextMenu to close. The
    // comparisons come afterwards, on the copies.
    QVERIFY(withContextMenu(sample(), [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            entries << action->text();
            if (action->menu() != nullptr && action->menu()->objectName() == QLatin1String("previewMenu")) {
                for (QAction* preview : action->menu()->actions()) {
                    previews << preview->text() + (preview->isChecked() ? QStringLiteral(" [checked]") : QString());
                }
            }
        }
    }));
    // The empty text is the separator. Order matters as well as wording, since the lists are
    // compared item by item.
    QCOMPARE(entries, QStringList({"Paste C&olour\tCtrl+Shift+V", "Rec&ent Colours", "&Copy Contrast",
                                   "&Swap Text and Background\tCtrl+Shift+X", "&Fix Contrast", "", "&Preview as",
                                   "Pic&k from Screen\tCtrl+Shift+P"}));
    // Each access key opens one entry.
    QSet<QChar> keys;
    for (const QString& entry : entries) {
        // The access key is the letter after the ampersand, compared without case because the
        // keyboard does the same. The entries above give o, e, c, s, f, p and k; the separator has
        // none and is skipped.
        const qsizetype amp = entry.indexOf(QLatin1Char('&'));
        if (amp >= 0) {
            QVERIFY2(!keys.contains(entry.at(amp + 1).toLower()), qPrintable(entry));
            keys.insert(entry.at(amp + 1).toLower());
        }
    }
    // Normal vision is checked at the start and the other four are not. previewPaintsOnlyTheSample
    // picks its entry by position in this order.
    QCOMPARE(previews, QStringList({"&Normal Vision [checked]", "P&rotanopia", "&Deuteranopia", "&Tritanopia",
                                    "&Achromatopsia"}));
}

void tst_ColourTransfer::pasteColourInTheSampleMenu() {
    // The colour is found among other words of a declaration. The percentages give 25.5, 51 and
    // 76.5, rounded to 26 (1A), 51 (33) and 77 (4D).
    QGuiApplication::clipboard()->setText(QStringLiteral("border: 1px solid rgb(10%, 20%, 30%)"));
    QVERIFY(withContextMenu(sample(), [](QMenu* menu) {
        menu->close();
        entry(menu, "pasteColour")->trigger();
    }));
    QCOMPARE(code()->text(), QStringLiteral("#1A334D"));
}

void tst_ColourTransfer::copyContrast() {
    m_editor->writeCode("#1E90FF");
    // The copied text follows the letter case setting, which is why the expected code is #1e90ff
    // although it was written in capitals.
    m_editor->writeLowerCase(1);
    // Emptied first so that text left by an earlier test cannot pass for the copied line.
    QGuiApplication::clipboard()->clear();
    QVERIFY(withContextMenu(sample(), [](QMenu* menu) {
        menu->close();
        entry(menu, "copyContrast")->trigger();
    }));
    // 6.48 is above 4.5, the AA limit for normal text and the AAA limit for large text, but below
    // 7, the AAA limit for normal text; hence the two grades.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("#000000 on #1e90ff: 6.48:1, AA; AAA for large text"));
}

// The fields then show the colour the other target had; the target stays; a second swap undoes the first.
void tst_ColourTransfer::swapByShortcutAndMenu() {
    // Gives the two targets different roles to tell apart: blue background, with the black text
    // set aside.
    m_editor->writeCode("#1E90FF");
    keyToWindow(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(code()->text(), QStringLiteral("#000000"));
    // The selection must not move with the colours. The code field changes because the background
    // now holds black, not because the text became the target.
    QVERIFY(control<QRadioButton>("optBackground")->isChecked());
    QCOMPARE(m_editor->sampleTextColour(), prismel::PackColour(0x1E, 0x90, 0xFF));
    QCOMPARE(m_editor->sampleBackColour(), prismel::PackColour(0, 0, 0));
    QCOMPARE(QString::fromStdString(m_editor->strOtherColour()), QStringLiteral("#1E90FF"));
    // The palette is checked as well as the editor, so a swap that updated the fields but did not
    // repaint the sample would fail.
    QCOMPARE(sample()->palette().color(QPalette::Window), QColor(0, 0, 0));
    QCOMPARE(sample()->palette().color(QPalette::WindowText), QColor(0x1E, 0x90, 0xFF));

    // The second swap goes through the menu entry, which shows that the menu and the shortcut do
    // the same thing, and that two swaps cancel out.
    QVERIFY(withContextMenu(sample(), [](QMenu* menu) {
        menu->close();
        entry(menu, "swapColours")->trigger();
    }));
    QCOMPARE(code()->text(), QStringLiteral("#1E90FF"));
    QCOMPARE(m_editor->sampleBackColour(), prismel::PackColour(0x1E, 0x90, 0xFF));
    QCOMPARE(m_editor->sampleTextColour(), prismel::PackColour(0, 0, 0));
}

void tst_ColourTransfer::previewPaintsOnlyTheSample() {
    m_editor->writeCode("#FF0000");
    const QStringList before = fields(*m_editor);
    // Kept from before the preview, to show later that the preview adds a line to the tip and
    // alters nothing else in it.
    const QString plainTip = sampleTip();
    QVERIFY(withContextMenu(sample(), [](QMenu* menu) {
        QMenu* preview = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr && action->menu()->objectName() == QLatin1String("previewMenu")) {
                preview = action->menu();
            }
        }
        QVERIFY(preview != nullptr);
        menu->close();
        // Index 1 follows the order fixed in sampleMenuEntries; index 0 is normal vision.
        preview->actions()[1]->trigger(); // Protanopia
    }));
    QCOMPARE(m_window->sampleView().preview(), prismel::ColourVision::Protanopia);
    // The sample is painted #6D5F00 while the field list and the code field below still hold
    // #FF0000. Black text stays black under the preview.
    QCOMPARE(sample()->palette().color(QPalette::Window), QColor(0x6D, 0x5F, 0x00));
    QCOMPARE(sample()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(fields(*m_editor), before);
    QCOMPARE(code()->text(), QStringLiteral("#FF0000"));
    const QString tip = sampleTip();
    QVERIFY2(tip.startsWith(QStringLiteral("Protanopia preview: seen as #000000 on #6D5F00\n")), qPrintable(tip));
    // Drops the first line of the tip; what remains must equal the tip from before the preview,
    // with its figures for the true colours.
    QCOMPARE(tip.section(QLatin1Char('\n'), 1), plainTip);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(sample());
    // A screen reader has no view of the painted sample, so the description has to announce the
    // preview too.
    const QString description = iface->text(QAccessible::Description);
    QVERIFY2(description.startsWith(QStringLiteral("Protanopia preview")), qPrintable(description));

    // The preview follows later edits; the menu shows it checked.
    m_editor->writeCode("#0000FF");
    // The preview is a lasting mode and not a one-time repaint: the new blue is converted as soon
    // as the editor changes.
    QCOMPARE(sample()->palette().color(QPalette::Window), QColor(0x00, 0x59, 0xFF));
    QVERIFY(withContextMenu(sample(), [](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr && action->menu()->objectName() == QLatin1String("previewMenu")) {
                QVERIFY(action->menu()->actions()[1]->isChecked());
                QVERIFY(!action->menu()->actions()[0]->isChecked());
            }
        }
    }));
}

// An invalid QColor or an empty text means that the drag does not carry that format;
// dropsOfTextAndColours then leaves it out of the data.
void tst_ColourTransfer::dropsOfTextAndColours_data() {
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text on the window") << "frmRGB"
                                        << "color: tomato;" << QColor() << "#FF6347";
    // A line edit normally inserts dropped text into itself. Here the drop must set the whole
    // colour instead of putting "#abc" into the red box.
    QTest::newRow("text on a text box") << "txtRed"
                                        << "#abc" << QColor() << "#AABBCC";
    QTest::newRow("text on the code field") << "txtHTMLColour"
                                            << "rgb(1 2 3)" << QColor() << "#010203";
    QTest::newRow("colour on the window") << "frmRGB"
                                          << "" << QColor(30, 144, 255) << "#1E90FF";
    // Both formats are present and disagree. The colour data wins, giving #008000 and not the
    // #FF0000 of the text.
    QTest::newRow("colour before its text") << "txtBlueHex"
                                            << "red" << QColor(0, 128, 0) << "#008000";
}

void tst_ColourTransfer::dropsOfTextAndColours() {
    QFETCH(QString, on);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QString, expected);
    // The window is not one of its own child controls, so its name is matched here and the others
    // are looked up.
    QWidget* target = on == QLatin1String("frmRGB") ? m_window.get() : control<QWidget>(qPrintable(on));
    QMimeData data;
    if (!text.isEmpty()) {
        data.setText(text);
    }
    if (colour.isValid()) {
        data.setColorData(colour);
    }
    const QPoint at(3, 3);
    // Enter comes before drop, as in a real drag, where a target that does not accept the enter is
    // never offered the drop. Both events only point at the data, which has to outlive them.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(code()->text(), expected);
    QVERIFY(prismel::testing::EndStateHolds(*m_editor));
}

void tst_ColourTransfer::dropWithoutAColourIsRefused() {
    QMimeData data;
    data.setText(QStringLiteral("no colour here"));
    const QStringList before = fields(*m_editor);
    // The cast gives both elements the type QWidget*; without it the list would mix pointer types
    // and its element type could not be deduced. The red box is included because a line edit would
    // accept plain text by itself.
    for (QWidget* target : {static_cast<QWidget*>(m_window.get()), control<QWidget>("txtRed")}) {
        QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(!drop.isAccepted());
    }
    QCOMPARE(fields(*m_editor), before);
    // The box still shows the red channel of #FFFFFF, so none of the dropped text was inserted.
    QCOMPARE(control<QLineEdit>("txtRed")->text(), QStringLiteral("255"));
}

void tst_ColourTransfer::dragCarriesTheTargetsColour() {
    // The caller owns the returned data, hence the unique_ptr. The flag selects lower case for the
    // text form; the colour itself is passed as a packed number.
    const std::unique_ptr<QMimeData> upper(prismel::ColourMimeData(prismel::PackColour(0x1E, 0x90, 0xFF), false));
    QVERIFY(upper->hasColor());
    QCOMPARE(qvariant_cast<QColor>(upper->colorData()), QColor(0x1E, 0x90, 0xFF));
    QVERIFY(upper->formats().contains(QStringLiteral("application/x-color")));
    QCOMPARE(upper->text(), QStringLiteral("#1E90FF"));
    const std::unique_ptr<QMimeData> lower(prismel::ColourMimeData(prismel::PackColour(0x1E, 0x90, 0xFF), true));
    QCOMPARE(lower->text(), QStringLiteral("#1e90ff"));
    // What is dragged reads back as the same colour when dropped here.
    QCOMPARE(prismel::ColourOfMimeData(*lower), prismel::PackColour(0x1E, 0x90, 0xFF));
}

void tst_ColourTransfer::draggedColourIsTheSelectedTargets_data() {
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("dragged");
    // Each target appears with and without the preview and expects the same code, so the preview
    // may not change what is dragged.
    QTest::newRow("background") << false << false << "#1E90FF";
    QTest::newRow("foreground") << true << false << "#FFA500";
    QTest::newRow("background, previewed") << false << true << "#1E90FF";
    QTest::newRow("foreground, previewed") << true << true << "#FFA500";
}

void tst_ColourTransfer::draggedColourIsTheSelectedTargets() {
    QFETCH(bool, foreground);
    QFETCH(bool, preview);
    QFETCH(QString, dragged);
    // Dodger blue behind orange text, by the option buttons as a person sets them.
    m_editor->writeCode("#1E90FF");
    control<QRadioButton>("optForeground")->click();
    m_editor->writeCode("#FFA500");
    if (!foreground) {
        control<QRadioButton>("optBackground")->click();
    }
    // Confirms the setup first; a wrong target here would otherwise look like a fault in the drag.
    QCOMPARE(QString::fromStdString(m_editor->code()), dragged);
    prismel::SampleView& view = m_window->sampleView();
    if (preview) {
        // The sample is painted as a reader with protanopia sees it; the drag carries the true colour.
        view.setPreview(prismel::ColourVision::Protanopia);
    }
    // Builds the data from the view's dragged colour without starting a drag, which would need a
    // mouse and a drop target.
    const std::unique_ptr<QMimeData> data(prismel::ColourMimeData(view.draggedColour(), false));
    QCOMPARE(data->text(), dragged);
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(dragged));
}

void tst_ColourTransfer::recentColoursInBothMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::newRow("code field") << "txtHTMLColour";
    QTest::newRow("sample") << "lblMain";
}

// Just below Paste Colour: "No Recent Colours" alone and disabled while nothing is kept; else each code in the
// selected letter case with a swatch of its colour, newest first, and Clear Recent Colours last. A choice comes in as
// the code typed over the field, and moves to the front; Clear empties the file.
void tst_ColourTransfer::recentColoursInBothMenus() {
    QFETCH(QString, menu);
    // The temporary byte array lives until the end of this statement, long enough for the lookup.
    // A pointer kept from it for later use would dangle.
    QWidget* widget = control<QWidget>(menu.toLatin1().constData());
    prismel::testing::MemoryRecentColoursFile file;
    prismel::RecentColours recent(file);
    // The window gets a plain pointer to a local object, so it has to be detached before this test
    // returns.
    m_window->setRecentColours(&recent);
    // What is kept of one menu entry, copied out so that it can be compared as a whole. An invalid
    // swatch means that the entry has no icon.
    struct Entry {
        QString text;
        bool enabled;
        QColor swatch;
    };
    // Opens the context menu, finds the submenu by its position just below Paste Colour, and
    // passes both menus to the given check. The submenu is never shown on screen.
    const auto open = [&](const std::function<void(QMenu*, QMenu*)>& act) {
        return withContextMenu(widget, [&](QMenu* contextMenu) {
            const QList<QAction*> actions = contextMenu->actions();
            QAction* paste = entry(contextMenu, "pasteColour");
            QVERIFY(paste != nullptr);
            // value() gives null past the end of the list, so a Paste Colour in last place fails
            // the next check and does not read out of range.
            QAction* below = actions.value(actions.indexOf(paste) + 1);
            QVERIFY(below != nullptr && below->menu() != nullptr);
            QCOMPARE(below->text(), QStringLiteral("Rec&ent Colours"));
            // Sent by hand in place of opening the submenu, so that its entries are brought up to
            // date before the check reads them.
            emit below->menu()->aboutToShow();
            act(contextMenu, below->menu());
        });
    };
    const auto entries = [](QMenu* recentMenu) {
        std::vector<Entry> seen;
        for (QAction* action : recentMenu->actions()) {
            const QImage swatch = action->icon().pixmap(16, 16).toImage();
            // Samples the middle of a 16 by 16 icon, away from any border. An entry without an
            // icon yields a null image, which has no pixel to read.
            seen.push_back({action->isSeparator() ? QStringLiteral("-") : action->text(), action->isEnabled(),
                            swatch.isNull() ? QColor() : swatch.pixelColor(8, 8)});
        }
        return seen;
    };

    QVERIFY(open([&](QMenu*, QMenu* recentMenu) {
        const std::vector<Entry> seen = entries(recentMenu);
        QCOMPARE(seen.size(), std::size_t(1));
        QCOMPARE(seen[0].text, QStringLiteral("No Recent Colours"));
        QVERIFY(!seen[0].enabled);
    }));
    // Opening the menu reads the list but must not write to the file.
    QCOMPARE(file.updates, 0);

    // Changed behind the back of the RecentColours object. The next opening shows these colours,
    // so the list is read again from the file and not kept from before.
    file.text = "#1E90FF\n#FF6347\n";
    m_editor->writeLowerCase(1);
    QVERIFY(open([&](QMenu* contextMenu, QMenu* recentMenu) {
        const std::vector<Entry> seen = entries(recentMenu);
        // Two colours, the separator and Clear Recent Colours.
        QCOMPARE(seen.size(), std::size_t(4));
        QCOMPARE(seen[0].text, QStringLiteral("#1e90ff"));
        QCOMPARE(seen[0].swatch, QColor(0x1E, 0x90, 0xFF));
        QCOMPARE(seen[1].text, QStringLiteral("#ff6347"));
        QCOMPARE(seen[1].swatch, QColor(0xFF, 0x63, 0x47));
        QCOMPARE(seen[2].text, QStringLiteral("-"));
        QCOMPARE(seen[3].text, QStringLiteral("&Clear Recent Colours"));
        QVERIFY(seen[0].enabled && seen[1].enabled && seen[3].enabled);
        contextMenu->close();
        // Chooses the second colour, #ff6347, because choosing the first could not show a move to
        // the front.
        recentMenu->actions()[1]->trigger();
    }));
    QCOMPARE(code()->text(), QStringLiteral("#ff6347"));
    QCOMPARE(m_editor->strOtherColour(), std::string("#000000"));
    // The chosen colour moves to the front without leaving a second copy behind. The file keeps
    // capitals although the menu and the field use lower case.
    QCOMPARE(file.text, std::string("#FF6347\n#1E90FF\n"));

    QVERIFY(open([&](QMenu* contextMenu, QMenu* recentMenu) {
        contextMenu->close();
        // Clear Recent Colours is the last entry, as checked above.
        recentMenu->actions().back()->trigger();
    }));
    QCOMPARE(file.text, std::string());
    // Clearing the list leaves the colour being edited alone.
    QCOMPARE(code()->text(), QStringLiteral("#ff6347"));
    QVERIFY(open([&](QMenu*, QMenu* recentMenu) {
        QCOMPARE(entries(recentMenu).size(), std::size_t(1));
        QVERIFY(!recentMenu->actions()[0]->isEnabled());
    }));
    // The window outlives this test's locals until cleanup runs, so it must let go of them here.
    m_window->setRecentColours(nullptr);
}

// Paste Colour, a drop and a pick all come in through the editor, which tells the window; a typed code does not.
void tst_ColourTransfer::everyColourThatComesInIsRecent() {
    prismel::testing::MemoryRecentColoursFile file;
    prismel::RecentColours recent(file);
    m_window->setRecentColours(&recent);
    QGuiApplication::clipboard()->setText(QStringLiteral("tomato"));
    keyToWindow(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The name is stored as its code, one per line, each line ended by a newline.
    QCOMPARE(file.text, std::string("#FF6347\n"));
    // The code field takes the new code, yet the file stays as it was: editing the field does not
    // count as a colour coming in.
    pasteOver("txtHTMLColour", QStringLiteral("#123456"));
    QCOMPARE(code()->text(), QStringLiteral("#123456"));
    QCOMPARE(file.text, std::string("#FF6347\n"));
    // Both events below hold this pointer without owning it, so the data is deleted only after the
    // drop has been delivered.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("color: #1e90ff"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    delete data;
    QCOMPARE(file.text, std::string("#1E90FF\n#FF6347\n"));
    // Calls the editor directly, with no clipboard or event involved, which shows that the list is
    // fed by the editor's notice to the window and not by the paste or drop code.
    m_editor->enterColour(prismel::PackColour(1, 2, 3));
    QCOMPARE(file.text, std::string("#010203\n#1E90FF\n#FF6347\n"));
    m_window->setRecentColours(nullptr);
}

void tst_ColourTransfer::accessKeysClashWithNothing_data() {
    // The same two menus, so the rows are shared; the column name "menu" must stay the one fetched
    // by both tests.
    recentColoursInBothMenus_data();
}

// Each access key of a context menu is one entry's only.
void tst_ColourTransfer::accessKeysClashWithNothing() {
    QFETCH(QString, menu);
    QStringList keys;
    QVERIFY(withContextMenu(control<QWidget>(menu.toLatin1().constData()), [&](QMenu* contextMenu) {
        for (QAction* action : contextMenu->actions()) {
            // Keeps only the label before the tab, so the shortcut text cannot supply an
            // ampersand.
            const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            // An ampersand at the very end has no letter after it and gives no key.
            if (at >= 0 && at + 1 < text.size()) {
                keys << text.mid(at + 1, 1).toLower();
            }
        }
    }));
    // Rec&ent Colours is in both menus, so a missing "e" means that the entry is gone or no keys
    // were collected. Without this check an empty list would pass as free of clashes.
    QVERIFY(keys.contains(QStringLiteral("e")));
    QStringList unique = keys;
    unique.removeDuplicates();
    // Removing duplicates shortens the list only when two entries share a letter. The message
    // prints the full list, so the repeated key can be seen.
    QVERIFY2(unique.size() == keys.size(), qPrintable(keys.join(QLatin1Char(' '))));
}

QTEST_MAIN(tst_ColourTransfer)
#include "tst_colour_transfer.moc"
