#pragma once

// Where the per-user configuration lives, by the XDG base directory rules: $XDG_CONFIG_HOME when it is an absolute
// path (a relative one is ignored), else ~/.config, where ~ is $HOME when that is an absolute path, else the
// account's home in the password database.

#include <QString>

namespace prismel {

/// The user's configuration folder; empty when no home can be found at all.
QString UserConfigFolder();

/// The user's folder for state kept between runs ($XDG_STATE_HOME, else ~/.local/state), by the same rules; empty
/// when no home can be found at all.
QString UserStateFolder();

/// Mends the environment before anything reads it: a relative XDG_CONFIG_HOME is removed, and an unset or relative
/// HOME is set to the account's home, so that the toolkit's own files go to the right place too.
void MendHomeEnvironment();

} // namespace prismel
