#pragma once

// The sample's context menu, built each time it opens:
//
//   Paste Colour        Ctrl+Shift+V
//   Copy Contrast
//   Swap Text and Background   Ctrl+Shift+X
//   ─────────
//   Preview as ▸ Normal Vision (checked by default), Protanopia, Deuteranopia, Tritanopia, Achromatopsia
//
// Another entry is one line: an Add...Entry(menu, window) call in BuildSampleMenu, or one on the built menu where
// the window opens it (as Pick from Screen is).

#include <QKeySequence>

#include <memory>

class QMenu;

namespace prismel {

class frmRGB;

inline constexpr QKeyCombination kPasteColourKey = Qt::CTRL | Qt::SHIFT | Qt::Key_V;
inline constexpr QKeyCombination kSwapColoursKey = Qt::CTRL | Qt::SHIFT | Qt::Key_X;

std::unique_ptr<QMenu> BuildSampleMenu(frmRGB& window);

/// "Paste Colour", access key O, with its shortcut shown; used by this menu and by the code field's.
void AddPasteColourEntry(QMenu& menu, frmRGB& window);

} // namespace prismel
