/*
 * Carries the settings between the store and the live window, in both directions. StartUp reads
 * them and hands them to the placement, the window and the editor; ShutDown gathers them through
 * SettingsOf and commits them. The placement that StartUp returns has to be kept for ShutDown,
 * which saves its position.
 */
#include "lifecycle.h"

#include "settings/settings_keys.h"
#include "settings/settings_store.h"

#include "core/editor.h"
#include "ui/window/frm_rgb.h"

#include <QTextStream>

namespace prismel {

WindowPlacement StartUp(const SettingsStore& store, frmRGB& window, QTextStream& warnings) {
    WindowPlacement placement(window);
    StoredSettings defaults;
    // The centred position is the default for each coordinate.
    defaults.top = static_cast<float>(placement.centred().y());
    defaults.left = static_cast<float>(placement.centred().x());
    const StoredSettings stored = ReadSettings(store, defaults, warnings);

    // The values alone cannot tell a saved position from the default, so place() also learns
    // whether each key is stored.
    placement.place(QPointF(stored.left, stored.top),
                    store.contains(QString::fromLatin1(KeyOf(&StoredSettings::top).name)),
                    store.contains(QString::fromLatin1(KeyOf(&StoredSettings::left).name)));
    window.writeOnTopValue(stored.onTop);
    // These values go by position: swapping the two target flags would still compile.
    window.editor().restoreStoredState(
        {stored.lowerCase,
         stored.foreground,
         stored.background,
         {stored.red.toStdString(), stored.green.toStdString(), stored.blue.toStdString()},
         stored.otherColour.toStdString()});
    return placement;
}

StoredSettings SettingsOf(frmRGB& window, const WindowPlacement& placement) {
    const Editor& editor = window.editor();
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    StoredSettings values;
    values.red = text(editor.decimalText(Channel::Red));
    values.green = text(editor.decimalText(Channel::Green));
    values.blue = text(editor.decimalText(Channel::Blue));
    // Two flags record one target, so at most one of them is true.
    values.foreground = editor.target() == Target::Foreground;
    values.background = editor.target() == Target::Background;
    values.otherColour = text(editor.strOtherColour());
    values.onTop = window.onTopValue();
    values.lowerCase = editor.lowerCase();
    const QPointF position = placement.positionToSave();
    values.top = static_cast<float>(position.y());
    values.left = static_cast<float>(position.x());
    return values;
}

bool ShutDown(SettingsStore& store, frmRGB& window, const WindowPlacement& placement, QString* error) {
    WriteSettings(store, SettingsOf(window, placement));
    QString reason;
    // The error is written only on failure and must not be null. One arg() call fills both places
    // in a single pass, so a "%2" within the path stays as it is.
    if (!store.commit(&reason)) {
        *error = store.filePath().isEmpty()
                     ? QStringLiteral("the settings could not be saved: %1").arg(reason)
                     : QStringLiteral("the settings could not be saved to %1: %2").arg(store.filePath(), reason);
        return false;
    }
    return true;
}

} // namespace prismel
