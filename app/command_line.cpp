/*
 * Turns the argument vector into either an exit status or a filled request. HandleCommandLine
 * walks the arguments from left to right, trying the program's own options first, then a colour,
 * then the table of toolkit options, and the first usage error ends the walk with status 2. Rules
 * that join several arguments, such as --format without --pick, wait until the walk is over, so
 * the order of those arguments does not matter. Help and error messages take the form names from
 * NamedForms(), so the two agree on which forms exist.
 */
#include "command_line.h"

#include "app/standard_streams.h"
#include "core/css_colour.h"
#include "core/named_forms.h"
#include "ui/window/version.h"

#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace prismel {

namespace {

/// The toolkit's options (QGuiApplication and QApplication), each with whether a value follows it.
struct ToolkitOption {
    // Written without dashes, since FindToolkitOption strips one or two before it compares.
    std::string_view name;
    bool takesValue;
};

// The size is written out by hand: a 23rd entry would not compile, and a missing one would leave
// an entry with an empty name, which a bare "-" or "--" would match.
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

// The help is printed in three parts: this text, one line for each named form, then kUsageEnd.
// This part ends with the --format line so that the forms follow it directly.
constexpr std::string_view kUsageStart =
    "Usage: prismel [OPTION]... [COLOUR]\n"
    "       prismel --pick [--format FORM] [--lower]\n"
    "Mix a colour from red, green and blue and read it as a web colour code.\n"
    "\n"
    "  COLOUR           start with this colour in the selected target, as Paste\n"
    "                   Colour would: any CSS colour, such as '#1E90FF',\n"
    "                   'rgb(30 144 255)' or tomato\n"
    "      --pick       pick a colour from the screen with no window and print its\n"
    "                   code; Esc or a right click prints nothing and exits 1\n"
    "      --format FORM  with --pick, print this form instead of the code:\n";

constexpr std::string_view kUsageEnd = "      --lower      with --pick, print the code in lower case\n"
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
                                       "Recent Colours, in the menus of the code field and the sample, offers the\n"
                                       "last 12 colours that came in: picked, pasted, dropped, chosen there again,\n"
                                       "and the code shown at close.\n"
                                       "\n"
                                       "The toolkit's own options also work, for example -style NAME, -platform NAME\n"
                                       "and -reverse. The colours, options and window position are kept in\n"
                                       "$XDG_CONFIG_HOME/Quenwick.ini, the recent colours in\n"
                                       "$XDG_STATE_HOME/Quenwick/PrismelRecentColours.txt. A pick with --pick goes\n"
                                       "into the recent colours and changes no setting. Usage errors exit 2.\n"
                                       "See prismel(1).\n";

void PrintUsage(std::FILE* out) {
    std::fputs(std::string(kUsageStart).c_str(), out);
    for (const NamedForm& form : NamedForms()) {
        // The name is padded to eight columns so that the examples line up; a name longer than
        // that would push its example to the right.
        std::fprintf(out, "                     %-8s %s\n", std::string(form.name).c_str(),
                     std::string(form.example).c_str());
    }
    std::fputs(std::string(kUsageEnd).c_str(), out);
}

/// An argument as it may be shown on standard error: its control characters escaped.
std::string Shown(std::string_view argument) {
    // Decoded first, so that Printable judges characters and not bytes: bytes from 0x80 to 0x9F
    // also occur inside ordinary UTF-8 letters and would be taken for control characters.
    return Printable(QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()))).toStdString();
}

/// The names of the forms, for a message: "hex, bare, rgb".
std::string FormNames() {
    std::string names;
    for (const NamedForm& form : NamedForms()) {
        names += (names.empty() ? "" : ", ") + std::string(form.name);
    }
    return names;
}

/// The toolkit's option of that name, written with one dash or two, and with its value after "=" or not.
const ToolkitOption* FindToolkitOption(std::string_view argument, bool& valueAttached) {
    if (!argument.starts_with('-')) {
        return nullptr;
    }
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    // Without "=" the position is npos, and substr then takes the whole rest: "--style" gives
    // "style" with no value attached, "-style=fusion" gives "style" with one.
    const std::size_t equals = argument.find('=');
    valueAttached = equals != std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    for (const ToolkitOption& option : kToolkitOptions) {
        // A value attached to an option that takes none is no match, so "-reverse=1" is refused as
        // unknown while "-reverse" passes.
        if (option.name == name && (option.takesValue || !valueAttached)) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

// The request is filled during the walk, so it may be half written when a status is returned; use
// it only when nothing is returned.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                                     CommandLineRequest* request) {
    // Takes the writes when the caller passes no request, so that the code below needs no null
    // test.
    CommandLineRequest ignored;
    CommandLineRequest& wanted = request != nullptr ? *request : ignored;
    // Returns the status, so that a check can report and leave in one statement. The text goes in
    // through %s, so a percent sign in an argument is printed as it is.
    const auto refuse = [err](const std::string& line) {
        std::fprintf(err, "prismel: %s (see prismel --help)\n", line.c_str());
        return 2;
    };
    std::string_view formOption;
    std::string_view lowerOption;
    std::string_view colourText;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Answered on the spot, so later arguments are not checked: "--help --nonsense" prints the
        // help and returns 0, while "--nonsense --help" is refused with 2.
        if (argument == "--help" || argument == "-h") {
            PrintUsage(out);
            return 0;
        }
        if (argument == "--version") {
            std::fprintf(out, "prismel %s\n", kVersion);
            return 0;
        }
        if (argument == "--pick") {
            wanted.pick = true;
            continue;
        }
        if (argument == "--lower") {
            wanted.lowerCase = true;
            lowerOption = argument;
            continue;
        }
        if (argument == "--format" || argument.starts_with("--format=")) {
            std::string_view name;
            if (argument == "--format") {
                if (i + 1 >= argc) {
                    return refuse("the option '--format' needs a value");
                }
                // The next argument is taken whatever it looks like: in "--format --pick" the text
                // "--pick" is looked up as a form and does not switch picking on.
                name = argv[++i];
            } else {
                name = argument.substr(std::string_view("--format=").size());
            }
            wanted.form = FindNamedForm(name);
            if (wanted.form == nullptr) {
                return refuse("unknown form '" + Shown(name) + "' for --format; the forms are " + FormNames());
            }
            formOption = "--format";
            continue;
        }
        if (!argument.starts_with('-')) {
            if (!colourText.empty()) {
                return refuse("one colour only, not both '" + Shown(colourText) + "' and '" + Shown(argument) + "'");
            }
            colourText = argument;
            // Read as Paste Colour reads a text: the first colour in its first kilobytes.
            wanted.colour = FindCssColour(argument.substr(0, kCssColourReadLimit));
            if (!wanted.colour) {
                return refuse("'" + Shown(argument) + "' is not a colour");
            }
            continue;
        }
        bool valueAttached = false;
        const ToolkitOption* option = FindToolkitOption(argument, valueAttached);
        if (option == nullptr) {
            return refuse("unknown option '" + Shown(argument) + "'");
        }
        if (option->takesValue && !valueAttached) {
            if (i + 1 >= argc) {
                return refuse("the option '" + Shown(argument) + "' needs a value");
            }
            // Steps over the value so that it is not read as a colour: in "-style fusion tomato"
            // the walk goes from -style straight to tomato.
            ++i;
        }
    }
    // Either option alone is enough for a refusal; when both were given, the message names
    // --format.
    if (!wanted.pick && (!formOption.empty() || !lowerOption.empty())) {
        return refuse("the option '" + std::string(formOption.empty() ? lowerOption : formOption) +
                      "' goes with --pick");
    }
    if (wanted.pick && wanted.colour) {
        return refuse("--pick takes no colour, but '" + Shown(colourText) + "' was given");
    }
    // From here on a request with pick set has a form, which RunPickCommand dereferences without a
    // test. The list of forms must therefore not be empty.
    if (wanted.pick && wanted.form == nullptr) {
        wanted.form = &NamedForms().front();
    }
    return std::nullopt;
}

} // namespace prismel
