// The sample menu's Fix Contrast entries: which are enabled, what their tool tips say, and what choosing one does to
// the fields, the sample and the set-aside colour.

#include "core/copy_formats.h"
#include "core/editor.h"
#include "ui/window/frm_rgb.h"
#include "ui/window/sample_menu.h"
#include "ui/window/sample_view.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

using prismel::Target;

// Tries the sample menu's contrast fixes against a real window and its editor. Qt Test calls init
// and cleanup around each data row, so a row starts with a newly opened window and no menu. The
// colours go into the editor first, then a menu is built from that state, an entry is looked up by
// object name, and its enabled state and tool tip are compared before it is triggered. Colours and
// letter case must therefore be set before an entry is asked for.
class tst_ContrastFixMenu : public QObject, private prismel::testing::WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void entriesNameTheirRatios();
    void writesInTheSelectedLetterCase();

private:
    /// Gives the sample these colours as a person would, with the target options, and leaves the target selected.
    void setSample(const QString& text, const QString& background, Target target);
    /// The Fix Contrast submenu of a freshly built sample menu, kept alive by the test.
    QMenu* fixMenu();
    // Returns null both when the submenu is missing and when it has no entry of that name, so
    // callers check the result first. The action lives in the menu held by m_menu and is good only
    // until the next call or cleanup.
    QAction* fixEntry(const char* objectName);
    QString code() const { return control<QLineEdit>("txtHTMLColour")->text(); }

    std::unique_ptr<QMenu> m_menu;
};

void tst_ContrastFixMenu::init() {
    QVERIFY(openWindow());
}

void tst_ContrastFixMenu::cleanup() {
    // The menu was built on references to the window, the editor and the code field, so it goes
    // before they do.
    m_menu.reset();
    closeWindow();
}

// writeCode acts on the selected target, so a selection comes before each write. The last
// selection decides which colour the fields show and which is set aside: with Target::Background,
// "#FFFFFF" on "#1E90FF" leaves #1E90FF in the code field and #FFFFFF aside.
void tst_ContrastFixMenu::setSample(const QString& text, const QString& background, Target target) {
    m_editor->selectTarget(Target::Foreground);
    m_editor->writeCode(text.toStdString());
    m_editor->selectTarget(Target::Background);
    m_editor->writeCode(background.toStdString());
    m_editor->selectTarget(target);
}

QMenu* tst_ContrastFixMenu::fixMenu() {
    m_menu =
        prismel::BuildSampleMenu(*m_window, *m_editor, m_window->sampleView(), *control<QLineEdit>("txtHTMLColour"));
    // Looks through the top level of the sample menu only, and by object name, so that a changed
    // caption or access key does not lose the submenu.
    for (QAction* action : m_menu->actions()) {
        if (action->menu() != nullptr && action->menu()->objectName() == QLatin1String("fixContrastMenu")) {
            return action->menu();
        }
    }
    return nullptr;
}

QAction* tst_ContrastFixMenu::fixEntry(const char* objectName) {
    QMenu* menu = fixMenu();
    if (menu == nullptr) {
        return nullptr;
    }
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(objectName)) {
            return action;
        }
    }
    return nullptr;
}

// In the rows with a disabled entry the two last columns repeat the starting colours; entries()
// returns before it would compare them.
void tst_ContrastFixMenu::entries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("textIsTarget");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("textAfter"); // the sample's colours after choosing the entry, if it is enabled
    QTest::addColumn<QString>("backgroundAfter");

    // #777777 on white is 4.47:1: short of AA. Lighter text cannot pass on white; a lighter background than white
    // there is none, and no background reaches 7:1 behind a middle grey.
    QTest::newRow("text to AA, darker only") << "#777777"
                                             << "#FFFFFF" << false << "fixTextToAA" << true
                                             << "No lighter text reaches 4.5:1; makes it darker: #767676, 4.54:1."
                                             << "#767676"
                                             << "#FFFFFF";
    QTest::newRow("text to AAA, darker only") << "#777777"
                                              << "#FFFFFF" << true << "fixTextToAAA" << true
                                              << "No lighter text reaches 7:1; makes it darker: #595959, 7.00:1."
                                              << "#595959"
                                              << "#FFFFFF";
    // The range that passes is narrow: behind #777777 pure black gives 4.69:1, #060606 gives
    // 4.52:1, and #070707 already falls just short of 4.5:1. The expected colour is thus the
    // lightest grey that still passes.
    QTest::newRow("background to AA, darker only")
        << "#777777"
        << "#FFFFFF" << false << "fixBackgroundToAA" << true
        << "No lighter background reaches 4.5:1; makes it darker: #060606, 4.52:1."
        << "#777777"
        << "#060606";
    // Same colours and same result as the row before, but now the colour being fixed is the one
    // set aside. The fields must go on showing the text colour.
    QTest::newRow("background to AA with the text as target")
        << "#777777"
        << "#FFFFFF" << true << "fixBackgroundToAA" << true
        << "No lighter background reaches 4.5:1; makes it darker: #060606, 4.52:1."
        << "#777777"
        << "#060606";
    // White behind #777777 gives about 4.48:1 and black 4.69:1, so 7:1 lies beyond both ends.
    QTest::newRow("background to AAA, out of reach")
        << "#777777"
        << "#FFFFFF" << false << "fixBackgroundToAAA" << false
        << "No background of this hue reaches 7:1 behind this text, darker or lighter."
        << "#777777"
        << "#FFFFFF";
    // Either way reaches; lighter changes the lightness less.
    QTest::newRow("text to AA, both ways")
        << "#808080"
        << "#767676" << false << "fixTextToAA" << true << "Makes the text #FEFEFE, 4.50:1."
        << "#FEFEFE"
        << "#767676";
    // Black on white passes everything already.
    QTest::newRow("text already AAA") << "#000000"
                                      << "#FFFFFF" << false << "fixTextToAAA" << false
                                      << "The text already reaches 7:1 on this background: 21.00:1."
                                      << "#000000"
                                      << "#FFFFFF";
    QTest::newRow("background already AA") << "#000000"
                                           << "#FFFFFF" << true << "fixBackgroundToAA" << false
                                           << "The background already reaches 4.5:1 behind this text: 21.00:1."
                                           << "#000000"
                                           << "#FFFFFF";
    // A saturated background keeps its hue and loses chroma only where the gamut narrows.
    QTest::newRow("dodger blue background to AAA") << "#FFFFFF"
                                                   << "#1E90FF" << false << "fixBackgroundToAAA" << true
                                                   << "No lighter background reaches 7:1; makes it darker: #0059A7, "
                                                      "7.03:1."
                                                   << "#FFFFFF"
                                                   << "#0059A7";
}

void tst_ContrastFixMenu::entries() {
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(bool, textIsTarget);
    QFETCH(QString, entry);
    QFETCH(bool, enabled);
    QFETCH(QString, toolTip);
    QFETCH(QString, textAfter);
    QFETCH(QString, backgroundAfter);
    const Target target = textIsTarget ? Target::Foreground : Target::Background;
    setSample(text, background, target);

    // The Latin-1 copy is a temporary that lasts until the end of this statement, long enough for
    // the lookup.
    QAction* action = fixEntry(entry.toLatin1().constData());
    QVERIFY(action != nullptr);
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->toolTip(), toolTip);
    // A QMenu shows the tool tips of its actions only when told to, so correct texts alone would
    // not reach the user.
    const auto* menu = qobject_cast<QMenu*>(action->parent());
    QVERIFY(menu != nullptr && menu->toolTipsVisible());
    if (!enabled) {
        return;
    }
    action->trigger();

    const prismel::SampleView& view = m_window->sampleView();
    // False asks for upper-case codes, which is how the expected colours are written.
    QCOMPARE(QString::fromStdString(prismel::CodeOf(view.textColour(), false)), textAfter);
    QCOMPARE(QString::fromStdString(prismel::CodeOf(view.backColour(), false)), backgroundAfter);
    // A fix may write the colour that is not selected, and must leave the selection as it found
    // it.
    QCOMPARE(m_editor->target(), target);
    // The fields show the target's colour; the other one is set aside.
    QCOMPARE(code(), textIsTarget ? textAfter : backgroundAfter);
    QCOMPARE(QString::fromStdString(m_editor->strOtherColour()), textIsTarget ? backgroundAfter : textAfter);
    QCOMPARE(prismel::testing::EndStateHolds(*m_editor), true);
    // The sample's tool tip and description tell the new ratio.
    const QString ratio = toolTip.section(QLatin1Char(' '), -1).chopped(1);
    // The ratio is the tool tip's last word without its full stop: "... #767676, 4.54:1." gives
    // "4.54:1".
    QVERIFY2(view.description().contains(ratio), qPrintable(view.description() + " lacks " + ratio));
}

void tst_ContrastFixMenu::entriesNameTheirRatios() {
    QMenu* menu = fixMenu();
    QVERIFY(menu != nullptr);
    QStringList captions;
    for (QAction* action : menu->actions()) {
        captions << action->text();
    }
    // Comparing the whole list catches an added, missing or reordered entry as well as a changed
    // caption. The access keys T, E, B and A differ, so each picks one entry.
    QCOMPARE(captions, QStringList({"&Text to AA (4.5:1)", "T&ext to AAA (7:1)", "&Background to AA (4.5:1)",
                                    "B&ackground to AAA (7:1)"}));
    QCOMPARE(menu->title(), QStringLiteral("&Fix Contrast"));
}

void tst_ContrastFixMenu::writesInTheSelectedLetterCase() {
    setSample("#FFFFFF", "#1E90FF", Target::Background);
    // Set before the menu is built, because the tool tip quotes the code in the chosen letter case
    // too.
    m_editor->writeLowerCase(1);
    QAction* action = fixEntry("fixBackgroundToAA");
    QVERIFY(action != nullptr);
    QCOMPARE(action->toolTip(),
             QStringLiteral("No lighter background reaches 4.5:1; makes it darker: #0077db, 4.50:1."));
    action->trigger();
    // The background is the target, so the code field shows the fixed colour itself.
    QCOMPARE(code(), QStringLiteral("#0077db"));
}

QTEST_MAIN(tst_ContrastFixMenu)
#include "tst_contrast_fix_menu.moc"
