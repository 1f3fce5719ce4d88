// Any bytes as the contents of the settings file, through the real start-up sequence: a store over the file, the
// window and its editor, StartUp, on the offscreen platform. Start-up must always finish and leave a usable window:
// every text field within its length, in the editor and in the control that shows it; the sliders within 0..255 and
// showing the editor's values; a target selected; the network at rest. The window is then painted, and shut down
// into the same file, which must save every value exactly as the window held it, whatever the file held before.
// The saved file is started from and shut down once more, as the next run would without a change, and under another
// locale, one with its own digits, signs or direction marks (ar_SA, fa_IR, he_IL, ps_AF) or a decimal comma (de_DE):
// it must save the same ten values again, and every number it saves is in ASCII.

#include "core/editor.h"
#include "app/lifecycle.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/stored_text.h"
#include "ui/window/frm_rgb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

using namespace prismel;

QApplication* g_application = nullptr;
// The locales of the second run of an input, picked by its size so that a replay runs the same.
constexpr const char* kLocales[] = {"ar_SA", "fa_IR", "he_IL", "ps_AF", "de_DE"};
QTemporaryDir* g_directory = nullptr;
unsigned long long g_inputs = 0;

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The toolkit's own warnings about odd values are expected here; a fatal message still ends the run.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

[[noreturn]] void Fail(const QString& what, const QString& warnings) {
    std::fprintf(stderr, "fuzz_settings: %s\nwarnings of the start-up:\n%s\n", qPrintable(what), qPrintable(warnings));
    std::abort();
}

QString Quoted(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The text fields, the sliders and the editor agree and lie within their bounds.
void CheckWindow(frmRGB& window, const QString& warnings) {
    const Editor& editor = window.editor();
    if (editor.nestingDepth() != 0 || editor.blnBuildingCode()) {
        Fail(QStringLiteral("the network is not at rest after start-up"), warnings);
    }
    if (!editor.target()) {
        Fail(QStringLiteral("no target is selected after start-up"), warnings);
    }
    const auto checkBox = [&](const char* name, const std::string& value, std::size_t maxLength) {
        const auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(name));
        if (box == nullptr) {
            Fail(QStringLiteral("no text box %1").arg(QString::fromLatin1(name)), warnings);
        }
        const QString shown = box->text();
        const QString held = QString::fromStdString(value);
        if (static_cast<std::size_t>(held.size()) > maxLength || static_cast<std::size_t>(shown.size()) > maxLength) {
            Fail(QStringLiteral("%1 holds %2 and shows %3, longer than %4 units")
                     .arg(QString::fromLatin1(name), Quoted(held), Quoted(shown))
                     .arg(maxLength),
                 warnings);
        }
        if (shown != held) {
            Fail(QStringLiteral("%1 shows %2, the editor holds %3")
                     .arg(QString::fromLatin1(name), Quoted(shown), Quoted(held)),
                 warnings);
        }
    };
    const char* const decimals[] = {"txtRed", "txtGreen", "txtBlue"};
    const char* const hexes[] = {"txtRedHex", "txtGreenHex", "txtBlueHex"};
    const char* const sliders[] = {"SliderR", "SliderG", "SliderB"};
    for (const Channel channel : kChannels) {
        const auto i = ChannelIndex(channel);
        checkBox(decimals[i], editor.decimalText(channel), Editor::kDecimalMaxLength);
        checkBox(hexes[i], editor.hexText(channel), Editor::kHexMaxLength);
        const auto* slider = window.findChild<QSlider*>(QString::fromLatin1(sliders[i]));
        const int value = editor.slider(channel);
        if (slider == nullptr || value < Editor::kSliderMin || value > Editor::kSliderMax || slider->value() != value) {
            Fail(QStringLiteral("%1 at %2, the control at %3")
                     .arg(QString::fromLatin1(sliders[i]))
                     .arg(value)
                     .arg(slider != nullptr ? slider->value() : -1),
                 warnings);
        }
    }
    checkBox("txtHTMLColour", editor.code(), Editor::kCodeMaxLength);
}

/// The ten values of a settings file, one "key=text" line each, as a start would read them.
QString TenValues(const QByteArray& contents) {
    // Read from a path this process has never opened.
    const QString copy = g_directory->filePath(QStringLiteral("read-back-%1.ini").arg(++g_inputs));
    if (!WriteFile(copy, contents)) {
        Fail(QStringLiteral("could not write %1").arg(copy), QString());
    }
    const SettingsStore saved = SettingsStore::AtPath(copy, QString::fromLatin1(kSettingsSection));
    QString values;
    for (const SettingKey& key : kSettingKeys) {
        const QString name = QString::fromLatin1(key.name);
        values += name + QLatin1Char('=') +
                  (saved.contains(name) ? Quoted(saved.read(name, QString())) : QStringLiteral("(absent)")) +
                  QLatin1Char('\n');
    }
    QFile::remove(copy);
    return values;
}

/// Shuts the window down into the store and checks what became of the file.
void CheckSave(SettingsStore& store, frmRGB& window, const WindowPlacement& placement, const QString& warnings) {
    const StoredSettings held = SettingsOf(window, placement);

    // The scratch folder is writable and has room: nothing but what the file held could make the save fail.
    QString error;
    if (!ShutDown(store, window, placement, &error)) {
        Fail(QStringLiteral("the save failed: %1").arg(error), warnings);
    }
    // Read back as the next start would, from a path this process has never opened.
    const QString copy = g_directory->filePath(QStringLiteral("read-back-%1.ini").arg(++g_inputs));
    if (!WriteFile(copy, ReadFile(store.filePath()))) {
        Fail(QStringLiteral("could not copy the saved file"), warnings);
    }
    const SettingsStore saved = SettingsStore::AtPath(copy, QString::fromLatin1(kSettingsSection));
    for (const SettingKey& key : kSettingKeys) {
        const QString name = QString::fromLatin1(key.name);
        const QString stored = saved.read(name, QStringLiteral("(absent)"));
        if (std::holds_alternative<float StoredSettings::*>(key.value)) {
            // The position is wherever the toolkit put the window; it has to read back as a number, written in
            // ASCII whatever the locale, and read back the same under every locale.
            if (!ReadSingle(stored)) {
                Fail(QStringLiteral("%1 saved as %2, not a number").arg(name, Quoted(stored)), warnings);
            }
            for (const QChar c : stored) {
                if (!(c.isDigit() && c.unicode() < 0x80) && !QStringLiteral("-+.,e").contains(c)) {
                    Fail(QStringLiteral("%1 saved as %2 under the locale %3, not in ASCII")
                             .arg(name, Quoted(stored), QLocale().name()),
                         warnings);
                }
            }
            for (const char* locale : kLocales) {
                if (ReadSingle(stored, QLocale(QString::fromLatin1(locale))) != ReadSingle(stored)) {
                    Fail(QStringLiteral("%1 saved as %2 reads otherwise under %3")
                             .arg(name, Quoted(stored), QString::fromLatin1(locale)),
                         warnings);
                }
            }
        } else if (const QString value = StoredTextOf(key, held); stored != value) {
            Fail(QStringLiteral("%1 saved as %2, the window held %3").arg(name, Quoted(stored), Quoted(value)),
                 warnings);
        }
    }
    QFile::remove(copy);
}

/// Removes whatever a run left in the scratch folder (the saved file, and a malformed one kept beside it).
void ClearScratch() {
    QDir folder(g_directory->path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        folder.remove(name);
    }
}

/// One start-up from the given file contents, checked, and its shut-down; the file it saved.
QByteArray StartUpFrom(const QByteArray& bytes) {
    // A new name for every input: the toolkit caches settings files by name and could otherwise serve an older
    // input written within the same clock tick.
    const QString path = g_directory->filePath(QStringLiteral("Quenwick-%1.ini").arg(++g_inputs));
    if (!WriteFile(path, bytes)) {
        std::fprintf(stderr, "fuzz_settings: could not write %s\n", qPrintable(path));
        std::abort();
    }
    {
        SettingsStore store = SettingsStore::AtPath(path, QString::fromLatin1(kSettingsSection));
        Editor editor;
        frmRGB window(editor);
        QString warnings;
        QTextStream stream(&warnings);
        const WindowPlacement placement = StartUp(store, window, stream);
        CheckWindow(window, warnings);

        window.show();
        window.grab();
        QCoreApplication::processEvents();
        CheckWindow(window, warnings);

        CheckSave(store, window, placement, warnings);
    }
    const QByteArray saved = ReadFile(path);
    ClearScratch();
    return saved;
}

/// A run from the file, and the next run from what it saved, under another locale, which changes nothing.
void TwoRunsFrom(const QByteArray& bytes) {
    QLocale::setDefault(QLocale::c());
    const QByteArray first = StartUpFrom(bytes);
    QLocale::setDefault(QLocale(QString::fromLatin1(kLocales[bytes.size() % std::size(kLocales)])));
    const QByteArray second = StartUpFrom(first);
    QLocale::setDefault(QLocale::c());
    const QString before = TenValues(first);
    const QString after = TenValues(second);
    if (before != after) {
        Fail(QStringLiteral("a run without a change saved other values; saved first:\n%1then:\n%2").arg(before, after),
             QString());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    static int argc = 1;
    static char name[] = "fuzz_settings";
    static char* argv[] = {name, nullptr};
    g_application = new QApplication(argc, argv);
    // A memory file system where there is one, so that the store's flushes to disk cost little.
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    g_directory = new QTemporaryDir(base + QStringLiteral("/prismel-fuzz-XXXXXX"));
    if (!g_directory->isValid()) {
        std::fprintf(stderr, "fuzz_settings: no scratch folder under %s\n", qPrintable(base));
        std::abort();
    }
    std::atexit([] { delete g_directory; });
    // The toolkit fills its caches (fonts, style, icons) on the first window; done here, they do not count as
    // growth of the first input.
    TwoRunsFrom(QByteArrayLiteral("[Prismel]\nRed=16\nGreen=32\nBlue=48\n"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TwoRunsFrom(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
