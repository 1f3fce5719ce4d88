#pragma once

// Picking a colour from the screen into the editor:
//
//   Ctrl+Shift+P, Pick from Screen ──> ColourPicking ──> ScreenPicker: X11 grab + Loupe, or the desktop portal
//   ScreenPicker ──picked()──> one write of the code field (and the code on the clipboard, when picked with Shift)
//   ScreenPicker ──nothingPicked()──> no change; a tool tip at the code field says why, unless the person cancelled
//
// The picked colour enters as one write of the code field, its code in the selected letter case, exactly as if it
// had been typed over the whole field. A cancelled or failed pick changes nothing.
//
// The picker for the session is made at the first pick, or when a menu first asks whether picking is possible.

#include "core/colour_text.h"

#include <QKeySequence>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QColor;
class QMenu;
class QWidget;

namespace prismel {

class Editor;
class ScreenPicker;

inline constexpr QKeyCombination kPickFromScreenKey = Qt::CTRL | Qt::SHIFT | Qt::Key_P;

class ColourPicking : public QObject {
    Q_OBJECT

public:
    /// Adds the shortcut to the window; makes nothing else yet. What cannot be picked is told at the code box.
    ColourPicking(QWidget& window, Editor& editor, QWidget& codeBox);
    ~ColourPicking() override;

    void start();
    bool isPicking() const;
    /// The picker, made on first use.
    ScreenPicker& picker();

signals:
    /// After a pick has ended, whether or not it took a colour.
    void finished();

private:
    void take(const QColor& colour, bool alsoCopy);
    void tell(const QString& reason);

    QWidget& m_window;
    QWidget& m_codeBox;
    Editor& m_editor;
    std::unique_ptr<ScreenPicker> m_picker;
};

/// Picks one colour with no window of the program's own, as the command line does: the crosshair and loupe on X11,
/// the portal's picker on Wayland. done gets the colour, or nothing and why (empty when the person cancelled); the
/// picker lives as long as context.
void PickWithoutWindow(QObject& context, std::function<void(std::optional<PackedColour>, const QString&)> done);

/// Adds "Pick from Screen" (access key K, showing its shortcut) to a context menu. Where the desktop offers no
/// colour picking the entry is disabled, and its tool tip says so.
QAction* AddPickFromScreenAction(QMenu& menu, ColourPicking& picking);

} // namespace prismel
