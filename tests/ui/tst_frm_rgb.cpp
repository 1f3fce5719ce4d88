// The window on the offscreen platform: its layout, keyboard, and the binding of every control to the editor,
// driven by real key and mouse events.

#include "core/editor.h"
#include "tests/core/editor_fixture.h"
#include "ui/window/frm_rgb.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace prismel;

namespace {

/// Sits between the editor and the window, counting the changes that start outside any handler (the user's
/// writes) and passing every change on.
class ChangeSpy : public EditorObserver {
public:
    // Reads the observer in place before putting itself there, so the window must already be
    // watching the editor. The spy is a local of the test and goes before cleanup closes the
    // window.
    explicit ChangeSpy(Editor& editor) : m_editor(editor), m_window(editor.observer()) { editor.setObserver(this); }
    // Puts the window back; otherwise the editor would go on calling a spy that no longer exists.
    ~ChangeSpy() { m_editor.setObserver(m_window); }

    void fieldChanged(Field field) override {
        // A depth of 0 means that no handler is running, so the write came from the user or the
        // test. Writes that handlers make in turn come at a greater depth and are not counted.
        if (m_editor.nestingDepth() == 0) {
            ++outerWrites;
        }
        // Keeps each text the code field takes, handlers' rewrites included, in the order they
        // happen. It is noted before the window hears of the change, so nothing the window does in
        // response can come ahead of it.
        codes += field == Field::txtHTMLColour ? QStringList{QString::fromStdString(m_editor.code())} : QStringList{};
        m_window->fieldChanged(field);
    }
    // Passed on uncounted, so that the window behaves as it would without the spy.
    void networkAtRest() override { m_window->networkAtRest(); }

    int outerWrites = 0;
    QStringList codes;

private:
    Editor& m_editor;
    // Not owned: only remembered, to forward to and to restore.
    EditorObserver* m_window;
};

// Gives QCOMPARE readable text to print. "default" stands for a colour that has not been set.
QString PackedText(std::optional<PackedColour> colour) {
    return colour ? QString::fromStdString(FormatHex(static_cast<std::int32_t>(*colour))) : QStringLiteral("default");
}

} // namespace

// Each test and each data row gets its own window, in the start state that the expected values
// rest on: the background selected, its code #FFFFFF with the sliders at 255, the text colour
// black, and both check boxes clear.
class tst_frmRGB : public QObject, private prismel::testing::WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFrame();
    void layout_data();
    void layout();
    void sliders();
    void sampleFont();
    void captionsAreLegible();
    void accessibleNames();
    void tabOrder();
    void accessKeysMoveTheFocus_data();
    void accessKeysMoveTheFocus();
    void accessKeysClick();
    void escapeFromATextBoxExits();
    void exitButtonUnloadsOnce();
    void maximumLengths_data();
    void maximumLengths();
    void writtenTextIsCut();
    void oneWriteForEachUserEdit_data();
    void oneWriteForEachUserEdit();
    void handlerWritesRaiseNothing();
    void redSliderTo128ByKeys();
    void greenSliderDraggedWithTheMouse();
    void foregroundClicked();
    void codeTyped_data();
    void codeTyped();
    void codePastedIsRebuiltThreeTimes();
    void lowerCaseThenGreenToTen();
    void decimalTyped_data();
    void decimalTyped();
    void hexTyped_data();
    void hexTyped();
    void hexPastedInOtherCaseIsKept();
    void paddedPairKeptAfterLowerCaseOff();
    void typingGoesOnAfterARewrite();
    void sampleShowsTheEditorsColours();
    void greyLowerCaseIsShownAndClickedOff();
    void sampleTellsItsContrastAndNames();
    void copyAsThroughTheCodeFieldsMenu_data();
    void copyAsThroughTheCodeFieldsMenu();
    void plainCopyTakesWhatTheFieldShows();
    void codeFieldTellsItsMenu();
    void keepOnTopHint();

private:
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    /// Selects all of a box and types over it, one key at a time, as a person does.
    void typeOver(const char* name, const QString& text);
    // Sends the key to the top-level window, from where Qt passes it to the widget with the focus.
    // Tab, Escape and the access keys are tested this way, since the window as a whole has to deal
    // with them.
    void keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

void tst_frmRGB::init() {
    // When this fails, Qt Test skips the test function, so the tests may use the window without
    // checking it.
    QVERIFY(openWindow());
}

void tst_frmRGB::cleanup() {
    closeWindow();
}

// Ctrl+A selects the old text, so the first key replaces it. Each key is an edit of its own and
// runs the handlers: "300" is read as 3, then 30, then 300. Use pasteOver where the text must
// arrive in one piece.
void tst_frmRGB::typeOver(const char* name, const QString& text) {
    QLineEdit* edit = box(name);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

void tst_frmRGB::keyToWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(m_window->windowHandle(), key, modifiers);
}

void tst_frmRGB::windowFrame() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quenwick's Prismel 2.8"));
    // Size, minimum and maximum are the same, which is what keeps the window from being resized.
    QCOMPARE(m_window->size(), QSize(385, 214));
    QCOMPARE(m_window->minimumSize(), QSize(385, 214));
    QCOMPARE(m_window->maximumSize(), QSize(385, 214));
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!m_window->windowIcon().isNull());
    QCOMPARE(m_window->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
}

// The rows hold the design's measures in twips, which layout() turns into pixels at 15 twips each.
void tst_frmRGB::layout_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");

    // Name, kind, caption, left, top, width and height in twips.
    const struct {
        const char* name;
        const char* kind;
        const char* caption;
        int l, t, w, h;
    } rows[] = {
        {"lblGeneral(0)", "QLabel", "&Red", 120, 360, 375, 255},
        {"SliderR", "QSlider", "", 600, 330, 3975, 375},
        {"lblGeneral(1)", "QLabel", "&Green", 120, 840, 495, 255},
        {"SliderG", "QSlider", "", 600, 795, 3975, 375},
        {"lblGeneral(2)", "QLabel", "&Blue", 120, 1320, 495, 255},
        {"SliderB", "QSlider", "", 600, 1275, 3975, 375},
        {"lblGeneral(3)", "QLabel", "&Dec", 4680, 120, 375, 255},
        {"txtRed", "QLineEdit", "", 4680, 360, 375, 285},
        {"txtGreen", "QLineEdit", "", 4680, 840, 375, 285},
        {"txtBlue", "QLineEdit", "", 4680, 1320, 375, 285},
        {"lblGeneral(4)", "QLabel", "&Hex", 5280, 120, 375, 255},
        {"txtRedHex", "QLineEdit", "", 5280, 360, 375, 285},
        {"txtGreenHex", "QLineEdit", "", 5280, 840, 375, 285},
        {"txtBlueHex", "QLineEdit", "", 5280, 1320, 375, 285},
        {"lblGeneral(5)", "QLabel", "HTML &Colour", 3510, 1800, 945, 195},
        {"txtHTMLColour", "QLineEdit", "", 4680, 1770, 975, 285},
        {"optForeground", "QRadioButton", "&Foreground", 720, 1785, 1215, 255},
        {"optBackground", "QRadioButton", "B&ackground", 2040, 1785, 1215, 255},
        {"lblMain", "QLabel", "The quick brown fox jumps over the very lazy dog", 195, 2160, 3945, 495},
        {"cmdExit", "QPushButton", "&Exit", 4320, 2235, 1335, 375},
        {"chkOnTop", "QCheckBox", "&Keep Window On Top", 360, 2880, 2055, 195},
        {"chkLowerCase", "QCheckBox", "Generate &Lower Case Colour Code", 2640, 2880, 2895, 195},
    };
    for (const auto& row : rows) {
        // The control's name is the row's tag, and layout() uses the tag to find the control, so
        // it must match the object name exactly.
        QTest::newRow(row.name) << QString::fromLatin1(row.kind) << QString::fromLatin1(row.caption)
                                << QRect(row.l, row.t, row.w, row.h);
    }
}

void tst_frmRGB::layout() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    const QWidget* widget = control<QWidget>(QTest::currentDataTag());
    // Checks by inheritance, so a subclass of the named Qt class passes too.
    QVERIFY2(widget->inherits(qPrintable(kind)), widget->metaObject()->className());
    // All measures in the table divide by 15, so nothing is rounded: 4680, 1770, 975, 285 gives a
    // box at 312, 118 that is 65 wide and 19 high.
    QCOMPARE(widget->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    // Sliders and text boxes have no caption and fall through both branches; their rows leave it
    // empty.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), caption);
    }
    // The number of rows in the table. A control added to the window without a row of its own
    // fails here.
    QCOMPARE(m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 22);
}

void tst_frmRGB::sliders() {
    for (const char* name : {"SliderR", "SliderG", "SliderB"}) {
        const QSlider* slider = control<QSlider>(name);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 255);
        QCOMPARE(slider->singleStep(), 1);
        // redSliderTo128ByKeys and lowerCaseThenGreenToTen count on this step when they press Page
        // Up.
        QCOMPARE(slider->pageStep(), 5);
        QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(slider->tickInterval(), 1);
    }
    // The options and check boxes as they stand at start-up, before the user has touched anything.
    QCOMPARE(control<QRadioButton>("optBackground")->isChecked(), true);
    QCOMPARE(control<QRadioButton>("optForeground")->isChecked(), false);
    QCOMPARE(control<QCheckBox>("chkOnTop")->checkState(), Qt::Unchecked);
    QCOMPARE(control<QCheckBox>("chkLowerCase")->checkState(), Qt::Unchecked);
}

void tst_frmRGB::sampleFont() {
    const QLabel* sample = control<QLabel>("lblMain");
    QCOMPARE(sample->font().family(), QStringLiteral("Arial"));
    QCOMPARE(sample->font().pointSizeF(), 9.75);
    QVERIFY(sample->font().bold());
    QCOMPARE(sample->alignment(), Qt::AlignCenter);
    QVERIFY(sample->wordWrap());
    // A label paints its palette's background only with this set; without it the sample would not
    // show the background colour.
    QVERIFY(sample->autoFillBackground());
    // font() tells which family was asked for, QFontInfo which one is really used. The text is
    // measured with the latter, so another match could wrap the sample differently.
    QVERIFY2(QFontInfo(sample->font()).family() == QStringLiteral("Liberation Sans"),
             "Arial is matched by its metric twin");
}

// Every caption is seen whole in its box, and no control overlaps another.
void tst_frmRGB::captionsAreLegible() {
    const QList<QWidget*> controls = m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* widget : controls) {
        QString caption;
        // The width a check box or option button needs besides its text; it stays 0 for labels and
        // the push button.
        int indicator = 0;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            caption = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            caption = button->text();
            if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
                // Everything the style puts beside the caption: indicator, spacing, margins.
                indicator = widget->sizeHint().width() -
                            QFontMetrics(widget->font()).horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
            }
        }
        // Text boxes and sliders have no caption to measure. The sample wraps over two lines, so
        // the single-line sum below does not suit it, and it is checked after the loop.
        if (caption.isEmpty() || widget->objectName() == QLatin1String("lblMain")) {
            continue;
        }
        const QFontMetrics metrics(widget->font());
        // The & that marks the access key is not drawn, so it is taken out before measuring.
        const int needed = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) + indicator;
        QVERIFY2(needed <= widget->width(), qPrintable(widget->objectName() + QStringLiteral(" is cut off")));
        QVERIFY2(metrics.height() <= widget->height(), qPrintable(widget->objectName() + QStringLiteral(" is cut")));
        if (widget->objectName() == QLatin1String("lblGeneral(5)")) {
            // Sized to its caption: the whole caption, as the label itself would lay it out.
            QVERIFY2(widget->sizeHint().height() <= widget->height(), "lblGeneral(5) is cut");
            QVERIFY2(widget->sizeHint().width() <= widget->width(), "lblGeneral(5) is cut off");
        }
        if (qobject_cast<const QCheckBox*>(widget)) {
            // The check boxes are 13 pixels high in the design, and the style may ask for up to 4
            // more.
            QVERIFY(widget->sizeHint().height() <= widget->height() + 4);
        }
        // Where the caption is drawn: boxes may touch, as they do in the design, but no caption runs into another
        // control.
        const QRect box = widget->geometry();
        // Starts as a left-aligned caption at the top of the box; the next step centres it
        // vertically and leaves its horizontal place alone. The alignment flags then move it where
        // the label really draws it.
        QRect drawn(box.topLeft(), QSize(needed, metrics.height()));
        drawn.moveCenter(QPoint(drawn.center().x(), box.center().y()));
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->alignment() & Qt::AlignRight) {
                drawn.moveRight(box.right());
            } else if (label->alignment() & Qt::AlignHCenter) {
                // The spare width is shared between both sides: 10 pixels to spare put the caption
                // 5 in from the left.
                drawn.moveLeft(box.left() + (box.width() - needed) / 2);
            }
            if (label->alignment() & Qt::AlignTop) {
                drawn.moveTop(box.top());
            }
        }
        // Compares the drawn caption with the other controls' whole boxes, a stricter test than
        // caption against caption.
        for (const QWidget* other : controls) {
            if (other != widget) {
                QVERIFY2(!drawn.intersects(other->geometry()),
                         qPrintable(widget->objectName() + QStringLiteral(" runs into ") + other->objectName()));
            }
        }
    }
    // Both lines of the sample fit its box.
    const QLabel* sample = control<QLabel>("lblMain");
    // Lays the text out with the same wrapping and centring as the label, so the rectangle covers
    // both lines.
    const QRect needed =
        QFontMetrics(sample->font()).boundingRect(sample->rect(), Qt::AlignCenter | Qt::TextWordWrap, sample->text());
    QVERIFY(sample->rect().contains(needed));
}

void tst_frmRGB::accessibleNames() {
    // The columns of boxes share one visible heading each, Dec and Hex, and the rows one colour
    // name. The accessible names join the two, so that "Red decimal" and "Red hexadecimal" can be
    // told apart without seeing the layout.
    const std::pair<const char*, const char*> names[] = {
        {"SliderR", "Red"},
        {"SliderG", "Green"},
        {"SliderB", "Blue"},
        {"txtRed", "Red decimal"},
        {"txtGreen", "Green decimal"},
        {"txtBlue", "Blue decimal"},
        {"txtRedHex", "Red hexadecimal"},
        {"txtGreenHex", "Green hexadecimal"},
        {"txtBlueHex", "Blue hexadecimal"},
        {"txtHTMLColour", "HTML colour code"},
        {"lblMain", "Sample"},
    };
    for (const auto& [name, accessible] : names) {
        QCOMPARE(control<QWidget>(name)->accessibleName(), QString::fromLatin1(accessible));
    }
}

void tst_frmRGB::tabOrder() {
    QCOMPARE(QApplication::focusWidget(), control<QWidget>("SliderR"));
    // Starts after SliderR, which has the focus at first, and ends with it, so the test goes once
    // round the whole window. Only optBackground appears, being the selected one of the pair.
    const QStringList expected = {"SliderG",   "SliderB",     "txtRed",       "txtGreen",      "txtBlue",
                                  "txtRedHex", "txtGreenHex", "txtBlueHex",   "txtHTMLColour", "optBackground",
                                  "cmdExit",   "chkOnTop",    "chkLowerCase", "SliderR"};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        keyToWindow(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    // The option pair is one stop, at the selected option, whichever that is.
    control<QRadioButton>("optForeground")->click();
    // Goes to the stop just before the option pair, so that the next Tab has to choose between the
    // two options.
    box("txtHTMLColour")->setFocus();
    keyToWindow(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optForeground"));
    keyToWindow(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdExit"));
    // Two steps back from the Exit button: the first reaches the option pair, the second the code
    // field.
    keyToWindow(Qt::Key_Backtab);
    keyToWindow(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtHTMLColour"));
}

void tst_frmRGB::accessKeysMoveTheFocus_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Alt+R") << int(Qt::Key_R) << "SliderR";
    QTest::newRow("Alt+G") << int(Qt::Key_G) << "SliderG";
    QTest::newRow("Alt+B") << int(Qt::Key_B) << "SliderB";
    QTest::newRow("Alt+D") << int(Qt::Key_D) << "txtRed";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "txtRedHex";
    QTest::newRow("Alt+C") << int(Qt::Key_C) << "txtHTMLColour";
}

void tst_frmRGB::accessKeysMoveTheFocus() {
    QFETCH(int, key);
    QFETCH(QString, focus);
    // No row expects this box, so the focus has to move for a row to pass. It is also a
    // hexadecimal box, where B, C and D would be taken as digits if an access key were typed as
    // well.
    box("txtBlueHex")->setFocus();
    const QString codeBefore = box("txtHTMLColour")->text();
    keyToWindow(static_cast<Qt::Key>(key), Qt::AltModifier);
    // Waits for the focus, as the shortcut may take effect only once events are processed.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(box("txtHTMLColour")->text(), codeBefore);
}

void tst_frmRGB::accessKeysClick() {
    // The access keys of the option buttons and check boxes act at once, before any timer could run, and the
    // button is shown pressed for a moment afterwards.
    const auto pressedAtOnce = [this](Qt::Key key, const char* name) {
        // No events are processed between the key and the next check, so the button must already
        // be down when the key call returns. The QTRY check afterwards lets the event loop run
        // until it is released.
        keyToWindow(key, Qt::AltModifier);
        QAbstractButton* button = control<QAbstractButton>(name);
        QVERIFY2(button->isDown(), name);
        QTRY_VERIFY2(!button->isDown(), name);
    };
    box("txtRed")->setFocus();
    pressedAtOnce(Qt::Key_F, "optForeground");
    QVERIFY(control<QRadioButton>("optForeground")->isChecked());
    // The click has to reach the editor too, not just the button's own state.
    QCOMPARE(m_editor->target(), Target::Foreground);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#000000"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optForeground"));

    keyToWindow(Qt::Key_A, Qt::AltModifier);
    QVERIFY(control<QRadioButton>("optBackground")->isChecked());
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#FFFFFF"));

    pressedAtOnce(Qt::Key_L, "chkLowerCase");
    QCOMPARE(control<QCheckBox>("chkLowerCase")->checkState(), Qt::Checked);
    // The check box rewrites the code at once, without any edit of the field.
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#ffffff"));

    keyToWindow(Qt::Key_K, Qt::AltModifier);
    QCOMPARE(control<QCheckBox>("chkOnTop")->checkState(), Qt::Checked);
    // The window keeps the check state as a number: 1 for checked, and 0 again after the second
    // press.
    QCOMPARE(m_window->onTopValue(), 1);
    // A second press straight after the first is not swallowed by the first's press.
    keyToWindow(Qt::Key_K, Qt::AltModifier);
    QCOMPARE(m_window->onTopValue(), 0);

    QSignalSpy unloading(m_window.get(), &frmRGB::unloading);
    keyToWindow(Qt::Key_E, Qt::AltModifier);
    // Waited for, unlike the options and check boxes above, as the Exit button may act a little
    // later.
    QTRY_COMPARE(unloading.count(), 1);
    QVERIFY(!m_window->isVisible());
}

void tst_frmRGB::escapeFromATextBoxExits() {
    QSignalSpy unloading(m_window.get(), &frmRGB::unloading);
    QLineEdit* red = box("txtRed");
    red->setFocus();
    QTest::keyClick(red, Qt::Key_End);
    // The box already holds its three digits, 255, so the key is refused; the text box still has
    // the focus when Escape comes.
    QTest::keyClicks(red, "9");
    keyToWindow(Qt::Key_Escape);
    // Counted without waiting: the window has to be unloaded by the time the key call returns.
    QCOMPARE(unloading.count(), 1);
    QVERIFY(!m_window->isVisible());
}

void tst_frmRGB::exitButtonUnloadsOnce() {
    QSignalSpy unloading(m_window.get(), &frmRGB::unloading);
    QTest::mouseClick(control<QPushButton>("cmdExit"), Qt::LeftButton);
    QCOMPARE(unloading.count(), 1);
    // The window is already closed, and closing it again must not announce the unloading twice.
    m_window->close();
    QCOMPARE(unloading.count(), 1);
}

void tst_frmRGB::maximumLengths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    // -1 leaves out the second half of the test; any other number is how many times Right is
    // pressed after Home.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typedThere");
    QTest::addColumn<QString>("shown");
    // Typed over all of the box; then, where a cursor is given, moved there with Home and Right and typed again.
    QTest::newRow("decimal") << "txtRed" << 3 << "1234" << -1 << ""
                             << "123";
    QTest::newRow("hexadecimal") << "txtGreenHex" << 2 << "ABC" << -1 << ""
                                 << "AB";
    QTest::newRow("code") << "txtHTMLColour" << 7 << "#1234567" << -1 << ""
                          << "#123456";
    // A full box refuses a character wherever the cursor stands: nothing changes.
    QTest::newRow("full decimal, at the start") << "txtRed" << 3 << "255" << 0 << "1"
                                                << "255";
    QTest::newRow("full decimal, in the middle") << "txtGreen" << 3 << "128" << 1 << "9"
                                                 << "128";
    QTest::newRow("full hexadecimal, at the start") << "txtRedHex" << 2 << "FF" << 0 << "0"
                                                    << "FF";
    QTest::newRow("full code, after the #") << "txtHTMLColour" << 7 << "#FFFFFF" << 1 << "0"
                                            << "#FFFFFF";
    QTest::newRow("full code, before the last") << "txtHTMLColour" << 7 << "#123456" << 6 << "7"
                                                << "#123456";
}

void tst_frmRGB::maximumLengths() {
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(int, cursor);
    QFETCH(QString, typedThere);
    QFETCH(QString, shown);
    QLineEdit* edit = box(qPrintable(name));
    QCOMPARE(edit->maxLength(), maxLength);
    // Each row offers exactly one character too many, either at the end of the typed text or at
    // the cursor, so one refusal is expected in all of them.
    QSignalSpy rejected(edit, &QLineEdit::inputRejected);
    typeOver(qPrintable(name), typed);
    QString code = box("txtHTMLColour")->text();
    if (cursor >= 0) {
        QTest::keyClick(edit, Qt::Key_Home);
        for (int i = 0; i < cursor; ++i) {
            QTest::keyClick(edit, Qt::Key_Right);
        }
        // Set up only after the box has been filled, so it sees nothing but the refused key. A
        // refused key must not reach the editor at all.
        ChangeSpy spy(*m_editor);
        QTest::keyClicks(edit, typedThere);
        QCOMPARE(spy.outerWrites, 0);
        // A refused character must not move the cursor either.
        QCOMPARE(edit->cursorPosition(), cursor);
        QCOMPARE(box("txtHTMLColour")->text(), code);
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(rejected.count(), 1);
}

void tst_frmRGB::writtenTextIsCut() {
    // Longer than the code field holds. Selecting the other option brings this text into the
    // field, which keeps the first seven characters, and the red pair is read from them.
    m_editor->setOtherColour("#12345678 and more");
    control<QRadioButton>("optForeground")->click();
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#123456"));
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("12"));
}

void tst_frmRGB::oneWriteForEachUserEdit_data() {
    // Picks the case in the switch of oneWriteForEachUserEdit, so a new row needs a case to go
    // with it.
    QTest::addColumn<int>("edit");
    QTest::newRow("slider key") << 0;
    QTest::newRow("slider page click") << 1;
    QTest::newRow("decimal typed") << 2;
    QTest::newRow("hexadecimal typed") << 3;
    QTest::newRow("code pasted") << 4;
    QTest::newRow("option clicked") << 5;
    QTest::newRow("lower case clicked") << 6;
}

void tst_frmRGB::oneWriteForEachUserEdit() {
    QFETCH(int, edit);
    ChangeSpy spy(*m_editor);
    switch (edit) {
    // The slider stands at 255, so Left takes it to 254; Right would change nothing.
    case 0: QTest::keyClick(control<QSlider>("SliderG"), Qt::Key_Left); break;
    case 1: {
        QSlider* slider = control<QSlider>("SliderB");
        // The thumb is at the right end, so a click near the left end lands on the track and not
        // on the thumb.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(20, 8));
        break;
    }
    // A single character, because each key typed counts as one write.
    case 2: typeOver("txtRed", "9"); break;
    case 3: typeOver("txtBlueHex", "7"); break;
    // Pasted, so the seven characters arrive as one write. Typed, they would make seven.
    case 4: pasteOver("txtHTMLColour", "#102030"); break;
    case 5: QTest::mouseClick(control<QRadioButton>("optForeground"), Qt::LeftButton); break;
    case 6: QTest::mouseClick(control<QCheckBox>("chkLowerCase"), Qt::LeftButton); break;
    }
    // The rewrites of the other fields come from handlers and are not counted here. A second outer
    // write would mean that a widget had reported a handler's change as if the user had made it.
    QCOMPARE(spy.outerWrites, 1);
    QCOMPARE(m_editor->nestingDepth(), 0);
    const ::testing::AssertionResult endState = prismel::testing::EndStateHolds(*m_editor);
    // The result carries its own explanation, which is printed when the fields do not agree with
    // one another.
    QVERIFY2(endState, endState.message());
}

// A handler's write reaches the widgets with their signals blocked: the network runs once, from the one user write.
void tst_frmRGB::handlerWritesRaiseNothing() {
    // The spies are set on the widgets that the typing does not touch directly, so any signal they
    // catch comes from a handler's write.
    QSignalSpy hexEdited(box("txtRedHex"), &QLineEdit::textEdited);
    QSignalSpy hexChanged(box("txtRedHex"), &QLineEdit::textChanged);
    QSignalSpy codeChanged(box("txtHTMLColour"), &QLineEdit::textChanged);
    QSignalSpy sliderChanged(control<QSlider>("SliderR"), &QSlider::valueChanged);
    QSignalSpy optionToggled(control<QRadioButton>("optForeground"), &QRadioButton::toggled);
    typeOver("txtRed", "12");
    // Decimal 12 is C in hexadecimal, without a leading zero: the text has changed although no
    // signal was sent.
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("C"));
    QCOMPARE(control<QSlider>("SliderR")->value(), 12);
    QCOMPARE(hexEdited.count(), 0);
    QCOMPARE(hexChanged.count(), 0);
    QCOMPARE(codeChanged.count(), 0);
    QCOMPARE(sliderChanged.count(), 0);

    // The same holds for a selection made in the editor: the option button follows it without
    // reporting a toggle, which would select the target a second time.
    m_editor->selectTarget(Target::Foreground);
    QVERIFY(control<QRadioButton>("optForeground")->isChecked());
    QCOMPARE(optionToggled.count(), 0);
}

void tst_frmRGB::redSliderTo128ByKeys() {
    QSlider* red = control<QSlider>("SliderR");
    red->setFocus();
    // Home goes to 0. From there 25 pages of 5 make 125, and 3 single steps make 128.
    QTest::keyClick(red, Qt::Key_Home);
    for (int i = 0; i < 25; ++i) {
        QTest::keyClick(red, Qt::Key_PageUp);
    }
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(red, Qt::Key_Right);
    }
    QCOMPARE(red->value(), 128);
    QCOMPARE(box("txtRed")->text(), QStringLiteral("128"));
    // 128 is 80 in hexadecimal; the green and blue pairs of the code stay at FF.
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("80"));
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#80FFFF"));
    // The editor's own colour comes first, then the palette the label paints with, so a failure
    // shows which of the two is wrong.
    QCOMPARE(PackedText(m_editor->sampleBackColour()), PackedText(PackColour(128, 255, 255)));
    const QLabel* sample = control<QLabel>("lblMain");
    QCOMPARE(sample->palette().color(QPalette::Window), QColor(128, 255, 255));
    QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void tst_frmRGB::greenSliderDraggedWithTheMouse() {
    QSlider* green = control<QSlider>("SliderG");
    QSignalSpy moved(green, &QSlider::sliderMoved);
    // From the thumb at the right end to the left end of the track.
    const QPoint end(green->width() - 6, green->height() / 2);
    // Presses on the thumb itself. On the track the press would step the slider by a page and
    // start no drag.
    QTest::mousePress(green, Qt::LeftButton, {}, end);
    for (int x = end.x(); x >= 0; x -= 10) {
        // Built by hand so that the move carries the held left button, without which the slider
        // would not take it as a drag. The button that changed is none, as for any mouse move.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, end.y()), green->mapToGlobal(QPointF(x, end.y())), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(green, &move);
    }
    QTest::mouseRelease(green, Qt::LeftButton, {}, QPoint(0, end.y()));
    // The slider is 265 pixels wide, so the loop sends 26 moves, from x 259 down to 9. Several
    // reported moves show that the value followed the mouse and did not jump once.
    QVERIFY(moved.count() > 5);
    QCOMPARE(green->value(), 0);
    QCOMPARE(box("txtGreen")->text(), QStringLiteral("0"));
    QCOMPARE(box("txtGreenHex")->text(), QStringLiteral("0"));
    // The box shows a single 0, while the code pads each channel to two digits.
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#FF00FF"));
}

void tst_frmRGB::foregroundClicked() {
    QTest::mouseClick(control<QRadioButton>("optForeground"), Qt::LeftButton);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#000000"));
    for (const char* name : {"SliderR", "SliderG", "SliderB"}) {
        QCOMPARE(control<QSlider>(name)->value(), 0);
    }
    for (const char* name : {"txtRed", "txtGreen", "txtBlue", "txtRedHex", "txtGreenHex", "txtBlueHex"}) {
        QCOMPARE(box(name)->text(), QStringLiteral("0"));
    }
    const QLabel* sample = control<QLabel>("lblMain");
    QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(sample->palette().color(QPalette::Window), QColor(255, 255, 255));
    // The white background has changed places with the text colour and is now the one set aside.
    QCOMPARE(QString::fromStdString(m_editor->strOtherColour()), QStringLiteral("#FFFFFF"));

    // A click on the option already selected changes nothing.
    QTest::mouseClick(control<QRadioButton>("optForeground"), Qt::LeftButton);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#000000"));
}

void tst_frmRGB::codeTyped_data() {
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("hexes");
    QTest::addColumn<QStringList>("decimals");
    // Each key runs the handlers, so the lower-case letters typed are rebuilt in capitals as the
    // code fills up.
    QTest::newRow("#abcdef typed") << false << false << "#abcdef"
                                   << "#ABCDEF" << QStringList{"AB", "CD", "EF"} << QStringList{"171", "205", "239"};
    QTest::newRow("#1e90ff typed") << false << false << "#1e90ff"
                                   << "#1E90FF" << QStringList{"1E", "90", "FF"} << QStringList{"30", "144", "255"};
    QTest::newRow("#ABCDEF typed, lower case")
        << true << false << "#ABCDEF"
        << "#abcdef" << QStringList{"AB", "CD", "EF"} << QStringList{"171", "205", "239"};
    // Pasted, the text arrives whole. The green and blue pairs are missing and read as 0; that
    // changes both channels from 255, so the code is rebuilt with six digits. The boxes show 0 and
    // not 00, as they are filled from the numbers.
    QTest::newRow("#12 pasted") << false << true << "#12"
                                << "#120000" << QStringList{"12", "0", "0"} << QStringList{"18", "0", "0"};
    // Typed, the "#" alone comes first and leaves the channels at 0, so the later pairs 00 read as no change and
    // stay as the split wrote them. "#1" is filled out to "#100000", the "2" types over the zeros that were added,
    // and "#12" splits into pairs that the fields already hold, so nothing fills it out again.
    QTest::newRow("#12 typed") << false << false << "#12"
                               << "#12" << QStringList{"12", "00", "00"} << QStringList{"18", "0", "0"};
    // With no digits at all the three channels read as 0, and the code is filled out from them.
    QTest::newRow("# alone typed") << false << false << "#"
                                   << "#000000" << QStringList{"0", "0", "0"} << QStringList{"0", "0", "0"};
    // Without the # nothing is split into channels: they stay at 255 and only the letter case
    // changes. The field keeps the six characters as typed.
    QTest::newRow("1a2b3c typed") << false << false << "1a2b3c"
                                  << "1A2B3C" << QStringList{"FF", "FF", "FF"} << QStringList{"255", "255", "255"};
}

// Typed key by key over the whole code, every key running the network and each rewrite of the field leaving the
// next key room; or pasted.
void tst_frmRGB::codeTyped() {
    QFETCH(bool, lowerCase);
    QFETCH(bool, pasted);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QStringList, hexes);
    QFETCH(QStringList, decimals);
    // Switched before the typing, so that every rewrite on the way already uses lower case.
    if (lowerCase) {
        QTest::mouseClick(control<QCheckBox>("chkLowerCase"), Qt::LeftButton);
    }
    if (pasted) {
        pasteOver("txtHTMLColour", typed);
    } else {
        typeOver("txtHTMLColour", typed);
    }
    QCOMPARE(box("txtHTMLColour")->text(), code);
    // The extra parentheses keep the commas in the braces from being read as separate arguments of
    // the macro. The hexadecimal boxes stay in capitals even in the lower-case row.
    QCOMPARE((QStringList{box("txtRedHex")->text(), box("txtGreenHex")->text(), box("txtBlueHex")->text()}), hexes);
    QCOMPARE((QStringList{box("txtRed")->text(), box("txtGreen")->text(), box("txtBlue")->text()}), decimals);
}

void tst_frmRGB::codePastedIsRebuiltThreeTimes() {
    ChangeSpy spy(*m_editor);
    pasteOver("txtHTMLColour", "#abcdef");
    // First the text as pasted, then one rebuild for each channel. Red is the first to change, so
    // the code is built from the new AB and the old FF and FF; green and blue follow in the same
    // way until the pasted colour is complete.
    QCOMPARE(spy.codes, (QStringList{"#abcdef", "#ABFFFF", "#ABCDFF", "#ABCDEF"}));
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#ABCDEF"));
    QCOMPARE(control<QLabel>("lblMain")->palette().color(QPalette::Window), QColor(171, 205, 239));
}

void tst_frmRGB::lowerCaseThenGreenToTen() {
    QTest::mouseClick(control<QCheckBox>("chkLowerCase"), Qt::LeftButton);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#ffffff"));
    // The lower-case option is for the code only; the hexadecimal boxes keep their capitals.
    QCOMPARE(box("txtGreenHex")->text(), QStringLiteral("FF"));
    QSlider* green = control<QSlider>("SliderG");
    green->setFocus();
    QTest::keyClick(green, Qt::Key_Home);
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(green, Qt::Key_PageUp);
    }
    // Two pages of 5 from 0 make 10, which is A in the box and the padded pair 0a in the code.
    QCOMPARE(box("txtGreenHex")->text(), QStringLiteral("A"));
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#ff0aff"));
}

void tst_frmRGB::decimalTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("code");
    QTest::newRow("3") << "3"
                       << "3" << 3 << "3"
                       << "#03FFFF";
    QTest::newRow("30") << "30"
                        << "30" << 30 << "1E"
                        << "#1EFFFF";
    // Typed key by key, 3 and 30 are accepted and move the slider. 300 is above 255, so it stays
    // in the box as typed while everything else remains at 30.
    QTest::newRow("300 is refused") << "300"
                                    << "300" << 30 << "1E"
                                    << "#1EFFFF";
    // The zeros in front are dropped as the box is rewritten, so the text ends as the plain
    // number.
    QTest::newRow("007 becomes 7") << "007"
                                   << "7" << 7 << "7"
                                   << "#07FFFF";
    // None of the three keys makes a number, so the channel keeps its starting 255 and the box
    // keeps the letters.
    QTest::newRow("abc is refused") << "abc"
                                    << "abc" << 255 << "FF"
                                    << "#FFFFFF";
}

void tst_frmRGB::decimalTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, decimal);
    QFETCH(int, slider);
    QFETCH(QString, hex);
    QFETCH(QString, code);
    typeOver("txtRed", typed);
    QCOMPARE(box("txtRed")->text(), decimal);
    QCOMPARE(control<QSlider>("SliderR")->value(), slider);
    QCOMPARE(box("txtRedHex")->text(), hex);
    QCOMPARE(box("txtHTMLColour")->text(), code);
}

void tst_frmRGB::hexTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("code");
    // The first key makes 15 and the second 250. Both change the value, so the box is rewritten in
    // capitals each time.
    QTest::newRow("fa") << "fa"
                        << "FA"
                        << "250"
                        << "#FAFFFF";
    // Unlike the decimal box, which keeps a text it cannot read, this one takes it as 0 and shows
    // that.
    QTest::newRow("G") << "G"
                       << "0"
                       << "0"
                       << "#00FFFF";
}

void tst_frmRGB::hexTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, hex);
    QFETCH(QString, decimal);
    QFETCH(QString, code);
    typeOver("txtRedHex", typed);
    QCOMPARE(box("txtRedHex")->text(), hex);
    QCOMPARE(box("txtRed")->text(), decimal);
    QCOMPARE(box("txtHTMLColour")->text(), code);

    // Emptied: reads 0 as well.
    typeOver("txtRedHex", "5");
    // The 5 was the only character, so the box is empty for a moment and is then filled with 0.
    QTest::keyClick(box("txtRedHex"), Qt::Key_Backspace);
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("0"));
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#00FFFF"));
}

void tst_frmRGB::hexPastedInOtherCaseIsKept() {
    // ff is 255, the value the channel already has. Nothing changes, so no handler rewrites the
    // box and the pasted letters stay; a new value, as in hexTyped, would come back in capitals.
    pasteOver("txtRedHex", "ff");
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("ff"));
    QCOMPARE(box("txtRed")->text(), QStringLiteral("255"));
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#FFFFFF"));
}

void tst_frmRGB::paddedPairKeptAfterLowerCaseOff() {
    // Typed as a decimal, 10 fills the hexadecimal box from the number, as A without padding.
    typeOver("txtRed", "10");
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("A"));
    QCheckBox* lower = control<QCheckBox>("chkLowerCase");
    QTest::mouseClick(lower, Qt::LeftButton);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#0affff"));
    // The rewritten code has been split into pairs again, which puts the two-digit 0A in the box.
    // The value is still 10, so nothing shortens it.
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("0A"));
    QTest::mouseClick(lower, Qt::LeftButton);
    QCOMPARE(lower->checkState(), Qt::Unchecked);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#0AFFFF"));
    QCOMPARE(box("txtRedHex")->text(), QStringLiteral("0A"));
}

// When a handler rewrites the box being typed in, the cursor stays where it was, so typing goes on.
void tst_frmRGB::typingGoesOnAfterARewrite() {
    QLineEdit* code = box("txtHTMLColour");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_End);
    // Leaves #FFFFF, which is filled out to #FFFFF0, with the cursor after the last character the
    // user still has.
    QTest::keyClick(code, Qt::Key_Backspace);
    QCOMPARE(code->text(), QStringLiteral("#FFFFF0"));
    QCOMPARE(code->cursorPosition(), 6);
    QTest::keyClicks(code, "8");
    QCOMPARE(code->text(), QStringLiteral("#FFFFF8"));
    QCOMPARE(code->cursorPosition(), 7);
    // The 8 has replaced the 0 that was filled in, making the pair F8: 15 * 16 + 8 = 248.
    QCOMPARE(box("txtBlue")->text(), QStringLiteral("248"));

    QLineEdit* red = box("txtRed");
    red->setFocus();
    QTest::keyClick(red, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(red, "0");
    // The box holds 09 for a moment and is rewritten as 9. The cursor must end up after the 9, or
    // the next digit would go in front of it.
    QTest::keyClicks(red, "9");
    QCOMPARE(red->text(), QStringLiteral("9"));
    QTest::keyClicks(red, "9");
    QCOMPARE(red->text(), QStringLiteral("99"));
    QCOMPARE(red->cursorPosition(), 2);

    // What a rewrite adds after the cursor is selected, for the next key to type over; Backspace still takes back
    // the character typed.
    code->setFocus();
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(code, "#1");
    QCOMPARE(code->text(), QStringLiteral("#100000"));
    // The cursor stands after "#1", and the five zeros filled in behind it are selected.
    QCOMPARE(code->selectedText(), QStringLiteral("00000"));
    QCOMPARE(code->cursorPosition(), 2);
    // In an ordinary text box this would delete just the selection. Here it has to take back the 1
    // as well, or the zeros would be filled in again at once and the key would seem to do nothing.
    QTest::keyClick(code, Qt::Key_Backspace);
    QCOMPARE(code->text(), QStringLiteral("#000000"));
    QCOMPARE(code->cursorPosition(), 1);
    QTest::keyClicks(code, "2");
    QCOMPARE(code->text(), QStringLiteral("#200000"));
    // The 2 has typed over the first zero: 20 in hexadecimal is 32.
    QCOMPARE(box("txtRed")->text(), QStringLiteral("32"));
}

void tst_frmRGB::sampleShowsTheEditorsColours() {
    // A fresh window, before start-up paints anything, shows the platform's own label colours.
    Editor editor;
    // Uses its own editor and window, since opening the fixture's has already given the sample its
    // colours. The editor is declared first and so outlives the window that refers to it.
    frmRGB window(editor);
    const QLabel* sample = window.findChild<QLabel*>(QStringLiteral("lblMain"));
    const QPalette standard = QApplication::palette(sample);
    QCOMPARE(sample->palette().color(QPalette::Window), standard.color(QPalette::Window));
    QCOMPARE(sample->palette().color(QPalette::WindowText), standard.color(QPalette::WindowText));
    // Writes the three channels of the background, the target a new editor starts with. The text
    // colour has not been written, so the label goes on using the platform's.
    for (const Channel channel : kChannels) {
        editor.writeDecimalText(channel, "16");
    }
    QCOMPARE(sample->palette().color(QPalette::Window), QColor(16, 16, 16));
    QCOMPARE(sample->palette().color(QPalette::WindowText), standard.color(QPalette::WindowText));
}

void tst_frmRGB::greyLowerCaseIsShownAndClickedOff() {
    // 2 is the grey, partly checked state, which gives lower-case codes just as 1 does.
    m_editor->writeLowerCase(2);
    QCheckBox* lower = control<QCheckBox>("chkLowerCase");
    QCOMPARE(lower->checkState(), Qt::PartiallyChecked);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#ffffff"));
    QTest::mouseClick(lower, Qt::LeftButton);
    // The click takes the grey box to unchecked and the next one to checked; neither leads back to
    // grey.
    QCOMPARE(m_editor->lowerCase(), 0);
    QCOMPARE(box("txtHTMLColour")->text(), QStringLiteral("#FFFFFF"));
    QTest::mouseClick(lower, Qt::LeftButton);
    QCOMPARE(m_editor->lowerCase(), 1);
}

// The tool tip is worked out when it is asked for, and the accessible description says the same.
void tst_frmRGB::sampleTellsItsContrastAndNames() {
    QLabel* sample = control<QLabel>("lblMain");
    // Sends the event that hovering would cause. sendEvent returns only once it has been handled,
    // so the text can be read straight away.
    const auto tip = [sample] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), sample->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(sample, &help);
        return QToolTip::text();
    };
    // Reads the description through the accessibility interface, as a screen reader would.
    const auto description = [sample] {
        return QAccessible::queryAccessibleInterface(sample)->text(QAccessible::Description);
    };
    // The explanations are the same for every pair of colours, so each expected text below spells
    // out only the part that changes.
    const QString wcag = QStringLiteral("\n(how much lighter the light colour is;\nbody text needs 4.5:1)\n");
    const QString apca = QStringLiteral(
        "\n(how strong the lightness contrast looks;\nbody text wants about 75, minus is light on dark)");
    const QString menu =
        QStringLiteral("\n\nRight click for Pick from Screen (Ctrl+Shift+P),\nPaste Colour (Ctrl+Shift+V), "
                       "Copy Contrast,\nSwap Text and Background (Ctrl+Shift+X),\nFix Contrast and Preview as");
    QCOMPARE(tip(), "Text #000000 = black\non #FFFFFF = white\nWCAG 2 ratio 21.00:1\nAAA for all text" + wcag +
                        "APCA Lc 106.0" + apca + menu);
    typeOver("txtHTMLColour", "#1e90ff");
    // The background is the target at first, so the typed code becomes the colour behind the black
    // text. The = says that the colour is exactly the one named.
    QCOMPARE(tip(), "Text #000000 = black\non #1E90FF = dodger blue\nWCAG 2 ratio 6.48:1\n"
                    "AA for all text, AAA for large text only" +
                        wcag + "APCA Lc 45.1" + apca + menu);
    QTest::mouseClick(control<QRadioButton>("optForeground"), Qt::LeftButton);
    typeOver("txtHTMLColour", "#1f90fe");
    QCOMPARE(tip(), QString::fromUtf8("Text #1F90FE \u2248 dodger blue\non #1E90FF = dodger blue\nWCAG 2 ratio "
                                      "1.00:1\nfails AA, even for large text") +
                        wcag + "APCA Lc 0.0" + apca + menu);
    // The codes follow the lower-case option, as Copy Contrast's do.
    QTest::mouseClick(control<QCheckBox>("chkLowerCase"), Qt::LeftButton);
    QVERIFY2(tip().startsWith(QString::fromUtf8("Text #1f90fe \u2248 dodger blue\non #1e90ff = dodger blue\n")),
             qPrintable(tip()));
    QCOMPARE(description(), tip());
    QCOMPARE(QAccessible::queryAccessibleInterface(sample)->text(QAccessible::Name), QStringLiteral("Sample"));
}

void tst_frmRGB::copyAsThroughTheCodeFieldsMenu_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("lowerCase");
    // The position in the Copy as submenu, counted from 0. It depends on the code: without the
    // letter-case entry the others move up by one.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<int>("entries");
    // The first entry offers the opposite of what the field shows: small letters here, capitals in
    // the row with lower case switched on.
    QTest::newRow("other letter case") << "#1E90FF" << false << 0 << "#1e90ff" << 6;
    QTest::newRow("without #") << "#1E90FF" << false << 1 << "1E90FF" << 6;
    QTest::newRow("css rgb") << "#1E90FF" << false << 2 << "rgb(30, 144, 255)" << 6;
    QTest::newRow("css hsl") << "#1E90FF" << false << 3 << "hsl(209.6, 100%, 55.9%)" << 6;
    QTest::newRow("css oklch") << "#1E90FF" << false << 4 << "oklch(0.652 0.19 253.205)" << 6;
    QTest::newRow("hexadecimal number") << "#1E90FF" << false << 5 << "0x1E90FF" << 6;
    QTest::newRow("other letter case of lower case") << "#1E90FF" << true << 0 << "#1E90FF" << 6;
    QTest::newRow("without # in lower case") << "#1E90FF" << true << 1 << "1e90ff" << 6;
    QTest::newRow("hexadecimal number in lower case") << "#1E90FF" << true << 5 << "0x1e90ff" << 6;
    // A code without a letter reads the same in either case: that entry is left out.
    QTest::newRow("no letter, without # first") << "#123456" << false << 0 << "123456" << 5;
    // The last of five entries, so position 4 where the rows with letters have 5.
    QTest::newRow("no letter in lower case") << "#123456" << true << 4 << "0x123456" << 5;
}

// A right click opens the standard menu with "Copy as" added; a click on an entry copies exactly what it is named.
void tst_frmRGB::copyAsThroughTheCodeFieldsMenu() {
    QFETCH(QString, code);
    QFETCH(bool, lowerCase);
    QFETCH(int, entry);
    QFETCH(QString, copied);
    QFETCH(int, entries);
    typeOver("txtHTMLColour", code);
    if (lowerCase) {
        QTest::mouseClick(control<QCheckBox>("chkLowerCase"), Qt::LeftButton);
    }
    // Emptied so that a text left by an earlier row cannot pass for a fresh copy.
    QGuiApplication::clipboard()->clear();
    QStringList standardEntries;
    QStringList copyAsEntries;
    // Set in the innermost step. Without it a menu that did not open would leave the lists empty
    // and the failure hard to place.
    bool clicked = false;

    // Set up before the right click, because that call returns only when the menu has closed
    // again. The timers fire while the menu is open and are the only way to work it from here.
    QTimer::singleShot(50, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* copyAs = nullptr;
        for (QAction* action : menu->actions()) {
            standardEntries << action->text();
            // The entry that opens a submenu is taken as Copy as; its caption is checked at the
            // end.
            if (action->menu() != nullptr) {
                copyAs = action;
            }
        }
        QVERIFY(copyAs != nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copyAs).center());
        // Gives the submenu time to open. copyAs is captured by value because the outer function
        // will have returned by then; the captures by reference belong to the test function, which
        // is still waiting in the right click.
        QTimer::singleShot(50, this, [&, copyAs] {
            QMenu* submenu = copyAs->menu();
            QVERIFY(submenu->isVisible());
            for (QAction* action : submenu->actions()) {
                copyAsEntries << action->text();
            }
            // Clicks the middle of the entry instead of triggering its action, so the menu's own
            // mouse handling is tested too, and the click closes the menu.
            QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(submenu->actions()[entry]).center());
            clicked = true;
        });
    });
    QLineEdit* field = box("txtHTMLColour");
    // A right click as the window system delivers it, which raises the field's context-menu request.
    QTest::mouseClick(m_window->windowHandle(), Qt::RightButton, {}, field->mapTo(m_window.get(), QPoint(10, 5)));

    QVERIFY(clicked);
    QVERIFY2(standardEntries.filter(QStringLiteral("Copy")).size() >= 1, qPrintable(standardEntries.join('|')));
    QVERIFY(standardEntries.filter(QStringLiteral("Paste")).size() >= 1);
    QVERIFY(standardEntries.contains(QStringLiteral("Copy &as")));
    // The access key is no other entry's.
    QCOMPARE(standardEntries.filter(QRegularExpression(QStringLiteral("&[Aa]"))).size(), 1);
    QCOMPARE(copyAsEntries.size(), entries);
    // The field's present text is not offered, as plain Copy already gives it.
    QVERIFY(!copyAsEntries.contains(field->text()));
    QCOMPARE(copyAsEntries[entry], copied);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // Copying in another format leaves the field itself alone.
    QCOMPARE(field->text(), lowerCase ? code.toLower() : code);
}

void tst_frmRGB::plainCopyTakesWhatTheFieldShows() {
    QTest::mouseClick(control<QCheckBox>("chkLowerCase"), Qt::LeftButton);
    QLineEdit* code = box("txtHTMLColour");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(code, Qt::Key_C, Qt::ControlModifier);
    // Standard copying takes the text as shown, in lower case here, with no conversion.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#ffffff"));
}

// The code field says what its right click offers, worked out when first hovered or focused.
void tst_frmRGB::codeFieldTellsItsMenu() {
    QLineEdit* field = box("txtHTMLColour");
    // Empty until asked for: the hint is set by the first hover or focus, not when the window is
    // built.
    QCOMPARE(field->toolTip(), QString());
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &hover);
    const QString hint =
        QStringLiteral("Right click for Pick from Screen (Ctrl+Shift+P),\nPaste Colour (Ctrl+Shift+V) and Copy as");
    QCOMPARE(field->toolTip(), hint);
    // The field has its hint by now, so a new window is needed to show that focus alone brings it.
    // The field must be looked up again, as the old one went with its window.
    closeWindow();
    QVERIFY(openWindow());
    field = box("txtHTMLColour");
    field->setFocus(Qt::TabFocusReason);
    // No hover has taken place in this window, so the description can come only from the focus.
    QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description), hint);
}

void tst_frmRGB::keepOnTopHint() {
    // The offscreen platform keeps no window on top, as a Wayland desktop does not: the box says so when it is
    // first hovered, and points at no menu that a title bar may lack.
    QCheckBox* onTop = control<QCheckBox>("chkOnTop");
    QCOMPARE(onTop->toolTip(), QString());
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), onTop->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(onTop, &hover);
    // Kept for the comparison at the end, where the hint given on focus must be the same text.
    const QString hint = onTop->toolTip();
    QVERIFY2(hint.contains(QStringLiteral("does not let a program keep its own window on top")), qPrintable(hint));
    QVERIFY2(hint.contains(QStringLiteral("window manager's own always-on-top")), qPrintable(hint));
    QVERIFY2(hint.contains(QStringLiteral("still remembered")), qPrintable(hint));
    QVERIFY2(!hint.contains(QStringLiteral("menu")), qPrintable(hint));

    // Focus alone, as a screen reader's user reaches the box, also gives it its tooltip.
    closeWindow();
    QVERIFY(openWindow());
    // The earlier pointer belonged to the window just closed.
    onTop = control<QCheckBox>("chkOnTop");
    onTop->setFocus(Qt::TabFocusReason);
    QCOMPARE(onTop->toolTip(), hint);
}

// Makes the application object that widgets, the clipboard and the focus need before any test
// runs.
QTEST_MAIN(tst_frmRGB)
#include "tst_frm_rgb.moc"
