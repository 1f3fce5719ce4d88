#pragma once

#include <QIcon>

namespace prismel {

/// The program's own icon, drawn for it at 16, 32 and 48 pixels in 16 colours.
QIcon ProgramIcon();

} // namespace prismel
