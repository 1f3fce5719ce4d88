/*
 * Puts a message handler before the current one: the toolkit's fatal platform plugin message
 * becomes one error line and exit status 1.
 */
#include "display_presence.h"

#include "standard_streams.h"

#include "ui/desktop/platform_choice.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

namespace prismel {

namespace {

QtMessageHandler g_previous = nullptr;

void WatchForNoPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("Qt platform plugin"))) {
        // Ends here because Qt aborts the program once a fatal message's handler returns.
        WriteErrorLine(NoDisplayLine(StartEnvironment()));
        ::_exit(1);
    }
    if (g_previous != nullptr) {
        g_previous(type, context, message);
    }
}

} // namespace

void EndWhenNoDisplayOpens() {
    g_previous = qInstallMessageHandler(WatchForNoPlatform);
}

} // namespace prismel
