/*
 * Builds a submenu of colour codes from the editor's sliders and letter case, read once, so an
 * entry shows and copies the colour of the moment the menu was made.
 */
#include "copy_as_menu.h"

#include "core/copy_formats.h"
#include "core/editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace prismel {

void AddCopyAsMenu(QMenu& menu, const Editor& editor) {
    const int r = editor.slider(Channel::Red);
    const int g = editor.slider(Channel::Green);
    const int b = editor.slider(Channel::Blue);
    const bool lower = editor.isLowerCase();
    QMenu* copyAs = menu.addMenu(QStringLiteral("Copy as"));
    copyAs->setObjectName(QStringLiteral("copyAsMenu"));
    const std::pair<const char*, std::string> forms[] = {
        {"Without #", CodeWithoutHash(r, g, b, lower)},
        {"Other letter case", CodeInOtherCase(r, g, b, lower)},
        {"CSS", CssRgb(r, g, b)},
        {"Hexadecimal number", HexLiteral(r, g, b, lower)},
    };
    for (const auto& [kind, text] : forms) {
        const QString copied = QString::fromStdString(text);
        // QMenu sets the text after a tab in the shortcut column, so the code lines up at the
        // right.
        QAction* action = copyAs->addAction(QStringLiteral("%1\t%2").arg(QString::fromLatin1(kind), copied));
        action->setData(copied);
        // The text is captured by value because forms ends with this function; the submenu as
        // context ends the connection with it.
        QObject::connect(action, &QAction::triggered, copyAs,
                         [copied] { QGuiApplication::clipboard()->setText(copied); });
    }
}

} // namespace prismel
