#pragma once

// Careful access to a file that anyone may have put something in place of, all of it relative to folders opened
// once (see SafeFolder). A chain of symbolic links is followed to its end, link by link, and only links of the user
// or root; the end is only read or replaced when it is a regular file of the effective user (or does not exist
// yet), and only replaced in a folder that no other user can change: never another user's file, a device, a FIFO,
// a socket or a folder. Opening never blocks, reads are bounded, and files are made 0600 and folders 0700.

#include "safe_folder.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace prismel {

/// A settings file is a few hundred bytes; one over this is not read.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

/// What stands at a file's path.
struct FileSpot {
    /// The folder the end of the chain of links lies in, open; not open when it could not be reached.
    SafeFolder folder;
    /// The end's name in that folder: the file that is read and replaced.
    QString name;
    /// The end's path, for messages.
    QString end;
    bool exists = false;
    /// The end's permission bits, when it exists.
    mode_t mode = 0600;
    /// Why the end may be neither read nor replaced; empty when it may.
    QString refusal;
    /// Why the end may be read but not replaced: a folder on the way that another user can change.
    QString writeRefusal;
};

/// Follows the links from name in the folder (at most 40) and says what stands at the end. Costs a few stat calls.
FileSpot FindFile(const SafeFolder& folder, const QString& name);
/// The same from a path, whose folder is opened first.
FileSpot FindFile(const QString& path);

/// Why the file that info describes is not a file of the user's to read or replace; empty when it is one.
QString FileRefusal(const struct stat& info);

/// Reads the whole of a regular file of the effective user, without following a link and without blocking; a file
/// over maxBytes is refused. On failure returns false with the reason in error.
bool ReadFileBounded(const SafeFolder& folder, const QString& name, QByteArray* bytes, QString* error,
                     qint64 maxBytes = kMaxSettingsFileBytes);

/// What reading the file at a path found.
struct FileRead {
    enum class Outcome {
        /// Nothing stands there (a store's first start).
        Absent,
        /// Something stands there that is not the user's to read (see FindFile); reason says why.
        Refused,
        /// A file of the user's that could not be read whole (no permission, over the limit); reason says why.
        Unreadable,
        Read,
    };
    Outcome outcome = Outcome::Absent;
    QByteArray bytes;
    QString reason;
    /// The end of the chain of links, for messages.
    QString end;
};

/// Finds the file at path as FindFile does and reads it whole when it is a regular file of the user's of at most
/// maxBytes. Costs a few stat calls and one read.
FileRead ReadFileAt(const QString& path, qint64 maxBytes = kMaxSettingsFileBytes);

/// Writes the bytes to a new file name in the folder, which must not exist yet, with the mode, durably: they are
/// on the disk when it returns true. Any short write is an error, and a failure leaves no file behind.
bool WriteNewFile(const SafeFolder& folder, const QString& name, const QByteArray& bytes, mode_t mode, QString* error);

/// The same under a fresh name ".Quenwick-XXXXXX<suffix>", which is set in name.
bool WriteScratchFile(const SafeFolder& folder, const char* suffix, const QByteArray& bytes, mode_t mode, QString* name,
                      QString* error);

/// Replaces name in the folder with a file of the bytes and the mode, atomically and durably: they are written to a
/// scratch file beside it, flushed and read back whole before the scratch file is renamed over name, and the folder
/// is flushed after. On failure returns false with the reason in error, and name is as it was.
bool ReplaceFile(const SafeFolder& folder, const QString& name, const QByteArray& bytes, mode_t mode, QString* error);

/// Removes name from the folder when it is a regular file or a symbolic link of the effective user.
void RemoveOwnFile(const SafeFolder& folder, const QString& name);

/// Removes the scratch files that interrupted saves left in the folder: ".Quenwick-XXXXXX" with one of the suffixes
/// that saves use, regular files of the effective user. Call only while holding the lock under which every save
/// into the folder makes its scratch files.
void RemoveStaleScratchFiles(const SafeFolder& folder);

} // namespace prismel
