#include "safe_folder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace prismel {

namespace {

QString ModeText(mode_t mode) {
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

QString Join(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

/// One folder of the walk, open.
struct Step {
    int fd = -1;
    QString path;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    /// Why this folder, or one on the way to it, may be changed by another user.
    QString refusal;
};

/// Whether the group holds no one but the owner: its one member is the owner, or it has none, and it is the owner's
/// own group and no other account's (the private group of each user that many systems make, with a umask that lets
/// the group write). A group that is every user's own, as "users" is on some systems, holds them all.
bool IsOwnersAloneGroup(uid_t owner, gid_t group) {
    const passwd* account = ::getpwuid(owner);
    if (account == nullptr) {
        return false;
    }
    const QByteArray name = account->pw_name;
    const gid_t primary = account->pw_gid;
    const struct group* entry = ::getgrgid(group);
    if (entry == nullptr) {
        return false;
    }
    if (entry->gr_mem[0] != nullptr && (name != entry->gr_mem[0] || entry->gr_mem[1] != nullptr)) {
        return false;
    }
    if (entry->gr_mem[0] == nullptr && primary != group) {
        return false;
    }
    bool alone = true;
    ::setpwent();
    while (const passwd* other = ::getpwent()) {
        if (other->pw_gid == group && other->pw_uid != owner) {
            alone = false;
            break;
        }
    }
    ::endpwent();
    return alone;
}

/// Whether a user other than the folder's owner can write in it.
bool OthersCanWrite(const Step& folder) {
    return (folder.mode & S_IWOTH) != 0 ||
           ((folder.mode & S_IWGRP) != 0 && !IsOwnersAloneGroup(folder.owner, folder.group));
}

QString WritableRefusal(const Step& folder) {
    return QStringLiteral("its folder %1 can be written by other users (mode %2)")
        .arg(folder.path, ModeText(folder.mode));
}

/// Why an entry of that owner in the folder could be swapped by another user; empty when it cannot.
QString SwapRefusal(const Step& folder, uid_t owner) {
    if (!folder.refusal.isEmpty()) {
        return folder.refusal;
    }
    const bool othersWrite = OthersCanWrite(folder);
    // In a sticky folder only an entry's owner, the folder's owner and root can rename or remove the entry.
    const bool guarded = (folder.mode & S_ISVTX) != 0 && IsTrustedOwner(owner) && IsTrustedOwner(folder.owner);
    if (othersWrite && !guarded) {
        return WritableRefusal(folder);
    }
    return {};
}

QString OwnerRefusal(const QString& path, uid_t owner) {
    return QStringLiteral("its folder %1 belongs to another user (uid %2)").arg(path).arg(owner);
}

/// Why nothing may be made or changed in the folder: it is not the user's own, or another user can write it.
QString ChangeRefusal(const Step& folder, const QString& carried) {
    if (!carried.isEmpty()) {
        return carried;
    }
    if (!folder.refusal.isEmpty()) {
        return folder.refusal;
    }
    if (folder.owner != ::geteuid()) {
        return OwnerRefusal(folder.path, folder.owner);
    }
    if (OthersCanWrite(folder)) {
        return WritableRefusal(folder);
    }
    return {};
}

/// The walk's open folders, the root first; closes them all at the end.
class Walk {
public:
    ~Walk() {
        for (const Step& step : m_steps) {
            ::close(step.fd);
        }
    }
    std::vector<Step> m_steps;
};

} // namespace

bool IsTrustedOwner(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

QString LinkRefusal(const QString& path, uid_t owner) {
    return IsTrustedOwner(owner)
               ? QString()
               : QStringLiteral("its symbolic link %1 belongs to another user (uid %2)").arg(path).arg(owner);
}

QString SystemReason(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

void SplitPath(const QString& path, QString* folder, QString* name) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        *folder = QStringLiteral(".");
        *name = trimmed;
    } else {
        *folder = slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
        *name = trimmed.mid(slash + 1);
    }
}

SafeFolder::SafeFolder(SafeFolder&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)), m_writeRefusal(std::move(other.m_writeRefusal)) {
    other.m_fd = -1;
}

SafeFolder& SafeFolder::operator=(SafeFolder&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = other.m_fd;
        other.m_fd = -1;
        m_path = std::move(other.m_path);
        m_writeRefusal = std::move(other.m_writeRefusal);
    }
    return *this;
}

SafeFolder::~SafeFolder() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

SafeFolder SafeFolder::Open(const QString& path, Missing missing, QString* error, int* number) {
    int ignored = 0;
    int& failure = number != nullptr ? *number : ignored;
    failure = 0;
    const auto fail = [&](int code, const QString& reason) {
        failure = code;
        *error = reason;
        return SafeFolder();
    };

    Walk walk;
    {
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (root < 0 || ::fstat(root, &info) != 0) {
            const int code = errno;
            if (root >= 0) {
                ::close(root);
            }
            return fail(code, QStringLiteral("the folder / cannot be used: %1").arg(SystemReason(code)));
        }
        walk.m_steps.push_back(
            {root, QStringLiteral("/"), info.st_uid, info.st_gid, info.st_mode,
             IsTrustedOwner(info.st_uid) ? QString() : OwnerRefusal(QStringLiteral("/"), info.st_uid)});
    }
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : Join(QDir::currentPath(), path);
    std::deque<QString> remaining;
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        remaining.push_back(part);
    }
    // Set once a link is followed that another user could swap, and kept for all that lies beyond it.
    QString carried;
    int links = 0;
    // Steps looked at again after they changed under the walk, or were made by it.
    int retries = 0;
    while (!remaining.empty()) {
        const QString part = remaining.front();
        remaining.pop_front();
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            if (walk.m_steps.size() > 1) {
                ::close(walk.m_steps.back().fd);
                walk.m_steps.pop_back();
            }
            continue;
        }
        const Step& here = walk.m_steps.back();
        const QByteArray native = QFile::encodeName(part);
        const QString childPath = Join(here.path, part);
        struct stat info {};
        const int fd = ::openat(here.fd, native.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
                QString refusal = carried.isEmpty() ? SwapRefusal(here, info.st_uid) : carried;
                if (refusal.isEmpty() && !IsTrustedOwner(info.st_uid)) {
                    refusal = OwnerRefusal(childPath, info.st_uid);
                }
                walk.m_steps.push_back({fd, childPath, info.st_uid, info.st_gid, info.st_mode, refusal});
                continue;
            }
            ::close(fd);
        }
        // A link, a missing step or something that is no folder.
        if (::fstatat(here.fd, native.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            const int code = errno;
            if (code != ENOENT || missing != Missing::Make) {
                return fail(code,
                            QStringLiteral("its folder %1 cannot be used: %2").arg(childPath, SystemReason(code)));
            }
            if (const QString refusal = ChangeRefusal(here, carried); !refusal.isEmpty()) {
                return fail(EPERM, refusal);
            }
            if (::mkdirat(here.fd, native.constData(), 0700) != 0 && errno != EEXIST) {
                const int code = errno;
                return fail(code,
                            QStringLiteral("its folder %1 could not be made: %2").arg(childPath, SystemReason(code)));
            }
            if (++retries > 1000) {
                return fail(EAGAIN, QStringLiteral("its folder %1 keeps changing").arg(childPath));
            }
            const int madeFd = ::openat(here.fd, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (madeFd >= 0) {
                // Exactly 0700, whatever the umask.
                struct stat madeInfo {};
                if (::fstat(madeFd, &madeInfo) == 0 && madeInfo.st_uid == ::geteuid()) {
                    ::fchmod(madeFd, 0700);
                }
                ::close(madeFd);
            }
            remaining.push_front(part);
            continue;
        }
        if (S_ISDIR(info.st_mode) && ++retries <= 1000) {
            remaining.push_front(part); // a link until a moment ago: looked at again
            continue;
        }
        if (!S_ISLNK(info.st_mode)) {
            return fail(ENOTDIR, QStringLiteral("%1 is not a folder").arg(childPath));
        }
        if (++links > kMaxSymbolicLinks) {
            return fail(ELOOP, QStringLiteral("its folder %1 cannot be used: %2").arg(childPath, SystemReason(ELOOP)));
        }
        if (const QString refusal = LinkRefusal(childPath, info.st_uid); !refusal.isEmpty()) {
            return fail(EPERM, refusal);
        }
        if (carried.isEmpty()) {
            carried = SwapRefusal(here, info.st_uid);
        }
        char buffer[4096];
        const ssize_t n = ::readlinkat(here.fd, native.constData(), buffer, sizeof buffer - 1);
        if (n < 0 && (errno == EINVAL || errno == ENOENT) && ++retries <= 1000) {
            remaining.push_front(part); // no longer a link: looked at again
            continue;
        }
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOENT;
            return fail(code, QStringLiteral("its folder %1 cannot be used: %2").arg(childPath, SystemReason(code)));
        }
        const QString target = QFile::decodeName(QByteArray(buffer, n));
        if (target.startsWith(QLatin1Char('/'))) {
            while (walk.m_steps.size() > 1) {
                ::close(walk.m_steps.back().fd);
                walk.m_steps.pop_back();
            }
        }
        const QStringList parts = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
            remaining.push_front(*it);
        }
    }

    const Step& last = walk.m_steps.back();
    SafeFolder folder;
    // Read access where it is allowed, for the folder's listing and for flushing it; else the path alone.
    folder.m_fd = ::openat(last.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.m_fd < 0) {
        folder.m_fd = ::fcntl(last.fd, F_DUPFD_CLOEXEC, 0);
    }
    if (folder.m_fd < 0) {
        const int code = errno;
        return fail(code, QStringLiteral("its folder %1 cannot be used: %2").arg(last.path, SystemReason(code)));
    }
    folder.m_path = last.path;
    folder.m_writeRefusal = ChangeRefusal(last, carried);
    return folder;
}

SafeFolder SafeFolder::duplicate() const {
    SafeFolder copy;
    copy.m_fd = m_fd >= 0 ? ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0) : -1;
    copy.m_path = m_path;
    copy.m_writeRefusal = m_writeRefusal;
    return copy;
}

QString SafeFolder::pathOf(const QString& name) const {
    return Join(m_path, name);
}

void SafeFolder::sync() const {
    if (m_fd >= 0) {
        ::fsync(m_fd);
    }
}

} // namespace prismel
