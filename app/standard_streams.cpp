/*
 * Sends text for standard error through one path: WriteEscaped makes it printable and
 * WriteWithoutBlocking writes what fits. Toolkit messages, single lines and the stream device all
 * end there. PrepareStandardStreams has to run first, as it makes the descriptors valid and
 * installs the message handler.
 */
#include "standard_streams.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace prismel {

namespace {

bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

/// Writes what standard error takes now, a pipe's atomic size at a time; the rest is dropped.
void WriteWithoutBlocking(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        pollfd ready{STDERR_FILENO, POLLOUT, 0};
        if (::poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0) {
            return;
        }
        // A pipe that polls as writable has room for PIPE_BUF bytes; a larger write could block.
        const auto chunk = static_cast<size_t>(std::min<qsizetype>(bytes.size() - done, PIPE_BUF));
        const ssize_t n = ::write(STDERR_FILENO, bytes.constData() + done, chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += n;
    }
}

void WriteEscaped(const QString& text) {
    // The final line feed is set aside, or it would be escaped too. Those inside the text are
    // escaped, so one call gives one line.
    const bool lineEnd = text.endsWith(QLatin1Char('\n'));
    WriteWithoutBlocking(
        (Printable(lineEnd ? text.chopped(1) : text) + (lineEnd ? QStringLiteral("\n") : QString())).toUtf8());
}

class StandardErrorDevice : public QIODevice {
public:
    StandardErrorDevice() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        WriteEscaped(QString::fromUtf8(data, size));
        // Reports everything as written even when some was dropped, so that the text stream does
        // not enter a failed state.
        return size;
    }
};

void ToStandardError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    WriteErrorLine(qFormatLogMessage(type, context, message));
}

} // namespace

void PrepareStandardStreams() {
    // A descriptor of 0 to 2 that is closed is filled with /dev/null; open takes the lowest free one.
    for (int fd = 0; fd <= 2; ++fd) {
        // Going upwards, the lower descriptors are already open, so with only 2 closed, open
        // returns 2.
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null < 0) {
                break;
            }
            if (null > 2) {
                ::close(null);
                break;
            }
        }
    }
    // A write to a broken pipe now fails with an error instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    qInstallMessageHandler(ToStandardError);
}

QIODevice* StandardError() {
    static StandardErrorDevice device;
    return &device;
}

QString Printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!IsControl(u)) {
            out += c;
        } else if (u < 0x100) {
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

void WriteErrorLine(const QString& line) {
    WriteEscaped(line + QLatin1Char('\n'));
}

} // namespace prismel
