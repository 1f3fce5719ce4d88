#pragma once

// Giving one of the sample's two colours a new value through the update network, as a person would type it.

#include "colour_text.h"
#include "editor.h"

namespace prismel {

/// Makes the sample's text (Foreground) or background colour the given one. For the selected target that is one
/// write of the code; for the other, the target goes over to it as Swap goes, the code is written and the target
/// comes back, so that the code, the sliders and the set-aside colour are what the network makes of them. The code
/// is written in the letter case the option selects. Nothing is done while neither target is selected.
void WriteSampleColour(Editor& editor, Target side, PackedColour colour);

} // namespace prismel
