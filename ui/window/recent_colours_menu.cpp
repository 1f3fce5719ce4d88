/*
 * Hangs a submenu into a given menu and builds its entries afresh at each opening, so that the
 * colours, their letter case and the swatch size are those of that moment. Adding it only finds
 * the place and connects aboutToShow; filling reads the colours, and a chosen entry hands its
 * colour to the editor. The connections keep the editor and the recent colours by address, so both
 * must outlive the menu.
 */
#include "recent_colours_menu.h"

#include "core/copy_formats.h"
#include "core/editor.h"
#include "core/recent_colours.h"
#include "ui/transfer/toolkit_colour.h"

#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace prismel {

namespace {

/// A square of the colour with a thin dark edge, so that a colour like the menu's own still shows.
QIcon SwatchOf(PackedColour colour, int side) {
    QPixmap swatch(side, side);
    swatch.fill(ToolkitColour(colour));
    QPainter painter(&swatch);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    // The one-pixel pen draws the right and bottom edges at x + width and y + height, so a side of
    // 16 needs 15 here to keep them on the last pixels.
    painter.drawRect(0, 0, side - 1, side - 1);
    return QIcon(swatch);
}

void FillRecentColours(QMenu& recentMenu, Editor& editor, RecentColours* recent) {
    // Also deletes the actions this menu owns, and their connections with them, so nothing piles
    // up from one opening to the next.
    recentMenu.clear();
    const std::vector<PackedColour> colours = recent != nullptr ? recent->colours() : std::vector<PackedColour>();
    if (colours.empty()) {
        QAction* none = recentMenu.addAction(QStringLiteral("No Recent Colours"));
        none->setObjectName(QStringLiteral("noRecentColours"));
        none->setEnabled(false);
        return;
    }
    const int side = recentMenu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &recentMenu);
    const bool lowerCase = editor.isLowerCase();
    for (const PackedColour colour : colours) {
        QAction* action =
            recentMenu.addAction(SwatchOf(colour, side), QString::fromStdString(CodeOf(colour, lowerCase)));
        action->setObjectName(QStringLiteral("recentColour"));
        QObject::connect(action, &QAction::triggered, &recentMenu, [&editor, colour] { editor.enterColour(colour); });
    }
    recentMenu.addSeparator();
    QAction* clear = recentMenu.addAction(QStringLiteral("&Clear Recent Colours"));
    clear->setObjectName(QStringLiteral("clearRecentColours"));
    // A null pointer never gets here: it gives an empty list, which returned above.
    QObject::connect(clear, &QAction::triggered, &recentMenu, [recent] { recent->clear(); });
}

} // namespace

void AddRecentColoursMenu(QMenu& menu, Editor& editor, RecentColours* recent) {
    auto* recentMenu = new QMenu(QStringLiteral("Rec&ent Colours"), &menu);
    recentMenu->setObjectName(QStringLiteral("recentColoursMenu"));
    QObject::connect(recentMenu, &QMenu::aboutToShow, recentMenu,
                     [recentMenu, &editor, recent] { FillRecentColours(*recentMenu, editor, recent); });
    // Filled when it opens; until then it holds one entry so that the toolkit shows it as a submenu.
    recentMenu->addAction(QStringLiteral("No Recent Colours"))->setEnabled(false);
    const QList<QAction*> actions = menu.actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("pasteColour")) {
            // A null position appends, which covers Paste Colour being the last entry.
            menu.insertMenu(i + 1 < actions.size() ? actions[i + 1] : nullptr, recentMenu);
            return;
        }
    }
    menu.addMenu(recentMenu);
}

} // namespace prismel
