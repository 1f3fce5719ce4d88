#pragma once

// The sample's own behaviour beyond the colours the network sets: it paints them as the chosen colour vision sees
// them, tells its contrast in a tool tip and an accessible description worked out only when asked for, and lets its
// colour be dragged away. Its context menu is BuildSampleMenu's (sample_menu.h).

#include "core/colour_science.h"
#include "core/colour_text.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QLabel;

namespace prismel {

class Editor;

class SampleView : public QObject {
    Q_OBJECT

public:
    /// Shows the sample colours that the editor holds.
    SampleView(QLabel& sample, const Editor& editor);

    /// Paints the sample's colours as the editor holds them, through the preview.
    void paint();

    ColourVision preview() const { return m_preview; }
    /// Paints the sample as a reader with that vision sees it; the fields and the settings keep the true colours.
    void setPreview(ColourVision vision);

    /// The colours the sample stands for, the platform's where the network has set none yet.
    PackedColour textColour() const;
    PackedColour backColour() const;

    /// The colour a drag of the sample carries: the selected target's, as the editor holds it (not as previewed).
    PackedColour draggedColour() const;

    /// What the tool tip and the accessible description say: the colours and their contrast, then what a right
    /// click offers.
    QString description() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDrag();

    QLabel& m_sample;
    const Editor& m_editor;
    ColourVision m_preview = ColourVision::Normal;
    std::optional<QPoint> m_pressedAt;
};

} // namespace prismel
