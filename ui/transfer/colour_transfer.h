#pragma once

// Colours coming into the window from outside and going out of it by dragging:
//
//   clipboard text, dropped text or application/x-color ──FindCssColour──> Editor::enterColour
//   sample ──drag──> application/x-color + the code as text
//
// A colour that comes in enters exactly as if its code had been typed over the whole code field, in the selected
// letter case; the update network does the rest, so only the selected target changes.

#include "core/colour_text.h"

#include <QObject>

#include <optional>

class QMimeData;
class QString;
class QWidget;

namespace prismel {

class Editor;

/// The colour in dropped or pasted data: its application/x-color when it has one, else the first colour in the
/// first few kilobytes of its text.
std::optional<PackedColour> ColourOfMimeData(const QMimeData& data);
std::optional<PackedColour> ColourOfText(const QString& text);

/// Paste Colour: the clipboard's colour goes in; with none, nothing changes and a tool tip by the code field says so.
void PasteColour(Editor& editor, QWidget& codeBox);

/// Data that carries a colour out of the window: application/x-color and its code as text.
QMimeData* ColourMimeData(PackedColour colour, bool lowerCase);

/// Lets text and colours be dropped anywhere on the window, into the text boxes too; the drop cursor accepts only
/// data with a colour in it.
class ColourDropTarget : public QObject {
    Q_OBJECT

public:
    /// Drops on the window go into the editor.
    ColourDropTarget(QWidget& window, Editor& editor);

    /// Also take drops that land on this control of the window (a text box would otherwise take them as text).
    void cover(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Editor& m_editor;
};

} // namespace prismel
