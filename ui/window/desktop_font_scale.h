#pragma once

// The window's layout is fixed, designed for a 9 pt dialog font. A person who sets a larger general font on their
// desktop (qt6ct, KDE, GNOME's text scaling) wants larger text; so the whole window scales by the ratio of that font
// to the designed one, as it would at a higher dots-per-inch: the toolkit's scale factor grows by the ratio and the
// font goes back to the designed size, so the layout, the controls, the sample's font and the icons all grow
// together. The desktop's font is known only once the application object has loaded the desktop's theme, and the
// scale factor is read only when the application object is made, so a larger font makes the object a second time.
// Menus, tool tips and the loupe take the application font; it stays at the scaled size, also when the desktop's
// theme sets its own again later, so that they grow with the window and no more. At the designed size or smaller
// nothing changes.

#include <memory>

class QApplication;

namespace prismel {

/// The dialog font the layout was designed for, in points.
inline constexpr double kDesignedFontPointSize = 9.0;

/// How much to scale for a desktop font of that size: the ratio to the designed size, never less than 1.
double DesktopFontScale(double desktopPointSize);

/// Makes the application object, at the scale the desktop's font asks for. argc and argv as given to main().
std::unique_ptr<QApplication> MakeScaledApplication(int& argc, char** argv);

} // namespace prismel
