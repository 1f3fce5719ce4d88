#include "sample_colour.h"

#include "copy_formats.h"

namespace prismel {

void WriteSampleColour(Editor& editor, Target side, PackedColour colour) {
    const std::optional<Target> target = editor.target();
    if (!target) {
        return;
    }
    // Selecting the selected target does nothing, so for it this is the one write of the code.
    editor.selectTarget(side);
    editor.writeCode(CodeOf(colour, editor.isLowerCase()));
    editor.selectTarget(*target);
}

} // namespace prismel
