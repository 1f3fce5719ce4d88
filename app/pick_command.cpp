/*
 * Runs an event loop for the length of one pick; the callback prints the colour, records it and
 * ends the loop.
 */
#include "pick_command.h"

#include "app/command_line.h"
#include "app/standard_streams.h"
#include "core/named_forms.h"
#include "core/recent_colours.h"
#include "settings/recent_colours_store.h"
#include "settings/settings_keys.h"
#include "ui/picking/colour_picking.h"

#include <QCoreApplication>

#include <cstdio>

namespace prismel {

int RunPickCommand(const CommandLineRequest& request) {
    QObject context;
    // Stays 1 on a cancel or a failure; only a colour that was written out in full sets it to 0.
    int status = 1;
    PickWithoutWindow(context, [&](std::optional<PackedColour> colour, const QString& reason) {
        if (colour) {
            const std::string text =
                request.form->write(RedOf(*colour), GreenOf(*colour), BlueOf(*colour), request.lowerCase);
            std::fputs((text + "\n").c_str(), stdout);
            // Flushed before ferror is asked, since a full disk may show only when the buffer is
            // written. The output also comes before the recent colours file is touched.
            std::fflush(stdout);
            status = std::ferror(stdout) ? 1 : 0;
            RecentColoursStore store(QString::fromLatin1(kSettingsApplication), QString::fromLatin1(kSettingsSection));
            store.setErrorSink([](const QString& error) { WriteErrorLine(QStringLiteral("prismel: ") + error); });
            RecentColours(store).add(*colour);
        } else if (!reason.isEmpty()) {
            // A cancel says nothing; a pick that could not be made says why.
            WriteErrorLine(QStringLiteral("prismel: ") + reason);
        }
        QCoreApplication::exit(status);
    });
    QCoreApplication::exec();
    return status;
}

} // namespace prismel
