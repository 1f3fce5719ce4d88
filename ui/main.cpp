// Prismel: assembles the editor and its window and runs the event loop.

#include "core/editor.h"
#include "ui/frm_rgb.h"
#include "ui/platform_choice.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    prismel::ChooseWindowPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Prismel"));
    QApplication::setApplicationVersion(QStringLiteral(PRISMEL_VERSION));

    prismel::Editor editor(QLocale().decimalPoint().toStdString());
    prismel::frmRGB window(editor);
    window.load();
    window.show();
    return QApplication::exec();
}
