#pragma once

// Swapping the sample's text and background colours through the update network.

namespace prismel {

class Editor;

/// Exchanges the two sample colours and leaves the target as it was: afterwards the fields show the colour the other
/// target had, and the other colour is the one the target had. Done as a person could do it with the target
/// options, so that the code, the sliders and the set-aside colour stay what the network makes of them.
void SwapSampleColours(Editor& editor);

} // namespace prismel
