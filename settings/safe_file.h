#pragma once

// Careful access to a settings file that anyone may have put something in place of. A chain of symbolic links is
// followed to its end, and the end is only read or replaced when it is a regular file of the effective user in a
// folder of that user (or does not exist yet in such a folder): never another user's file, a device, a FIFO, a
// socket or a folder. Opening never blocks, reads are bounded, and files are made 0600 and folders 0700.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace prismel {

/// A settings file is a few hundred bytes; one over this is not read.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

/// What stands at a settings file's path.
struct FileSpot {
    /// The end of the chain of links: the file that is read and replaced.
    QString end;
    bool exists = false;
    /// The end's permission bits, when it exists.
    mode_t mode = 0600;
    /// Why the end may be neither read nor replaced; empty when it may.
    QString refusal;
};

/// Follows the links from path (at most 40) and says what stands at the end. Costs a few stat calls.
FileSpot FindFile(const QString& path);

/// Reads the whole of a regular file of the effective user, without following a link at path and without blocking.
/// On failure returns false with the reason in error.
bool ReadFileBounded(const QString& path, QByteArray* bytes, QString* error);

/// Makes the folder, and the missing folders above it, 0700; only below an existing folder of the effective user.
bool MakePrivateFolder(const QString& folder, QString* error);

/// Writes the bytes to a new file of a fresh name in the folder, "<folder>/.Quenwick-XXXXXX<suffix>", with the mode,
/// durably; any short write is an error. Sets name to the file made.
bool WriteNewFile(const QString& folder, const char* suffix, const QByteArray& bytes, mode_t mode, QString* name,
                  QString* error);

/// Writes the bytes to a new file at exactly path, which must not exist, with the mode, durably.
bool WriteFileAt(const QString& path, const QByteArray& bytes, mode_t mode, QString* error);

/// Removes the scratch files that interrupted saves left in the folder: ".Quenwick-XXXXXX" with one of the suffixes
/// that saves use, regular files of the effective user. Call only while holding the settings file's lock, under
/// which every save makes its scratch files.
void RemoveStaleScratchFiles(const QString& folder);

/// The system's own text for an error number.
QString SystemReason(int number);

/// The folder a path lies in, made absolute.
QString FolderOf(const QString& path);

} // namespace prismel
