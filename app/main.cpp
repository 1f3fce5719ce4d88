// Prismel: assembles the editor, its window and the per-user settings, and runs the event loop.

#include "core/editor.h"
#include "core/recent_colours.h"
#include "app/command_line.h"
#include "app/display_loss.h"
#include "app/display_presence.h"
#include "app/lifecycle.h"
#include "app/pick_command.h"
#include "app/standard_streams.h"
#include "app/termination.h"
#include "settings/settings_keys.h"
#include "settings/config_location.h"
#include "settings/recent_colours_store.h"
#include "settings/settings_store.h"
#include "ui/desktop/platform_choice.h"
#include "ui/desktop/title_bar.h"
#include "ui/window/desktop_font_scale.h"
#include "ui/window/frm_rgb.h"
#include "ui/window/version.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    prismel::PrepareStandardStreams();
    prismel::MendHomeEnvironment();
    prismel::CommandLineRequest request;
    // Runs before the application object exists, so --help and --version work without a display.
    if (const std::optional<int> status = prismel::HandleCommandLine(argc, argv, stdout, stderr, &request)) {
        return *status;
    }
    if (const prismel::PlatformChoice platform = prismel::ChooseWindowPlatform();
        platform.outcome != prismel::PlatformOutcome::Window) {
        prismel::WriteErrorLine(platform.failure);
        return 1;
    }
    // Has to follow PrepareStandardStreams, whose handler does not call an earlier one: the other
    // way round, this watch would be replaced and lost.
    prismel::EndWhenNoDisplayOpens();
    // HandleCommandLine has only read argv, so the toolkit's own options are still there for the
    // application object.
    const auto application = prismel::MakeScaledApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Prismel"));
    QApplication::setApplicationVersion(QString::fromLatin1(prismel::kVersion));
    // The name of the installed desktop entry, so that a launcher or task bar can tell the window belongs to it
    // (the app id on Wayland; on X11 the entry's StartupWMClass names the window class "Prismel").
    QGuiApplication::setDesktopFileName(QStringLiteral("net.quenwick.Prismel"));
    // Leaves before the settings store, the editor and the window are made.
    if (request.pick) {
        return prismel::RunPickCommand(request);
    }

    QTextStream messages(prismel::StandardError());
    prismel::SettingsStore store(QString::fromLatin1(prismel::kSettingsApplication),
                                 QString::fromLatin1(prismel::kSettingsSection));
    prismel::Editor editor(QLocale().decimalPoint().toStdString());
    // Made now, read and written only once a colour comes in or the menu that shows them opens.
    prismel::RecentColoursStore recentFile(QString::fromLatin1(prismel::kSettingsApplication),
                                           QString::fromLatin1(prismel::kSettingsSection));
    recentFile.setErrorSink([](const QString& error) { prismel::WriteErrorLine(QStringLiteral("prismel: ") + error); });
    prismel::RecentColours recent(recentFile);
    // Made after the editor and the recent colours it uses. Locals are destroyed in reverse order,
    // so both outlive the window.
    prismel::frmRGB window(editor);
    window.setRecentColours(&recent);
    for (const QString& warning : store.warnings()) {
        messages << "prismel: " << warning << "\n";
        messages.flush();
    }
    store.setWaitingHook([&window] { window.hide(); });

    bool saved = true;
    // Empty until the loading signal has been handled. The unloading handler dereferences it
    // without a test, so loading must come first.
    std::optional<prismel::WindowPlacement> placement;
    QObject::connect(&window, &prismel::frmRGB::loading, &window,
                     [&] { placement = prismel::StartUp(store, window, messages); });
    QObject::connect(&window, &prismel::frmRGB::unloading, &window, [&] {
        QString error;
        saved = prismel::ShutDown(store, window, *placement, &error);
        if (!saved) {
            messages << "prismel: " << error << "\n";
            messages.flush();
        }
        // The colour shown at close is added whether or not the settings were saved; a code that
        // gives no colour adds nothing.
        if (const std::optional<prismel::PackedColour> shown = prismel::ColourOfCode(editor.code())) {
            recent.add(*shown);
        }
    });
    prismel::CloseOnTermination(window);
    // Last in the chain of message handlers: it passes each message to the platform watch, which
    // hands it on to the standard error handler, before it looks for a lost display itself.
    prismel::CloseWhenDisplayLost(window);

    window.load();
    // Comes after load(), because StartUp restores the stored colour and would otherwise overwrite
    // the one from the command line.
    if (request.colour) {
        editor.enterColour(*request.colour);
    }
    window.show();
    prismel::UseOwnTitleBarWhereToolkitDrawsOne(window);
    const int status = QApplication::exec();
    // A failed save outweighs the event loop's status: if exec() returns 0 but saved is false, the
    // program exits with 1.
    return saved ? status : 1;
}
