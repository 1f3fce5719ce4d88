/*
 * Builds the submenu from a constant table. For each row FixContrast moves one of the sample's two
 * colours against the other, and its result decides the tool tip, whether the entry is enabled and
 * which colour a click enters. The colours are read once, while the menu is built, so an entry
 * enters the very colour its tool tip was made from. The editor is changed by a triggered action,
 * not by building the menu.
 */
#include "contrast_fix_menu.h"

#include "sample_view.h"

#include "core/contrast.h"
#include "core/contrast_fix.h"
#include "core/copy_formats.h"
#include "core/editor.h"

#include <QMenu>

namespace prismel {

namespace {

// The ratio is computed with, while ratioText and the caption are what a person reads, so the
// three have to change together.
struct FixEntry {
    const char* caption;
    const char* objectName;
    Target side;
    double ratio;
    const char* ratioText;
};

// The ampersands give four different access keys, T, E, B and A, so one key picks an entry without
// ambiguity.
constexpr FixEntry kEntries[] = {
    {"&Text to AA (4.5:1)", "fixTextToAA", Target::Foreground, 4.5, "4.5:1"},
    {"T&ext to AAA (7:1)", "fixTextToAAA", Target::Foreground, 7.0, "7:1"},
    {"&Background to AA (4.5:1)", "fixBackgroundToAA", Target::Background, 4.5, "4.5:1"},
    {"B&ackground to AAA (7:1)", "fixBackgroundToAAA", Target::Background, 7.0, "7:1"},
};

// What the tool tip of an entry says: why it is disabled, or what it will do.
QString ToolTipOf(const FixEntry& entry, const ContrastFix& fix, PackedColour other, bool lowerCase) {
    const bool text = entry.side == Target::Foreground;
    const QString colour = QString::fromLatin1(text ? "text" : "background");
    const QString against = QString::fromLatin1(text ? "on this background" : "behind this text");
    const QString ratio = QString::fromLatin1(entry.ratioText);
    switch (fix.outcome) {
    case ContrastFixOutcome::AlreadyReaches:
        return QStringLiteral("The %1 already reaches %2 %3: %4.")
            .arg(colour, ratio, against, QString::fromStdString(FormatContrastRatio(ContrastRatio(fix.colour, other))));
    case ContrastFixOutcome::OutOfReach:
        return QStringLiteral("No %1 of this hue reaches %2 %3, darker or lighter.").arg(colour, ratio, against);
    case ContrastFixOutcome::Changed: break;
    }
    // From here on the outcome is Changed, and the two flags choose the wording: when one
    // direction cannot reach the ratio, the tip says why the colour went the other way.
    const QString result =
        QStringLiteral("%1, %2").arg(QString::fromStdString(CodeOf(fix.colour, lowerCase)),
                                     QString::fromStdString(FormatContrastRatio(ContrastRatio(fix.colour, other))));
    if (!fix.towardBlackReaches) {
        return QStringLiteral("No darker %1 reaches %2; makes it lighter: %3.").arg(colour, ratio, result);
    }
    if (!fix.towardWhiteReaches) {
        return QStringLiteral("No lighter %1 reaches %2; makes it darker: %3.").arg(colour, ratio, result);
    }
    return QStringLiteral("Makes the %1 %2.").arg(colour, result);
}

} // namespace

void AddFixContrastMenu(QMenu& menu, Editor& editor, const SampleView& sample) {
    QMenu* fixMenu = menu.addMenu(QStringLiteral("&Fix Contrast"));
    fixMenu->setObjectName(QStringLiteral("fixContrastMenu"));
    fixMenu->setToolTipsVisible(true);
    const PackedColour text = sample.textColour();
    const PackedColour background = sample.backColour();
    const bool lowerCase = editor.isLowerCase();
    const bool targetSelected = editor.target().has_value();
    for (const FixEntry& entry : kEntries) {
        const bool isText = entry.side == Target::Foreground;
        const PackedColour colour = isText ? text : background;
        const PackedColour other = isText ? background : text;
        const ContrastFix fix = FixContrast(colour, other, entry.ratio);
        QAction* action = fixMenu->addAction(QString::fromLatin1(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.objectName));
        action->setToolTip(ToolTipOf(entry, fix, other, lowerCase));
        // With no target selected the entry stays disabled even if a fix was found, though its
        // tool tip still describes that fix.
        action->setEnabled(targetSelected && fix.outcome == ContrastFixOutcome::Changed);
        // The side and the fixed colour are captured by value because fix ends with this pass of
        // the loop. The menu is the context object, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, &menu,
                         [&editor, side = entry.side, fixed = fix.colour] { editor.enterSampleColour(side, fixed); });
    }
}

} // namespace prismel
