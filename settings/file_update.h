#pragma once

// A careful save of one per-user file: the read, the change and the replacement of the file at a path, done under
// its lock so that several copies of the program closing at once each see the others' saves. The file is found as
// FindFile finds it (links of the user or root followed to their end, only a regular file of the user ever read or
// replaced), nothing is made, changed or removed in a folder that another user could change, and the new file is
// written beside the old one, read back and renamed over it, so that a reader, or a crash, sees the old file whole
// or the new one whole. Any store of the program's own (the settings, the recent colours) saves through this.

#include "safe_file.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace prismel {

struct FileUpdate {
    /// How long to wait in all for another program that holds the lock.
    std::chrono::milliseconds lockTimeout{15000};
    /// Called once when the save has to wait for that program.
    std::function<void()> waiting;
    /// When not empty, why a file that stands there is not to be replaced (it could not be read earlier, say).
    QString keepExisting;
    /// A file over this is not read, and so not replaced.
    qint64 maxBytes = kMaxSettingsFileBytes;
    /// Turns the file as it stands (empty when there is none yet) into the new one; spot says where it stands, for
    /// keeping something beside it. On failure returns false with the reason in error, and nothing is replaced.
    std::function<bool(const FileSpot& spot, const QByteArray& previous, QByteArray* next, QString* error)> change;
};

/// Saves the file at path (its folders made 0700 where missing) as update.change makes it, under the lock file
/// "<name>.lock" beside it. The new file keeps the old one's permission bits, or is 0600. On failure returns false
/// with the reason in error, naming the folder or file at fault, and the file is as it was.
bool UpdateFile(const QString& path, const FileUpdate& update, QString* error);

} // namespace prismel
