/*
 * Assembles the sample's context menu from small functions that each add one entry or submenu and
 * connect it to the editor, the sample's view or the code field. The paste entry and the two hint
 * texts also serve the code field, and hints and captions take their shortcuts from the same key
 * constants, so they cannot disagree. The connections hold references, so the editor, the view and
 * the code field must outlive the menu.
 */
#include "sample_menu.h"

#include "contrast_fix_menu.h"
#include "sample_view.h"

#include "core/copy_formats.h"
#include "core/editor.h"
#include "ui/picking/colour_picking.h"
#include "ui/transfer/colour_transfer.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace prismel {

namespace {

// The menu shows what follows the tab in its shortcut column. This is text only: no shortcut is
// set on the action, so the key itself has to be handled elsewhere.
QString WithShortcut(const char* caption, QKeyCombination key) {
    return QStringLiteral("%1\t%2").arg(QString::fromLatin1(caption),
                                        QKeySequence(key).toString(QKeySequence::NativeText));
}

QString KeyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

void AddCopyContrastEntry(QMenu& menu, const Editor& editor, const SampleView& sample) {
    QAction* action = menu.addAction(QStringLiteral("&Copy Contrast"));
    action->setObjectName(QStringLiteral("copyContrast"));
    // The colours and the letter case are read when the entry is chosen. They are the sample's
    // real colours, whatever preview is on, because the simulation is applied only in painting.
    QObject::connect(action, &QAction::triggered, &menu, [&editor, &sample] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(ContrastLine(sample.textColour(), sample.backColour(), editor.isLowerCase())));
    });
}

void AddSwapEntry(QMenu& menu, Editor& editor) {
    QAction* action = menu.addAction(WithShortcut("&Swap Text and Background", kSwapColoursKey));
    action->setObjectName(QStringLiteral("swapColours"));
    QObject::connect(action, &QAction::triggered, &menu, [&editor] { editor.swapSampleColours(); });
}

void AddPreviewMenu(QMenu& menu, SampleView& sample) {
    QMenu* preview = menu.addMenu(QStringLiteral("&Preview as"));
    preview->setObjectName(QStringLiteral("previewMenu"));
    // The group is exclusive by default, so one vision at a time carries the check mark.
    auto* group = new QActionGroup(preview);
    constexpr std::pair<ColourVision, const char*> kCaptions[] = {
        {ColourVision::Normal, "&Normal Vision"},        {ColourVision::Protanopia, "P&rotanopia"},
        {ColourVision::Deuteranopia, "&Deuteranopia"},   {ColourVision::Tritanopia, "&Tritanopia"},
        {ColourVision::Achromatopsia, "&Achromatopsia"},
    };
    for (const auto& [vision, caption] : kCaptions) {
        QAction* action = preview->addAction(QString::fromLatin1(caption));
        action->setCheckable(true);
        action->setChecked(sample.preview() == vision);
        group->addAction(action);
        // triggered is not raised by setChecked above, so building the menu never changes the
        // preview. The vision is copied into the connection, which outlives the loop.
        QObject::connect(action, &QAction::triggered, &menu, [&sample, vision = vision] { sample.setPreview(vision); });
    }
}

} // namespace

void AddPasteColourEntry(QMenu& menu, Editor& editor, QWidget& codeBox) {
    QAction* action = new QAction(WithShortcut("Paste C&olour", kPasteColourKey), &menu);
    action->setObjectName(QStringLiteral("pasteColour"));
    QObject::connect(action, &QAction::triggered, &menu, [&editor, &codeBox] { PasteColour(editor, codeBox); });
    // Below the standard Paste when the menu has one, else at the end.
    const QList<QAction*> actions = menu.actions();
    // Matches the standard entry by its object name or by its caption. The ampersand matters:
    // "Paste C&olour" does not begin with "&Paste", so this program's own entry is not taken for
    // the standard one.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("edit-paste") ||
            actions[i]->text().startsWith(QLatin1String("&Paste"))) {
            menu.insertAction(i + 1 < actions.size() ? actions[i + 1] : nullptr, action);
            return;
        }
    }
    menu.addAction(action);
}

QString SampleMenuHint() {
    return QStringLiteral("Right click for Pick from Screen (%1),\nPaste Colour (%2), Copy Contrast,\n"
                          "Swap Text and Background (%3),\nFix Contrast and Preview as")
        .arg(KeyText(kPickFromScreenKey), KeyText(kPasteColourKey), KeyText(kSwapColoursKey));
}

QString CodeMenuHint() {
    return QStringLiteral("Right click for Pick from Screen (%1),\nPaste Colour (%2) and Copy as")
        .arg(KeyText(kPickFromScreenKey), KeyText(kPasteColourKey));
}

// The menu has two owners, the returned pointer and the parent. Destroying the pointer first takes
// the menu off the parent's list of children, so it must be let go before the parent is destroyed.
std::unique_ptr<QMenu> BuildSampleMenu(QWidget& parent, Editor& editor, SampleView& sample, QWidget& codeBox) {
    auto menu = std::make_unique<QMenu>(&parent);
    menu->setObjectName(QStringLiteral("sampleMenu"));
    AddPasteColourEntry(*menu, editor, codeBox);
    AddCopyContrastEntry(*menu, editor, sample);
    AddSwapEntry(*menu, editor);
    AddFixContrastMenu(*menu, editor, sample);
    menu->addSeparator();
    AddPreviewMenu(*menu, sample);
    return menu;
}

} // namespace prismel
