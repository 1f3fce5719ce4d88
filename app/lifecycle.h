#pragma once

// The start-up sequence, run while the window loads, restores the ten settings into the window and the editor and
// paints both sample colours; the shut-down sequence, run while the window unloads, saves them.
//
//   SettingsStore --ReadSettings--> StoredSettings --StartUp--> frmRGB position, chkOnTop,
//                                                               Editor (lower case, target, channel texts, other
//                                                               colour)
//   frmRGB, Editor --SettingsOf--> StoredSettings --ShutDown--> SettingsStore --commit--> the INI file

#include "settings/settings_keys.h"

#include <QString>

class QTextStream;

namespace prismel {

class SettingsStore;
class frmRGB;

/// A stored value that does not convert takes its default, with a one-line warning naming the key and the file.
void StartUp(const SettingsStore& store, frmRGB& window, QTextStream& warnings);

/// The ten values as shut-down saves them: the fields, the options and where the window's frame stands.
StoredSettings SettingsOf(frmRGB& window);

/// Saves all ten settings. On failure returns false and describes the failure, with the file's path, in error; the
/// previous file is then left as it was.
bool ShutDown(SettingsStore& store, frmRGB& window, QString* error);

} // namespace prismel
