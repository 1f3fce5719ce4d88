/*
 * Builds the fixed-size main window and ties it to the Editor, which holds the colour state that
 * the widgets mirror. A person's input goes from a widget's signal to a write on the Editor; the
 * Editor reports back through fieldChanged, which just marks a field, and networkAtRest, which
 * shows the marked ones. What showField writes into the widgets raises no input signal, so it does
 * not return to the Editor as input. The constructor depends on its order: the font is fitted
 * first, then come the controls, the connections, the observer and a first showing of the fields.
 */
#include "frm_rgb.h"

#include "access_key_click.h"
#include "check_box.h"
#include "copy_as_menu.h"
#include "dialog_font.h"
#include "frm_rgb_layout.h"
#include "fitted_indicator_style.h"
#include "program_icon.h"
#include "recent_colours_menu.h"
#include "sample_menu.h"
#include "sample_view.h"
#include "slider_ticks.h"
#include "text_box.h"
#include "twips.h"
#include "ui/window/version.h"

#include "core/recent_colours.h"
#include "ui/desktop/keep_on_top.h"
#include "ui/desktop/lazy_tool_tip.h"
#include "ui/desktop/window_placement.h"
#include "ui/picking/colour_picking.h"
#include "ui/transfer/colour_transfer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <memory>

namespace prismel {

namespace {

/// The channel rows of the layout, with the channel's name for the accessible names.
struct ChannelControls {
    const char* name;
    std::string_view label;
    std::string_view slider;
    std::string_view decimal;
    std::string_view hex;
};

// Row i fills m_sliders[i], m_decimalBoxes[i], m_hexBoxes[i] and lblGeneral[i], and bindControls
// and showField pair the same i with kChannels[i]. The rows therefore have to keep the order of
// kChannels.
constexpr std::array<ChannelControls, 3> kChannelControls = {{
    {"Red", "lblGeneral(0)", "SliderR", "txtRed", "txtRedHex"},
    {"Green", "lblGeneral(1)", "SliderG", "txtGreen", "txtGreenHex"},
    {"Blue", "lblGeneral(2)", "SliderB", "txtBlue", "txtBlueHex"},
}};

QString Text(std::string_view text) {
    // The size goes along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// Names the control and puts it in its box.
template <typename Control> Control* Placed(Control* control, std::string_view name) {
    // One name is both the object name and the key into the layout table, so a misspelt name
    // affects the lookup of the box as well.
    control->setObjectName(Text(name));
    control->setGeometry(LayoutOf(name).box);
    return control;
}

QString CaptionOf(std::string_view name) {
    return Text(LayoutOf(name).caption);
}

} // namespace

// The editor is kept by reference and has to outlive the window, whose destructor still calls it.
frmRGB::frmRGB(Editor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("frmRGB"));
    setWindowTitle(Text(kFrmRGBCaptionName) + QLatin1Char(' ') + QLatin1String(kVersion));
    // CustomizeWindowHint switches off the default title bar hints, so the ones listed here decide
    // what is shown; the maximise button is left out, as the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    KeepFixedSize(*this);
    setWindowIcon(ProgramIcon());
    // Asked now, the window manager answers while the controls are made, in time for the window's placement.
    RequestFrameExtents(*this);

    // Every control is made in the dialog font it keeps, fitted to the layout beforehand.
    const QFont platformFont = QApplication::font();
    const QFont dialogFont =
        FitDialogFont(QApplication::font(this), [this](const QFont& font) { return LayoutOverflow(*style(), font); });
    setFont(dialogFont);
    {
        // A new line edit lays out its empty text in the application's font before it takes the window's; made while
        // that is the dialog font too, the boxes load no other size of it.
        QApplication::setFont(dialogFont);
        // The guard puts the platform's font back when the block ends, also if createControls
        // throws. Without it, menus and tool tips made later would take the fitted dialog font.
        const auto restore = qScopeGuard([&platformFont] { QApplication::setFont(platformFont); });
        createControls();
    }
    orderTabStops();
    bindControls();

    // Set after all controls exist, because the observer calls lead to showField, which uses the
    // controls without checking them.
    m_editor.setObserver(this);
    // The loop counts on Field's values running without gaps from 0 to lblMainBackColour; a field
    // added behind that one would miss its first showing.
    for (int field = 0; field <= static_cast<int>(Field::lblMainBackColour); ++field) {
        showField(static_cast<Field>(field));
    }
    m_sliders[0]->setFocus(Qt::OtherFocusReason);
}

frmRGB::~frmRGB() {
    // The editor outlives the window, so it must not keep a pointer to it.
    m_editor.setObserver(nullptr);
}

void frmRGB::createControls() {
    // QWidget::setStyle does not take ownership, so the window is made the parent of the one style
    // that the three sliders share.
    auto* tickStyle = new LegibleTickStyle();
    tickStyle->setParent(this);
    for (std::size_t i = 0; i < kChannelControls.size(); ++i) {
        const ChannelControls& c = kChannelControls[i];
        auto* slider = Placed(new QSlider(Qt::Horizontal, this), c.slider);
        slider->setRange(Editor::kSliderMin, Editor::kSliderMax);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setAccessibleName(QString::fromLatin1(c.name));
        slider->setStyle(tickStyle);
        m_sliders[i] = slider;
        lblGeneral[i] = Placed(new QLabel(CaptionOf(c.label), this), c.label);
        // The access key in a label's caption moves the focus to its buddy, here the slider of the
        // same row.
        lblGeneral[i]->setBuddy(slider);

        auto* decimal = Placed(new TextBox(this), c.decimal);
        decimal->setMaxLength(static_cast<int>(Editor::kDecimalMaxLength));
        decimal->setAccessibleName(QStringLiteral("%1 decimal").arg(QString::fromLatin1(c.name)));
        m_decimalBoxes[i] = decimal;

        auto* hex = Placed(new TextBox(this), c.hex);
        hex->setMaxLength(static_cast<int>(Editor::kHexMaxLength));
        hex->setAccessibleName(QStringLiteral("%1 hexadecimal").arg(QString::fromLatin1(c.name)));
        m_hexBoxes[i] = hex;
    }

    // The two column headings come after the loop because their buddies, the boxes of the red row,
    // have to exist first.
    lblGeneral[3] = Placed(new QLabel(CaptionOf("lblGeneral(3)"), this), "lblGeneral(3)");
    lblGeneral[3]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblGeneral[3]->setBuddy(m_decimalBoxes[0]);

    lblGeneral[4] = Placed(new QLabel(CaptionOf("lblGeneral(4)"), this), "lblGeneral(4)");
    lblGeneral[4]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblGeneral[4]->setBuddy(m_hexBoxes[0]);

    txtHTMLColour = Placed(new TextBox(this), "txtHTMLColour");
    txtHTMLColour->setMaxLength(static_cast<int>(Editor::kCodeMaxLength));
    txtHTMLColour->setAccessibleName(QStringLiteral("HTML colour code"));

    lblGeneral[5] = Placed(new QLabel(CaptionOf("lblGeneral(5)"), this), "lblGeneral(5)");
    lblGeneral[5]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblGeneral[5]->setBuddy(txtHTMLColour);
    // Sized to its caption, as designed: grown where the caption needs more than its box, by its right edge.
    QRect captionBox = lblGeneral[5]->geometry();
    // QRect::right() is left + width - 1, and setLeft leaves the right edge alone. A box at left
    // 100 and 50 wide has its right edge at 149; a caption that needs 60 gives a left of 149 + 1 -
    // 60 = 90, so the box is 60 wide and still ends at 149.
    captionBox.setLeft(captionBox.right() + 1 - std::max(captionBox.width(), lblGeneral[5]->sizeHint().width()));
    captionBox.setHeight(std::max(captionBox.height(), lblGeneral[5]->sizeHint().height()));
    lblGeneral[5]->setGeometry(captionBox);

    optForeground = Placed(new ImmediateAccessKey<QRadioButton>(CaptionOf("optForeground"), this), "optForeground");
    optBackground = Placed(new ImmediateAccessKey<QRadioButton>(CaptionOf("optBackground"), this), "optBackground");

    // The caption is set after the sample's view is made: setting it already asks for the label's accessible
    // interface, which must be the sample's own from the start.
    lblMain = Placed(new QLabel(this), "lblMain");
    m_sampleView = new SampleView(*lblMain, m_editor);
    lblMain->setText(CaptionOf("lblMain"));
    lblMain->setAlignment(Qt::AlignCenter);
    lblMain->setWordWrap(true);
    lblMain->setAutoFillBackground(true);
    // The sample has a font of its own, not the fitted dialog font, which is why LayoutOverflow
    // leaves lblMain out of its measuring.
    QFont sampleFont(Text(kSampleFontFamily));
    sampleFont.setPointSizeF(kSamplePointSize);
    sampleFont.setBold(true);
    lblMain->setFont(sampleFont);
    lblMain->setAccessibleName(QStringLiteral("Sample"));

    cmdExit = Placed(new QPushButton(CaptionOf("cmdExit"), this), "cmdExit");
    cmdExit->setAutoDefault(false);

    chkOnTop = Placed(new CheckBox(CaptionOf("chkOnTop"), this), "chkOnTop");
    ExplainKeepOnTop(*chkOnTop);
    chkLowerCase = Placed(new CheckBox(CaptionOf("chkLowerCase"), this), "chkLowerCase");

    // Shared by both check boxes and owned by the window, for the same reason as the sliders' tick
    // style.
    auto* indicatorStyle = new FittedIndicatorStyle();
    indicatorStyle->setParent(this);
    chkOnTop->setStyle(indicatorStyle);
    chkLowerCase->setStyle(indicatorStyle);
}

void frmRGB::orderTabStops() {
    // Tab runs down the columns rather than along the rows: the sliders, the decimal boxes, the
    // hexadecimal boxes, then the code and the remaining controls.
    const QWidget* const order[] = {m_sliders[0],      m_sliders[1],      m_sliders[2],  m_decimalBoxes[0],
                                    m_decimalBoxes[1], m_decimalBoxes[2], m_hexBoxes[0], m_hexBoxes[1],
                                    m_hexBoxes[2],     txtHTMLColour,     optForeground, optBackground,
                                    cmdExit,           chkOnTop,          chkLowerCase};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        // Each call puts the second widget directly behind the first, so the pairs have to be
        // linked from front to back. The widgets themselves are not const, just the pointers in
        // the array, so the cast is allowed.
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    }
}

void frmRGB::bindControls() {
    // Made first, as the menu handlers below dereference m_picking when they run.
    m_picking = new ColourPicking(*this, m_editor, *txtHTMLColour);
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        const Channel channel = kChannels[i];
        // Thumb moving and value changed both run the slider's handler; the second of the pair finds the value
        // already taken and raises nothing.
        connect(m_sliders[i], &QSlider::sliderMoved, this,
                [this, channel](int v) { m_editor.writeSlider(channel, v); });
        connect(m_sliders[i], &QSlider::valueChanged, this,
                [this, channel](int v) { m_editor.writeSlider(channel, v); });
        TextBox* decimal = m_decimalBoxes[i];
        TextBox* hex = m_hexBoxes[i];
        // textEdited is raised by a person's edits and not by showText, so the text boxes need no
        // signal blocker in showField. The handler reads wholeText instead of the signal's own
        // text, because wholeText may first take half a character out of the box.
        connect(decimal, &QLineEdit::textEdited, this,
                [this, channel, decimal] { m_editor.writeDecimalText(channel, decimal->wholeText().toStdString()); });
        connect(hex, &QLineEdit::textEdited, this,
                [this, channel, hex] { m_editor.writeHexText(channel, hex->wholeText().toStdString()); });
    }
    connect(txtHTMLColour, &QLineEdit::textEdited, this,
            [this] { m_editor.writeCode(txtHTMLColour->wholeText().toStdString()); });
    txtHTMLColour->setContextMenuPolicy(Qt::CustomContextMenu);
    SetToolTipWhenWanted(*txtHTMLColour, CodeMenuHint);
    connect(txtHTMLColour, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // The caller owns the menu that createStandardContextMenu returns. It is built anew for
        // each request, so its entries fit the colours of the moment, and exec blocks until the
        // menu closes, so it is deleted only afterwards.
        const std::unique_ptr<QMenu> menu(txtHTMLColour->createStandardContextMenu());
        menu->setObjectName(QStringLiteral("codeMenu"));
        AddPasteColourEntry(*menu, m_editor, *txtHTMLColour);
        AddRecentColoursMenu(*menu, m_editor, m_recent);
        menu->addSeparator();
        AddCopyAsMenu(*menu, m_editor);
        AddPickFromScreenAction(*menu, *m_picking);
        menu->exec(txtHTMLColour->mapToGlobal(position));
    });
    lblMain->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lblMain, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        const std::unique_ptr<QMenu> menu = BuildSampleMenu(*this, m_editor, *m_sampleView, *txtHTMLColour);
        AddRecentColoursMenu(*menu, m_editor, m_recent);
        AddPickFromScreenAction(*menu, *m_picking);
        menu->exec(lblMain->mapToGlobal(position));
    });
    // Switching the pair raises toggled on both buttons, once for the one going off and once for
    // the one going on. Acting just on the checked one sends a single selectTarget per switch.
    connect(optForeground, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            m_editor.selectTarget(Target::Foreground);
        }
    });
    connect(optBackground, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            m_editor.selectTarget(Target::Background);
        }
    });
    connect(chkLowerCase, &QCheckBox::stateChanged, this, [this] { m_editor.writeLowerCase(chkLowerCase->value()); });
    // Grey, value 2, counts as on here, whereas the lower case box above hands its value to the
    // editor as it is. The on-top state goes straight to the desktop and has no case in showField;
    // the check box itself holds it.
    connect(chkOnTop, &QCheckBox::stateChanged, this, [this] { SetWindowOnTop(winId(), chkOnTop->value() != 0); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Esc presses the exit button from anywhere in the window, also while typing in a text box.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Clicking the button, rather than closing directly, keeps one way out: clicked, close(), then
    // closeEvent.
    connect(escape, &QShortcut::activated, cmdExit, &QPushButton::click);

    // Colours in by paste and drop from anywhere in the window, and the sample's swap.
    connect(new QShortcut(QKeySequence(kPasteColourKey), this), &QShortcut::activated, this,
            [this] { PasteColour(m_editor, *txtHTMLColour); });
    connect(new QShortcut(QKeySequence(kSwapColoursKey), this), &QShortcut::activated, this,
            [this] { m_editor.swapSampleColours(); });
    auto* drops = new ColourDropTarget(*this, m_editor);
    // This finds the text boxes that exist now, the three decimal, the three hexadecimal and the
    // code box. One created later would need a cover() call of its own, or it would take drops as
    // plain text.
    for (TextBox* box : findChildren<TextBox*>()) {
        drops->cover(*box);
    }
}

void frmRGB::load() {
    // While this flag is set networkAtRest shows nothing, so the writes made by directly connected
    // slots of loading just collect marks. Each changed field is then shown once, with its final
    // value, after the signal returns.
    m_loading = true;
    emit loading();
    m_loading = false;
    showChangedFields();
}

int frmRGB::onTopValue() const {
    return chkOnTop->value();
}

bool frmRGB::writeOnTopValue(int value) {
    // A value outside 0 to 2 leaves the box as it was and is reported with false. An accepted
    // value that differs from the present one raises stateChanged, and with it the handler that
    // puts the window on top or takes it down.
    if (value < 0 || value > 2) {
        return false;
    }
    chkOnTop->setValue(value);
    return true;
}

void frmRGB::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) {
        // A window can get more than one close event, but unloading is raised for the first alone.
        // The flag is set before the signal, so a slot that closes the window again does not raise
        // it a second time.
        m_unloaded = true;
        emit unloading();
    }
    event->accept();
}

void frmRGB::fieldChanged(Field field) {
    // Several changes to one field before the network rests leave a single mark, so the widget is
    // set once and passes over the values in between.
    m_changed.set(static_cast<std::size_t>(field));
}

void frmRGB::colourEntered(PackedColour colour) {
    // The list of recent colours is optional; without one, an entered colour is simply not
    // recorded.
    if (m_recent != nullptr) {
        m_recent->add(colour);
    }
}

void frmRGB::networkAtRest() {
    if (!m_loading) {
        showChangedFields();
    }
}

void frmRGB::showChangedFields() {
    for (std::size_t field = 0; field < m_changed.size(); ++field) {
        if (m_changed.test(field)) {
            showField(static_cast<Field>(field));
        }
    }
    // All marks are cleared together at the end, so a mark set during the loop for a field already
    // passed would be lost. Showing a field must therefore not cause a write to the editor.
    m_changed.reset();
}

void frmRGB::showField(Field field) {
    switch (field) {
    case Field::SliderR:
    case Field::SliderG:
    case Field::SliderB: {
        // The three fields of a group have to be consecutive in Field, in the order of kChannels:
        // SliderB less SliderR is 2, the index of the third slider and the third channel. The two
        // groups of text boxes below work the same way.
        const auto i = static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::SliderR);
        // Without the blocker setValue would raise valueChanged, and the value just read from the
        // editor would be written to it again.
        const QSignalBlocker blocker(m_sliders[i]);
        m_sliders[i]->setValue(m_editor.slider(kChannels[i]));
        break;
    }
    case Field::txtRed:
    case Field::txtGreen:
    case Field::txtBlue: {
        const auto i = static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::txtRed);
        m_decimalBoxes[i]->showText(QString::fromStdString(m_editor.decimalText(kChannels[i])));
        break;
    }
    case Field::txtRedHex:
    case Field::txtGreenHex:
    case Field::txtBlueHex: {
        const auto i = static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::txtRedHex);
        m_hexBoxes[i]->showText(QString::fromStdString(m_editor.hexText(kChannels[i])));
        break;
    }
    case Field::txtHTMLColour: txtHTMLColour->showText(QString::fromStdString(m_editor.code())); break;
    case Field::optForeground:
    // The editor holds a single target, so a mark on either option shows the pair as a whole.
    case Field::optBackground: showTarget(); break;
    case Field::chkLowerCase: {
        const QSignalBlocker blocker(chkLowerCase);
        chkLowerCase->setValue(m_editor.lowerCase());
        break;
    }
    case Field::lblMainForeColour:
    case Field::lblMainBackColour: showSampleColours(); break;
    }
}

void frmRGB::showTarget() {
    const std::optional<Target> target = m_editor.target();
    // An empty target compares unequal to Foreground, so with nothing selected the background
    // option becomes the Tab stop below.
    const bool foreground = target == Target::Foreground;
    {
        // Both are blocked because checking one option unchecks the other, and either change would
        // raise toggled.
        const QSignalBlocker blockForeground(optForeground);
        const QSignalBlocker blockBackground(optBackground);
        if (target) {
            (foreground ? optForeground : optBackground)->setChecked(true);
        } else {
            // Only start-up leaves neither option selected, and only until its next step; an exclusive pair
            // cannot show that, so exclusion is lifted while both are cleared.
            optForeground->setAutoExclusive(false);
            optBackground->setAutoExclusive(false);
            optForeground->setChecked(false);
            optBackground->setChecked(false);
            optForeground->setAutoExclusive(true);
            optBackground->setAutoExclusive(true);
        }
    }
    // The option pair is one stop of the Tab key, at the selected option; the arrow keys move between the two.
    optForeground->setFocusPolicy(foreground ? Qt::StrongFocus : Qt::ClickFocus);
    optBackground->setFocusPolicy(foreground ? Qt::ClickFocus : Qt::StrongFocus);
}

void frmRGB::showSampleColours() {
    m_sampleView->paint();
}

} // namespace prismel
