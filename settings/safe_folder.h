#pragma once

// A folder reached once and then used only through its descriptor. Its path is walked from the root a step at a
// time, each step opened without following a link; a link on the way is followed only when the user or root owns
// it. While walking, each folder is checked as OpenSSH checks the folders above its keys: a folder that another
// user owns, or that another user can write (unless it is sticky and the next step belongs to the user or root; a
// group that holds only the folder's owner, as a user's private group does, counts as no other user), could have
// anything swapped in below it, so nothing is ever made, changed or removed there. Once open, whatever
// is done in the folder is done relative to the descriptor, so that a link or folder swapped in on the path later
// is never reached.

#include <QString>

#include <sys/types.h>

namespace prismel {

/// How many symbolic links a path may pass through, as the system allows.
inline constexpr int kMaxSymbolicLinks = 40;

class SafeFolder {
public:
    enum class Missing {
        Fail,
        /// The missing folders are made 0700, but only inside a folder of the user that no one else can write.
        Make,
    };

    SafeFolder() = default;
    SafeFolder(SafeFolder&& other) noexcept;
    SafeFolder& operator=(SafeFolder&& other) noexcept;
    SafeFolder(const SafeFolder&) = delete;
    SafeFolder& operator=(const SafeFolder&) = delete;
    ~SafeFolder();

    /// Walks to the folder at path (absolute, or relative to the working folder). On failure the result is not open,
    /// error says why and number is the error number (ENOENT for a missing step).
    static SafeFolder Open(const QString& path, Missing missing, QString* error, int* number = nullptr);

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    /// The folder as reached, with the links on the way resolved.
    const QString& path() const { return m_path; }
    /// Why nothing may be made, changed or removed in the folder; empty when only the user can change it.
    const QString& writeRefusal() const { return m_writeRefusal; }

    /// A second descriptor of the same folder.
    SafeFolder duplicate() const;
    /// The path of a name in the folder, for messages.
    QString pathOf(const QString& name) const;
    /// Flushes the folder's entries (a rename done in it) to the disk.
    void sync() const;

private:
    int m_fd = -1;
    QString m_path;
    QString m_writeRefusal;
};

/// Whether things of that owner are to be trusted as much as the user's own: the user's, or root's.
bool IsTrustedOwner(uid_t owner);
/// Why a symbolic link of that owner at path is not followed; empty when it is the user's or root's.
QString LinkRefusal(const QString& path, uid_t owner);

/// The folder part and the last name of a path; the folder is "." for a bare name.
void SplitPath(const QString& path, QString* folder, QString* name);

/// The system's own text for an error number.
QString SystemReason(int number);

} // namespace prismel
