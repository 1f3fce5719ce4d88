#include "program_icon.h"

// The icons are compiled into this static library, whose resource initialiser a linker would otherwise drop.
static void InitialiseIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace prismel {

QIcon ProgramIcon() {
    InitialiseIconResources();
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/prismel-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace prismel
