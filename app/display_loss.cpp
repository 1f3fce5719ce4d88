#include "display_loss.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSemaphore>
#include <QThread>
#include <QWidget>

#include <atomic>

namespace prismel {

namespace {

// How long the toolkit's reading thread, which found the loss, waits for the window to close on its own thread.
constexpr int kCloseWaitMs = 5000;

QtMessageHandler g_previous = nullptr;
QPointer<QWidget> g_window;
std::atomic<bool> g_closeAsked{false};
bool g_closed = false; // on the window's thread only
QSemaphore g_closedSignal;

/// The toolkit's own words, just before it ends the program (Qt 6.4: xcb's processXcbEvents, Wayland's display).
bool SaysDisplayLost(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

/// On the window's thread: closes it once, which saves what it must.
void CloseNow() {
    if (!g_closed) {
        g_closed = true;
        if (g_window) {
            g_window->close();
        }
    }
    g_closedSignal.release();
}

void WatchForDisplayLoss(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_previous != nullptr) {
        g_previous(type, context, message);
    }
    if (type == QtDebugMsg || type == QtInfoMsg || !SaysDisplayLost(message) ||
        QCoreApplication::instance() == nullptr) {
        return;
    }
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        CloseNow();
        return;
    }
    // Wayland finds the loss on its reading thread, and may end the program from there: the window is closed on its
    // own thread first (by the queued call, or by that thread when it finds the loss itself), within a bounded wait.
    if (!g_closeAsked.exchange(true)) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), CloseNow, Qt::QueuedConnection);
    }
    g_closedSignal.tryAcquire(1, kCloseWaitMs);
}

} // namespace

void CloseWhenDisplayLost(QWidget& window) {
    g_window = &window;
    g_previous = qInstallMessageHandler(WatchForDisplayLoss);
}

} // namespace prismel
