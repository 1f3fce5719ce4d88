#include "file_lock.h"

#include "safe_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prismel {

FileLock::~FileLock() {
    release();
}

bool FileLock::take(const SafeFolder& folder, const QString& name, std::chrono::milliseconds timeout,
                    const std::function<void()>& waiting, QString* error) {
    release();
    const QByteArray native = QFile::encodeName(name);
    const QString path = folder.pathOf(name);
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    for (;;) {
        struct stat info {};
        if (::fstatat(folder.fd(), native.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            if (const QString refusal = FileRefusal(info); !refusal.isEmpty()) {
                *error = QStringLiteral("its lock file %1 cannot be taken: %2")
                             .arg(path, S_ISDIR(info.st_mode) ? QStringLiteral("a folder stands there") : refusal);
                return false;
            }
        }
        // Made with its mode; a lock file left over is taken over as it is, and given that mode.
        const int fd = ::openat(folder.fd(), native.constData(),
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            *error = QStringLiteral("its lock file %1 could not be written: %2").arg(path, SystemReason(errno));
            return false;
        }
        struct stat opened {};
        int number = EWOULDBLOCK;
        // Something swapped in since it was looked at is looked at again.
        if (::fstat(fd, &opened) == 0 && FileRefusal(opened).isEmpty()) {
            number = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        }
        // The holder before removes the file before it lets go, so a file no longer at the name is no lock.
        if (number == 0 && ::fstatat(folder.fd(), native.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            info.st_ino == opened.st_ino && info.st_dev == opened.st_dev) {
            if ((opened.st_mode & 07777) != 0600) {
                ::fchmod(fd, 0600);
            }
            m_fd = fd;
            m_folder = ::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0);
            m_name = native;
            return true;
        }
        ::close(fd);
        if (number != 0 && number != EWOULDBLOCK && number != EINTR) {
            *error = QStringLiteral("its lock file %1 could not be taken: %2").arg(path, SystemReason(number));
            return false;
        }
        if (number == 0) {
            continue;
        }
        if (!told && waiting) {
            told = true;
            waiting();
        }
        if (waited.elapsed() >= timeout.count()) {
            *error = QStringLiteral("its lock file %1 is held by a running program").arg(path);
            return false;
        }
        // Short steps of differing length, so that several copies closing at once all get their turn.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}

void FileLock::release() {
    if (m_fd < 0) {
        return;
    }
    ::unlinkat(m_folder, m_name.constData(), 0);
    ::close(m_fd);
    ::close(m_folder);
    m_fd = -1;
    m_folder = -1;
    m_name.clear();
}

} // namespace prismel
