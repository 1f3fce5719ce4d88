#pragma once

// The sample's context menu, built each time it opens:
//
//   Paste Colour        Ctrl+Shift+V
//   Copy Contrast
//   Swap Text and Background   Ctrl+Shift+X
//   Fix Contrast ▸ Text to AA (4.5:1), Text to AAA (7:1), Background to AA (4.5:1), Background to AAA (7:1)
//   ─────────
//   Preview as ▸ Normal Vision (checked by default), Protanopia, Deuteranopia, Tritanopia, Achromatopsia
//
// The entries act on the editor, the sample's view and the code field, never on the window. Another entry is one
// line: an Add...Entry call in BuildSampleMenu, or one on the built menu where the window opens it (as Pick from
// Screen is).

#include <QKeySequence>
#include <QString>

#include <memory>

class QMenu;
class QWidget;

namespace prismel {

class Editor;
class SampleView;

inline constexpr QKeyCombination kPasteColourKey = Qt::CTRL | Qt::SHIFT | Qt::Key_V;
inline constexpr QKeyCombination kSwapColoursKey = Qt::CTRL | Qt::SHIFT | Qt::Key_X;

/// The menu, a child of parent; Paste Colour's tool tip shows by codeBox.
std::unique_ptr<QMenu> BuildSampleMenu(QWidget& parent, Editor& editor, SampleView& sample, QWidget& codeBox);

/// "Paste Colour", access key O, with its shortcut shown; used by this menu and by the code field's.
void AddPasteColourEntry(QMenu& menu, Editor& editor, QWidget& codeBox);

/// What a right click on the sample offers, with the shortcuts, in short lines for its tool tip.
QString SampleMenuHint();
/// What a right click on the code field offers beyond the standard entries, with the shortcuts.
QString CodeMenuHint();

} // namespace prismel
