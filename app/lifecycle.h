#pragma once

// The start-up sequence, run while the window loads, restores the ten settings into the window and the editor and
// paints both sample colours; the shut-down sequence, run while the window unloads, saves them.
//
//   SettingsStore --ReadSettings--> StoredSettings --StartUp--> WindowPlacement (the position), chkOnTop,
//                                                               Editor::restoreStoredState (lower case, target,
//                                                               channel texts, other colour)
//   frmRGB, Editor, WindowPlacement --SettingsOf--> StoredSettings --ShutDown--> SettingsStore --commit--> the INI
//                                                                                                       file

#include "settings/settings_keys.h"
#include "ui/desktop/window_placement.h"

#include <QString>

class QTextStream;

namespace prismel {

class SettingsStore;
class frmRGB;

/// A stored value that does not convert takes its default, with a one-line warning naming the key and the file.
/// Returns the window's placement, which the shut-down saves.
WindowPlacement StartUp(const SettingsStore& store, frmRGB& window, QTextStream& warnings);

/// The ten values as shut-down saves them: the fields, the options and the position the placement saves.
StoredSettings SettingsOf(frmRGB& window, const WindowPlacement& placement);

/// Saves all ten settings. On failure returns false and describes the failure, with the file's path, in error; the
/// previous file is then left as it was.
bool ShutDown(SettingsStore& store, frmRGB& window, const WindowPlacement& placement, QString* error);

} // namespace prismel
