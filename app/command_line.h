#pragma once

// The desktop's conventions for a program's command line, and nothing more: --help and --version print their short
// texts and end the program before any window exists; the toolkit's own options (-style, -platform and the others)
// pass through to it; anything else is refused in one line.

#include <cstdio>
#include <optional>

namespace prismel {

/// Handles the command line before the application object exists. Returns the exit status when the program is to
/// end now (0 after --help or --version, 2 for an argument it does not know), nothing when it is to open its window.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

} // namespace prismel
