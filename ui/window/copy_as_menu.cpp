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
    QMenu* copyAs = menu.addMenu(QStringLiteral("Copy &as"));
    copyAs->setObjectName(QStringLiteral("copyAsMenu"));
    copyAs->setToolTipsVisible(true);
    // Each entry is named by exactly the text it copies, so that what is seen and what a screen reader says is the
    // text itself; the kind of form is only its tool tip.
    const std::pair<const char*, std::string> forms[] = {
        {"The code in the other letter case", CodeInOtherCase(r, g, b, lower)},
        {"The code without #", CodeWithoutHash(r, g, b, lower)},
        {"CSS rgb()", CssRgb(r, g, b)},
        {"CSS hsl()", CssHsl(r, g, b)},
        {"CSS oklch()", CssOklch(r, g, b)},
        {"Hexadecimal number", HexLiteral(r, g, b, lower)},
    };
    // An entry that would copy just what the field shows (the other letter case of a code without a letter) is left
    // out.
    const std::string shown = CodeOf(PackColour(r, g, b), lower);
    for (const auto& [kind, text] : forms) {
        if (text == shown) {
            continue;
        }
        const QString copied = QString::fromStdString(text);
        QAction* action = copyAs->addAction(copied);
        action->setToolTip(QString::fromLatin1(kind));
        action->setData(copied);
        QObject::connect(action, &QAction::triggered, copyAs,
                         [copied] { QGuiApplication::clipboard()->setText(copied); });
    }
}

} // namespace prismel
