// A fault injector loaded with LD_PRELOAD: it records, in order, the calls that change files in one folder (create,
// write, fsync, rename, unlink, chmod), and can crash the process just before one of them as a power cut would.
//
//   PRISMEL_TRACE_DIR   the folder whose files are watched (calls on other files pass untouched)
//   PRISMEL_TRACE       the file that gets one line per call: "write NAME", "fsync NAME", "rename OLD NEW", ...
//                       ("." names the folder itself)
//   PRISMEL_CRASH_AT    N: the N-th recorded call is not made; instead every file in the folder that was written
//                       and not flushed since loses its contents (truncated to nothing, as after a power cut on a
//                       file system that writes data late), and the process is killed by SIGKILL.

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

struct Trace {
    std::string folder;
    int log = -1;
    long crashAt = 0;
    long calls = 0;
    std::set<std::pair<dev_t, ino_t>> unflushed;
};

thread_local bool t_inside = false;

template <typename F> F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

Trace* Get() {
    static Trace* trace = [] {
        auto* made = new Trace;
        const char* folder = std::getenv("PRISMEL_TRACE_DIR");
        const char* log = std::getenv("PRISMEL_TRACE");
        char resolved[PATH_MAX];
        if (folder != nullptr && ::realpath(folder, resolved) != nullptr) {
            made->folder = resolved;
        }
        if (log != nullptr) {
            made->log = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        }
        if (const char* crash = std::getenv("PRISMEL_CRASH_AT")) {
            made->crashAt = std::strtol(crash, nullptr, 10);
        }
        return made;
    }();
    return trace;
}

std::string PathOfFd(int fd) {
    if (fd == AT_FDCWD) {
        char cwd[PATH_MAX];
        return ::getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) : std::string();
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

/// The name in the watched folder of what the path names, or empty when it lies elsewhere.
std::string Watched(int dirfd, const char* path) {
    const Trace* trace = Get();
    if (trace->folder.empty() || path == nullptr) {
        return {};
    }
    std::string full = path[0] == '/' ? std::string(path) : PathOfFd(dirfd) + "/" + path;
    if (full == trace->folder) {
        return ".";
    }
    const std::string prefix = trace->folder + "/";
    if (full.compare(0, prefix.size(), prefix) != 0) {
        return {};
    }
    std::string name = full.substr(prefix.size());
    return name.find('/') == std::string::npos ? name : std::string();
}

std::string WatchedFd(int fd) {
    const std::string path = PathOfFd(fd);
    return path.empty() || path[0] != '/' ? std::string() : Watched(AT_FDCWD, path.c_str());
}

void PowerCut(Trace* trace) {
    DIR* folder = ::opendir(trace->folder.c_str());
    if (folder != nullptr) {
        while (const dirent* entry = ::readdir(folder)) {
            struct stat info {};
            if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
                trace->unflushed.count({info.st_dev, info.st_ino}) != 0) {
                const int fd = ::openat(::dirfd(folder), entry->d_name, O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
                if (fd >= 0) {
                    ::ftruncate(fd, 0);
                    ::close(fd);
                }
            }
        }
        ::closedir(folder);
    }
    ::kill(::getpid(), SIGKILL);
}

/// Records one call; crashes instead when it is the one to crash at.
void Record(const std::string& line) {
    Trace* trace = Get();
    ++trace->calls;
    if (trace->crashAt > 0 && trace->calls == trace->crashAt) {
        const std::string crashed = "crash before " + line + "\n";
        if (trace->log >= 0) {
            Next<ssize_t (*)(int, const void*, size_t)>("write")(trace->log, crashed.data(), crashed.size());
        }
        PowerCut(trace);
    }
    if (trace->log >= 0) {
        const std::string text = line + "\n";
        Next<ssize_t (*)(int, const void*, size_t)>("write")(trace->log, text.data(), text.size());
    }
}

/// Runs body with the guard that keeps the injector's own calls out of the record.
template <typename Body> auto Guarded(Body body) {
    if (t_inside) {
        return body(false);
    }
    t_inside = true;
    auto result = body(true);
    t_inside = false;
    return result;
}

void MarkFd(int fd, bool flushed) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (flushed) {
            Get()->unflushed.erase({info.st_dev, info.st_ino});
        } else {
            Get()->unflushed.insert({info.st_dev, info.st_ino});
        }
    }
}

} // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t size) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return Guarded([&](bool watch) {
        if (watch) {
            if (const std::string name = WatchedFd(fd); !name.empty()) {
                Record("write " + name);
                MarkFd(fd, false);
            }
        }
        return next(fd, buffer, size);
    });
}

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    return Guarded([&](bool watch) {
        if (watch) {
            if (const std::string name = WatchedFd(fd); !name.empty()) {
                Record("fsync " + name);
            }
        }
        const int result = next(fd);
        if (result == 0) {
            MarkFd(fd, true);
        }
        return result;
    });
}

int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    return Guarded([&](bool watch) {
        if (watch) {
            if (const std::string name = WatchedFd(fd); !name.empty()) {
                Record("fsync " + name);
            }
        }
        const int result = next(fd);
        if (result == 0) {
            MarkFd(fd, true);
        }
        return result;
    });
}

int openat(int dirfd, const char* path, int flags, ...) {
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return Guarded([&](bool watch) {
        if (watch && (flags & O_CREAT) != 0) {
            if (const std::string name = Watched(dirfd, path); !name.empty()) {
                char octal[16];
                std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
                Record("create " + name + " " + octal);
            }
        }
        return next(dirfd, path, flags, mode);
    });
}

int renameat2(int olddir, const char* oldpath, int newdir, const char* newpath, unsigned int flags) {
    static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return Guarded([&](bool watch) {
        if (watch) {
            const std::string from = Watched(olddir, oldpath);
            const std::string to = Watched(newdir, newpath);
            if (!from.empty() || !to.empty()) {
                Record("rename " + from + " " + to);
            }
        }
        return next(olddir, oldpath, newdir, newpath, flags);
    });
}

int renameat(int olddir, const char* oldpath, int newdir, const char* newpath) {
    return renameat2(olddir, oldpath, newdir, newpath, 0);
}

int rename(const char* oldpath, const char* newpath) {
    return renameat2(AT_FDCWD, oldpath, AT_FDCWD, newpath, 0);
}

int unlinkat(int dirfd, const char* path, int flags) {
    static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
    return Guarded([&](bool watch) {
        if (watch) {
            if (const std::string name = Watched(dirfd, path); !name.empty()) {
                Record("unlink " + name);
            }
        }
        return next(dirfd, path, flags);
    });
}

int unlink(const char* path) {
    return unlinkat(AT_FDCWD, path, 0);
}

int fchmodat(int dirfd, const char* path, mode_t mode, int flags) {
    static const auto next = Next<int (*)(int, const char*, mode_t, int)>("fchmodat");
    return Guarded([&](bool watch) {
        if (watch) {
            if (const std::string name = Watched(dirfd, path); !name.empty()) {
                Record("chmod " + name);
            }
        }
        return next(dirfd, path, mode, flags);
    });
}

int chmod(const char* path, mode_t mode) {
    return fchmodat(AT_FDCWD, path, mode, 0);
}

} // extern "C"
