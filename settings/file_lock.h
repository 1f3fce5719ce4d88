#pragma once

// The lock that every program keeping its data in one file takes while it reads, merges and replaces that file: a
// lock file beside it, held by an flock for as long as the holder lives. A lock file that can be flocked is left
// over from a program that ended (or is empty, or garbage), and is taken at once; Qt's QLockFile flocks its file
// too, so a copy that locks with QLockFile and one that locks with this keep out of each other's way.

#include "safe_folder.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace prismel {

class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    /// Takes the lock file name in the folder, made 0600, waiting in short steps for another holder for up to
    /// timeout; waiting is called once when it has to wait. On failure error says why, naming the lock file.
    bool take(const SafeFolder& folder, const QString& name, std::chrono::milliseconds timeout,
              const std::function<void()>& waiting, QString* error);

    /// Removes the lock file and lets the lock go; the destructor does this too.
    void release();

private:
    int m_folder = -1;
    int m_fd = -1;
    QByteArray m_name;
};

} // namespace prismel
