/*
 * Closes the window in the ordinary way when the toolkit logs that its display connection is gone.
 * The handler passes each message to the previous handler first, then calls close() while the
 * toolkit is still inside its logging call.
 */
#include "display_loss.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace prismel {

namespace {

QtMessageHandler g_previous = nullptr;
QPointer<QWidget> g_window;

/// The toolkit's own words, just before it ends the program (Qt 6.4: xcb's processXcbEvents, Wayland's display).
bool SaysDisplayLost(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void WatchForDisplayLoss(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_previous != nullptr) {
        g_previous(type, context, message);
    }
    if (type != QtDebugMsg && type != QtInfoMsg && SaysDisplayLost(message) && g_window &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QPointer<QWidget> window = g_window;
        // Cleared first, so that a further message logged during close() cannot start a second
        // one.
        g_window = nullptr;
        window->close();
    }
}

} // namespace

void CloseWhenDisplayLost(QWidget& window) {
    g_window = &window;
    // Call this once: a second call would store this handler as its own predecessor, and it would
    // call itself without end.
    g_previous = qInstallMessageHandler(WatchForDisplayLoss);
}

} // namespace prismel
