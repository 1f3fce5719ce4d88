#pragma once

// `prismel --pick`: one colour picked from the screen with no window of the program's own, printed on standard
// output in the form asked for, and added to the recent colours; no setting is read or changed.

namespace prismel {

struct CommandLineRequest;

/// Runs the pick once the application object exists. Returns the exit status: 0 after a pick, 1 when it was
/// cancelled or failed.
int RunPickCommand(const CommandLineRequest& request);

} // namespace prismel
