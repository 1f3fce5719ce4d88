#include "file_update.h"

#include "file_lock.h"

namespace prismel {

bool UpdateFile(const QString& path, const FileUpdate& update, QString* error) {
    const auto fail = [&](const QString& reason) {
        *error = reason;
        return false;
    };
    QString folderPath;
    QString fileName;
    SplitPath(path, &folderPath, &fileName);
    // Looked at first, so that nothing is made for a file that would be refused anyway. A folder that another user
    // can change is named first: whatever stands in it may be theirs.
    if (const FileSpot before = FindFile(path); !before.writeRefusal.isEmpty() || !before.refusal.isEmpty()) {
        return fail(before.writeRefusal.isEmpty() ? before.refusal : before.writeRefusal);
    }
    const SafeFolder folder = SafeFolder::Open(folderPath, SafeFolder::Missing::Make, error);
    if (!folder.isOpen()) {
        return false;
    }
    if (!folder.writeRefusal().isEmpty()) {
        return fail(folder.writeRefusal());
    }

    FileLock lock;
    if (!lock.take(folder, fileName + QStringLiteral(".lock"), update.lockTimeout, update.waiting, error)) {
        return false;
    }

    // Looked at again under the lock, where nobody else saves.
    const FileSpot spot = FindFile(folder, fileName);
    if (!spot.writeRefusal.isEmpty() || !spot.refusal.isEmpty()) {
        return fail(spot.writeRefusal.isEmpty() ? spot.refusal : spot.writeRefusal);
    }
    if (spot.exists && !update.keepExisting.isEmpty()) {
        return fail(update.keepExisting);
    }
    RemoveStaleScratchFiles(spot.folder);

    QByteArray previous;
    QString reason;
    if (spot.exists && !ReadFileBounded(spot.folder, spot.name, &previous, &reason, update.maxBytes)) {
        return fail(QStringLiteral("it cannot be read (%1), so it is not overwritten").arg(reason));
    }
    QByteArray next;
    if (!update.change(spot, previous, &next, error)) {
        return false;
    }
    return ReplaceFile(spot.folder, spot.name, next, spot.exists ? spot.mode & 0777 : 0600, error);
}

} // namespace prismel
