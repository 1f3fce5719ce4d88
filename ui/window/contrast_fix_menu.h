#pragma once

// The sample menu's Fix Contrast submenu: the text or the background moved to the nearest colour that reaches AA
// (4.5:1) or AAA (7:1) against the other, as contrast_fix.h finds it. Each entry is worked out as the menu is built;
// an entry whose colour already reaches its ratio, or cannot reach it either way, is disabled, and its tool tip says
// why. The chosen colour goes in through the editor's enterSampleColour, as a person would type it.

class QMenu;

namespace prismel {

class Editor;
class SampleView;

/// "&Fix Contrast" and its four entries, at the end of the menu, for the sample's colours as they are now.
void AddFixContrastMenu(QMenu& menu, Editor& editor, const SampleView& sample);

} // namespace prismel
