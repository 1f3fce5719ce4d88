#pragma once

// The program's command line, read before the application object exists: --help and --version print their short
// texts and end the program before any window exists; --pick (with --format FORM and --lower) picks one colour with
// no window and prints it; a COLOUR, any text that Paste Colour reads, is the colour the window starts with; the
// toolkit's own options (-style, -platform and the others) pass through to it; anything else is refused in one line,
// its text escaped.

#include "core/colour_text.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace prismel {

struct NamedForm;

/// What the command line asks for beyond an ordinary start.
struct CommandLineRequest {
    /// --pick: one colour picked with no window of the program's own, printed in the form.
    bool pick = false;
    const NamedForm* form = nullptr;
    bool lowerCase = false;
    /// COLOUR: goes into the selected target as Paste Colour would, right after start.
    std::optional<PackedColour> colour;
};

/// Handles the command line. Returns the exit status when the program is to end now (0 after --help or --version, 2
/// for a usage error), nothing when it is to go on as the request says.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                                     CommandLineRequest* request = nullptr);

} // namespace prismel
