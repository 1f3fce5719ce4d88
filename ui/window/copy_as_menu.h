#pragma once

// The code field's context menu: the standard entries, then "Copy as" (access key A) with the other forms of the
// colour, each entry named by the text it copies.

class QMenu;
class QWidget;

namespace prismel {

class Editor;

/// Adds the "Copy as" submenu, whose entries show what they copy.
void AddCopyAsMenu(QMenu& menu, const Editor& editor);

} // namespace prismel
