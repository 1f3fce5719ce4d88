#pragma once

// The program's one window. It holds the controls and mirrors the editor's fields in them:
//
//   user input ──(one field write)──> Editor ──(fieldChanged, for every change)──> frmRGB ──> widget, signals blocked
//
// Changes are gathered and shown when the network comes to rest, each widget once. User input is taken only from
// signals that a person's action raises (textEdited, sliderMoved and valueChanged of
// an unblocked slider, toggled of an unblocked option), so a handler's write shown in a widget never comes back as a
// second notification. The keep-on-top check box and the exit button are the window's own and call the platform
// layer and close() directly.

#include "core/editor.h"

#include <QWidget>

#include <array>
#include <bitset>

class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace prismel {

class CheckBox;
class ColourPicking;
class RecentColours;
class SampleView;
class TextBox;

class frmRGB : public QWidget, private EditorObserver {
    Q_OBJECT

public:
    /// Creates every control in its designed state and shows the editor's fields.
    explicit frmRGB(Editor& editor, QWidget* parent = nullptr);
    ~frmRGB() override;

    Editor& editor() { return m_editor; }
    /// The sample's preview, tool tip, description and drag.
    SampleView& sampleView() const { return *m_sampleView; }

    /// The recent colours that every colour coming in goes into and the menus offer; none unless set.
    void setRecentColours(RecentColours* recent) { m_recent = recent; }

    /// Raises the loading notification; the program calls it once, before the window is first shown.
    void load();

    /// The keep-on-top check box: 0 off, 1 on, 2 grey (counts as on). Writing a different value raises the box's
    /// notification, which applies or removes keep-on-top. Values outside 0..2 are refused.
    int onTopValue() const;
    bool writeOnTopValue(int value);

signals:
    /// Once, before the window is first shown.
    void loading();
    /// Once, when the window closes, whatever closed it.
    void unloading();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void orderTabStops();
    void bindControls();

    void fieldChanged(Field field) override;
    void colourEntered(PackedColour colour) override;
    void networkAtRest() override;
    void showChangedFields();
    void showField(Field field);
    void showTarget();
    void showSampleColours();

    Editor& m_editor;
    bool m_unloaded = false;
    // The fields changed since they were last shown. A chain of handlers can write one field several times; each
    // widget shows only where the chain left its field, once the network is at rest, or once loading is over.
    std::bitset<static_cast<std::size_t>(Field::lblMainBackColour) + 1> m_changed;
    bool m_loading = false;

    std::array<QLabel*, 6> lblGeneral{};
    std::array<QSlider*, 3> m_sliders{};      // SliderR, SliderG, SliderB
    std::array<TextBox*, 3> m_decimalBoxes{}; // txtRed, txtGreen, txtBlue
    std::array<TextBox*, 3> m_hexBoxes{};     // txtRedHex, txtGreenHex, txtBlueHex
    TextBox* txtHTMLColour = nullptr;
    QRadioButton* optForeground = nullptr;
    QRadioButton* optBackground = nullptr;
    QLabel* lblMain = nullptr;
    SampleView* m_sampleView = nullptr;
    QPushButton* cmdExit = nullptr;
    CheckBox* chkOnTop = nullptr;
    CheckBox* chkLowerCase = nullptr;
    ColourPicking* m_picking = nullptr;
    RecentColours* m_recent = nullptr;
};

} // namespace prismel
