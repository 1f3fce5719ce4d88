// Prismel: assembles the editor, its window and the per-user settings, and runs the event loop.

#include "core/editor.h"
#include "app/command_line.h"
#include "app/display_loss.h"
#include "app/display_presence.h"
#include "app/lifecycle.h"
#include "app/standard_streams.h"
#include "app/termination.h"
#include "settings/settings_keys.h"
#include "settings/config_location.h"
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
    if (const std::optional<int> status = prismel::HandleCommandLine(argc, argv, stdout, stderr)) {
        return *status;
    }
    if (const prismel::PlatformChoice platform = prismel::ChooseWindowPlatform();
        platform.outcome != prismel::PlatformOutcome::Window) {
        prismel::WriteErrorLine(platform.failure);
        return 1;
    }
    prismel::EndWhenNoDisplayOpens();
    const auto application = prismel::MakeScaledApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Prismel"));
    QApplication::setApplicationVersion(QString::fromLatin1(prismel::kVersion));
    // The name of the installed desktop entry, so that a launcher or task bar can tell the window belongs to it
    // (the app id on Wayland; on X11 the entry's StartupWMClass names the window class "Prismel").
    QGuiApplication::setDesktopFileName(QStringLiteral("net.quenwick.Prismel"));

    QTextStream messages(prismel::StandardError());
    prismel::SettingsStore store(QString::fromLatin1(prismel::kSettingsApplication),
                                 QString::fromLatin1(prismel::kSettingsSection));
    prismel::Editor editor(QLocale().decimalPoint().toStdString());
    prismel::frmRGB window(editor);
    for (const QString& warning : store.warnings()) {
        messages << "prismel: " << warning << "\n";
        messages.flush();
    }
    store.setWaitingHook([&window] { window.hide(); });

    bool saved = true;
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
    });
    prismel::CloseOnTermination(window);
    prismel::CloseWhenDisplayLost(window);

    window.load();
    window.show();
    prismel::UseOwnTitleBarWhereToolkitDrawsOne(window);
    const int status = QApplication::exec();
    return saved ? status : 1;
}
