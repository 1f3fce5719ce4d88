#include "command_line.h"

#include "ui/window/version.h"

#include <array>
#include <string_view>

namespace prismel {

namespace {

/// The toolkit's options (QGuiApplication and QApplication), each with whether a value follows it.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};

constexpr std::array<ToolkitOption, 22> kToolkitOptions = {{
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"reverse", false},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"widgetcount", false},
    {"display", true},         {"geometry", true},
    {"title", true},           {"name", true},
    {"visual", true},          {"nograb", false},
    {"dograb", false},         {"sync", false},
    {"qmljsdebugger", true},   {"testability", false},
}};

constexpr std::string_view kUsage = "Usage: prismel [OPTION]...\n"
                                    "Mix a colour from red, green and blue and read it as a web colour code.\n"
                                    "\n"
                                    "  -h, --help       show this help and exit\n"
                                    "      --version    show the version and exit\n"
                                    "\n"
                                    "In the window:\n"
                                    "  Ctrl+Shift+P     pick a colour from anywhere on the screen (Esc cancels;\n"
                                    "                   with Shift held at the click, Enter or Space, the code\n"
                                    "                   also goes onto the clipboard)\n"
                                    "  Ctrl+Shift+V     paste a colour written in CSS Color 4 or 5: a hex code,\n"
                                    "                   a name, rgb(), hsl(), hwb(), lab(), lch(), oklab(),\n"
                                    "                   oklch(), color(), color-mix() or a relative colour\n"
                                    "  Ctrl+Shift+X     swap the sample's text and background colours\n"
                                    "  Esc              close the window; the settings are saved\n"
                                    "\n"
                                    "The toolkit's own options also work, for example -style NAME, -platform NAME\n"
                                    "and -reverse. The colours, options and window position are kept in\n"
                                    "$XDG_CONFIG_HOME/Quenwick.ini. See prismel(1).\n";

/// The toolkit's option of that name, written with one dash or two, and with its value after "=" or not.
const ToolkitOption* FindToolkitOption(std::string_view argument, bool& valueAttached) {
    if (!argument.starts_with('-')) {
        return nullptr;
    }
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::size_t equals = argument.find('=');
    valueAttached = equals != std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    for (const ToolkitOption& option : kToolkitOptions) {
        if (option.name == name && (option.takesValue || !valueAttached)) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage.data(), out);
            return 0;
        }
        if (argument == "--version") {
            std::fprintf(out, "prismel %s\n", kVersion);
            return 0;
        }
        bool valueAttached = false;
        const ToolkitOption* option = FindToolkitOption(argument, valueAttached);
        if (option == nullptr) {
            std::fprintf(err, "prismel: unknown %s '%s' (see prismel --help)\n",
                         argument.starts_with('-') ? "option" : "argument", argv[i]);
            return 2;
        }
        if (option->takesValue && !valueAttached) {
            if (i + 1 >= argc) {
                std::fprintf(err, "prismel: the option '%s' needs a value (see prismel --help)\n", argv[i]);
                return 2;
            }
            ++i;
        }
    }
    return std::nullopt;
}

} // namespace prismel
