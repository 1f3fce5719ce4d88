#pragma once

// The Recent Colours submenu of the code field's and the sample's context menus, just below Paste Colour:
//
//   Recent Colours ▸  [swatch] #1E90FF      newest first, the codes in the selected letter case
//                     [swatch] #FF6347
//                     ─────────
//                     Clear Recent Colours
//
// With nothing kept it holds one disabled entry, "No Recent Colours". Its entries are made, and the recent colours
// read, only when it opens.

class QMenu;

namespace prismel {

class Editor;
class RecentColours;

/// Adds "Recent Colours" (access key E) below Paste Colour, or at the end of a menu without it. A chosen entry comes
/// into the editor as any colour from outside does (Editor::enterColour). Without recent colours it holds only
/// "No Recent Colours".
void AddRecentColoursMenu(QMenu& menu, Editor& editor, RecentColours* recent);

} // namespace prismel
