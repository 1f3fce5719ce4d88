#include "swap_colours.h"

#include "editor.h"

namespace prismel {

void SwapSampleColours(Editor& editor) {
    const std::optional<Target> target = editor.target();
    if (!target) {
        return;
    }
    const Target other = *target == Target::Foreground ? Target::Background : Target::Foreground;
    // Selecting the selected target again exchanges the code with the set-aside colour: the target's sample takes
    // the other colour, and the target's own colour is set aside.
    editor.deselectTarget(*target);
    editor.selectTarget(*target);
    // Over to the other target, which takes the set-aside colour, and back, which brings the first colour back.
    editor.selectTarget(other);
    editor.selectTarget(*target);
}

} // namespace prismel
