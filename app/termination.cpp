#include "termination.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace prismel {

namespace {

// A signal handler may do almost nothing, so it only writes a byte that the event loop then reads. Both ends are
// non-blocking: when a flood of signals has filled the buffer, the byte is dropped, since one waiting byte is enough
// to close the window; and the reader takes every waiting byte at once.
int g_signalSockets[2] = {-1, -1};

void OnSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
    errno = savedErrno;
}

void DrainSignals() {
    char bytes[256];
    while (::read(g_signalSockets[1], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void CloseOnTermination(QWidget& window) {
    QPointer<QWidget> target(&window);
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &window, [target](QSessionManager&) {
        if (target) {
            target->close();
        }
    });

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSockets) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [target, notifier] {
        DrainSignals();
        // However many signals came, the window is closed once; the window itself unloads, and so saves, once.
        notifier->setEnabled(false);
        if (target) {
            target->close();
        }
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        sigaction(signal, &action, nullptr);
    }
}

} // namespace prismel
