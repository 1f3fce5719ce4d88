/*
 * Builds the colour window and keeps it in step with an Editor, which holds the values. What the
 * user does in a control goes through the connections of bindControls to a write or select call on
 * the editor; the editor reports back through fieldChanged, and showField then reads the current
 * value from the editor and puts it in the control. Showing a value must not count as user input,
 * so sliders, options and the lower case box are updated with their signals blocked. The controls
 * have to exist before the window becomes the editor's observer. Loading and closing are announced
 * by the signals loading and unloading.
 */
#include "frm_rgb.h"

#include "check_box.h"
#include "copy_as_menu.h"
#include "dialog_font.h"
#include "fitted_indicator_style.h"
#include "keep_on_top.h"
#include "program_icon.h"
#include "text_box.h"
#include "twips.h"

#include "core/sample_description.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <memory>

namespace prismel {

namespace {

constexpr const char* kCaption = "Quenwick's Prismel 2.8";
constexpr const char* kSampleText = "The quick brown fox jumps over the very lazy dog";

struct ChannelControls {
    const char* name;         // for the accessible names
    const char* labelCaption; // lblGeneral(0..2)
    QRect label;
    const char* slider;
    QRect sliderBox;
    const char* decimal;
    QRect decimalBox;
    const char* hex;
    QRect hexBox;
};

// One row for each channel, in the order of kChannels and of the slider, decimal and hexadecimal
// fields: the same index is used for all of them, so a reordered row would show one channel's
// value in another's controls.
constexpr std::array<ChannelControls, 3> kChannelControls = {{
    {"Red", "&Red", TwipsRect(120, 360, 375, 255), "SliderR", TwipsRect(600, 330, 3975, 375), "txtRed",
     TwipsRect(4680, 360, 375, 285), "txtRedHex", TwipsRect(5280, 360, 375, 285)},
    {"Green", "&Green", TwipsRect(120, 840, 495, 255), "SliderG", TwipsRect(600, 795, 3975, 375), "txtGreen",
     TwipsRect(4680, 840, 375, 285), "txtGreenHex", TwipsRect(5280, 840, 375, 285)},
    {"Blue", "&Blue", TwipsRect(120, 1320, 495, 255), "SliderB", TwipsRect(600, 1275, 3975, 375), "txtBlue",
     TwipsRect(4680, 1320, 375, 285), "txtBlueHex", TwipsRect(5280, 1320, 375, 285)},
}};

constexpr QRect kDecBox = TwipsRect(4680, 120, 375, 255);
constexpr QRect kHexBox = TwipsRect(5280, 120, 375, 255);
constexpr QRect kCodeLabelBox = TwipsRect(3510, 1800, 945, 195);
constexpr QRect kCodeBox = TwipsRect(4680, 1770, 975, 285);
constexpr QRect kForegroundBox = TwipsRect(720, 1785, 1215, 255);
constexpr QRect kBackgroundBox = TwipsRect(2040, 1785, 1215, 255);
constexpr QRect kSampleBox = TwipsRect(195, 2160, 3945, 495);
constexpr QRect kExitBox = TwipsRect(4320, 2235, 1335, 375);
constexpr QRect kOnTopBox = TwipsRect(360, 2880, 2055, 195);
constexpr QRect kLowerCaseBox = TwipsRect(2640, 2880, 2895, 195);

constexpr double kSamplePointSize = 9.75;

// Red is in the lowest byte, then green, then blue: 0x0080FF gives red 255, green 128 and blue 0.
// Bits above the lowest 24 are ignored.
QColor ColourOf(PackedColour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

PackedColour PackedOf(const QColor& colour) {
    return PackColour(colour.red(), colour.green(), colour.blue());
}

// Takes out the mnemonic markers, which are not drawn as characters and would make a measured
// caption too wide: "HTML &Colour" is measured as "HTML Colour".
QString PlainCaption(const QString& caption) {
    QString plain = caption;
    return plain.remove(QLatin1Char('&'));
}

} // namespace

frmRGB::frmRGB(Editor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("frmRGB"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // CustomizeWindowHint turns off the default title bar hints, so the ones wanted are listed; a
    // maximise button is not among them, in keeping with the fixed size set next.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setWindowIcon(ProgramIcon());

    createControls();
    orderTabStops();
    applyDialogFont();
    bindControls();

    // From here on fieldChanged can be called, and showField uses the control pointers without
    // testing them, so this has to follow createControls. The loop then fills the controls with
    // the editor's present values. It counts through the Field values, so they must run without
    // gaps from 0 and lblMainBackColour must stay the last.
    m_editor.setObserver(this);
    for (int field = 0; field <= static_cast<int>(Field::lblMainBackColour); ++field) {
        showField(static_cast<Field>(field));
    }
    m_sliders[0]->setFocus(Qt::OtherFocusReason);
}

frmRGB::~frmRGB() {
    // The editor is held by reference and not owned, so it may live on; detached here, it cannot
    // call a window that is gone. It must still exist when the window is destroyed.
    m_editor.setObserver(nullptr);
}

void frmRGB::createControls() {
    for (std::size_t i = 0; i < kChannelControls.size(); ++i) {
        const ChannelControls& c = kChannelControls[i];
        lblGeneral[i] = new QLabel(QString::fromLatin1(c.labelCaption), this);
        lblGeneral[i]->setGeometry(c.label);

        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QString::fromLatin1(c.slider));
        slider->setGeometry(c.sliderBox);
        slider->setRange(Editor::kSliderMin, Editor::kSliderMax);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setAccessibleName(QString::fromLatin1(c.name));
        // The buddy is what makes the label's mnemonic work: Alt+R moves the focus to the red
        // slider. The Dec and Hex labels below do the same for the first box of their column.
        lblGeneral[i]->setBuddy(slider);
        m_sliders[i] = slider;

        auto* decimal = new TextBox(this);
        decimal->setObjectName(QString::fromLatin1(c.decimal));
        decimal->setGeometry(c.decimalBox);
        decimal->setMaxLength(static_cast<int>(Editor::kDecimalMaxLength));
        decimal->setAccessibleName(QStringLiteral("%1 decimal").arg(QString::fromLatin1(c.name)));
        m_decimalBoxes[i] = decimal;

        auto* hex = new TextBox(this);
        hex->setObjectName(QString::fromLatin1(c.hex));
        hex->setGeometry(c.hexBox);
        hex->setMaxLength(static_cast<int>(Editor::kHexMaxLength));
        hex->setAccessibleName(QStringLiteral("%1 hexadecimal").arg(QString::fromLatin1(c.name)));
        m_hexBoxes[i] = hex;
    }

    lblGeneral[3] = new QLabel(QStringLiteral("&Dec"), this);
    lblGeneral[3]->setGeometry(kDecBox);
    lblGeneral[3]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblGeneral[3]->setBuddy(m_decimalBoxes[0]);

    lblGeneral[4] = new QLabel(QStringLiteral("&Hex"), this);
    lblGeneral[4]->setGeometry(kHexBox);
    lblGeneral[4]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblGeneral[4]->setBuddy(m_hexBoxes[0]);

    txtHTMLColour = new TextBox(this);
    txtHTMLColour->setObjectName(QStringLiteral("txtHTMLColour"));
    txtHTMLColour->setGeometry(kCodeBox);
    txtHTMLColour->setMaxLength(static_cast<int>(Editor::kCodeMaxLength));
    txtHTMLColour->setAccessibleName(QStringLiteral("HTML colour code"));

    lblGeneral[5] = new QLabel(QStringLiteral("HTML &Colour"), this);
    lblGeneral[5]->setGeometry(kCodeLabelBox);
    lblGeneral[5]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblGeneral[5]->setBuddy(txtHTMLColour);

    for (std::size_t i = 0; i < lblGeneral.size(); ++i) {
        lblGeneral[i]->setObjectName(QStringLiteral("lblGeneral(%1)").arg(i));
    }

    optForeground = new QRadioButton(QStringLiteral("&Foreground"), this);
    optForeground->setObjectName(QStringLiteral("optForeground"));
    optForeground->setGeometry(kForegroundBox);
    optBackground = new QRadioButton(QStringLiteral("B&ackground"), this);
    optBackground->setObjectName(QStringLiteral("optBackground"));
    optBackground->setGeometry(kBackgroundBox);

    lblMain = new QLabel(QString::fromLatin1(kSampleText), this);
    lblMain->setObjectName(QStringLiteral("lblMain"));
    lblMain->setGeometry(kSampleBox);
    lblMain->setAlignment(Qt::AlignCenter);
    lblMain->setWordWrap(true);
    // A label does not paint its Window colour by itself; without this the background chosen in
    // showSampleColours would not be seen.
    lblMain->setAutoFillBackground(true);
    QFont sampleFont(QStringLiteral("Arial"));
    sampleFont.setPointSizeF(kSamplePointSize);
    sampleFont.setBold(true);
    lblMain->setFont(sampleFont);
    lblMain->setAccessibleName(QStringLiteral("Sample"));

    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(kExitBox);
    cmdExit->setAutoDefault(false);

    chkOnTop = new CheckBox(QStringLiteral("&Keep Window On Top"), this);
    chkOnTop->setObjectName(QStringLiteral("chkOnTop"));
    chkOnTop->setGeometry(kOnTopBox);
    chkOnTop->setToolTip(KeepOnTopHint(QGuiApplication::platformName()));

    chkLowerCase = new CheckBox(QStringLiteral("Generate &Lower Case Colour Code"), this);
    chkLowerCase->setObjectName(QStringLiteral("chkLowerCase"));
    chkLowerCase->setGeometry(kLowerCaseBox);

    auto* indicatorStyle = new FittedIndicatorStyle();
    // setStyle does not take ownership of a style, and both check boxes share this one, so the
    // window owns it.
    indicatorStyle->setParent(this);
    chkOnTop->setStyle(indicatorStyle);
    chkLowerCase->setStyle(indicatorStyle);
}

void frmRGB::orderTabStops() {
    // Tab runs down the columns (three sliders, three decimal boxes, three hexadecimal boxes),
    // whereas the controls were created row by row. Each call places one control directly after
    // the one before it, so the pairs must be linked from first to last: 15 controls take 14
    // calls.
    const QWidget* const order[] = {m_sliders[0],      m_sliders[1],      m_sliders[2],  m_decimalBoxes[0],
                                    m_decimalBoxes[1], m_decimalBoxes[2], m_hexBoxes[0], m_hexBoxes[1],
                                    m_hexBoxes[2],     txtHTMLColour,     optForeground, optBackground,
                                    cmdExit,           chkOnTop,          chkLowerCase};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    }
}

// Tells whether the captions and the widest box contents would fit their controls in the given
// font. Everything is measured with that font's metrics, so no control is changed. The sample
// label is not tested, since it has a font of its own and wraps its text. The controls must
// already have their geometry.
bool frmRGB::captionsFit(const QFont& font) const {
    const QFontMetrics metrics(font);
    const auto fitsBox = [&](const QString& caption, int extra, const QRect& box) {
        return metrics.horizontalAdvance(PlainCaption(caption)) + extra <= box.width() &&
               metrics.height() <= box.height();
    };
    for (const QLabel* label : lblGeneral) {
        if (!fitsBox(label->text(), 0, label->geometry())) {
            return false;
        }
    }
    // Buttons need their indicator or bevel too, measured as the style sizes them for this font.
    const auto buttonFits = [&](const QAbstractButton* button, QStyle::ContentsType type) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.fontMetrics = metrics;
        option.text = button->text();
        const QSize text =
            button->style()->itemTextRect(metrics, QRect(), Qt::TextShowMnemonic, false, button->text()).size();
        // The style adds the indicator and its spacing to the bare text size, so only the
        // resulting width is compared; for the height, the font's own line height is what has to
        // fit the box.
        const QSize needed = button->style()->sizeFromContents(type, &option, text, button);
        return needed.width() <= button->width() && metrics.height() <= button->height();
    };
    if (!buttonFits(optForeground, QStyle::CT_RadioButton) || !buttonFits(optBackground, QStyle::CT_RadioButton) ||
        !buttonFits(chkOnTop, QStyle::CT_CheckBox) || !buttonFits(chkLowerCase, QStyle::CT_CheckBox) ||
        !fitsBox(cmdExit->text(), 2 * style()->pixelMetric(QStyle::PM_ButtonMargin), cmdExit->geometry())) {
        return false;
    }
    // The widest text each kind of box shows must be readable whole.
    const auto textFits = [&](const TextBox* box, const QString& widest) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = QRect(QPoint(0, 0), box->size());
        option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        // The frame is taken off by the style, then the margin on both sides: contents 23 pixels
        // wide leave 23 - 2 * 2 = 19 for the text.
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        constexpr int kLineEditMargin = 2; // the line edit's own space either side of its text
        return metrics.horizontalAdvance(widest) <= contents.width() - 2 * kLineEditMargin &&
               metrics.height() <= contents.height();
    };
    // The first box of each column stands for all three, as their sizes in kChannelControls are
    // equal; a row given another size would need a test of its own.
    return textFits(m_decimalBoxes[0], QStringLiteral("255")) && textFits(m_hexBoxes[0], QStringLiteral("FF")) &&
           textFits(txtHTMLColour, QStringLiteral("#FFFFFF"));
}

void frmRGB::applyDialogFont() {
    const QFont dialogFont = FitDialogFont(QApplication::font(this), [this](const QFont& f) { return captionsFit(f); });
    // Only the presence of the variable counts, so setting it to an empty value also turns the
    // message on.
    if (qEnvironmentVariableIsSet("PRISMEL_DEBUG_FONT")) {
        qInfo("dialog font %s from %s", qPrintable(dialogFont.toString()),
              qPrintable(QApplication::font(this).toString()));
    }
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The sample keeps the font that createControls gave it.
        if (child != lblMain) {
            child->setFont(dialogFont);
        }
    }
}

void frmRGB::bindControls() {
    for (std::size_t i = 0; i < kChannels.size(); ++i) {
        const Channel channel = kChannels[i];
        // Thumb moving and value changed both run the slider's handler; the second of the pair finds the value
        // already taken and raises nothing.
        connect(m_sliders[i], &QSlider::sliderMoved, this,
                [this, channel](int v) { m_editor.writeSlider(channel, v); });
        connect(m_sliders[i], &QSlider::valueChanged, this,
                [this, channel](int v) { m_editor.writeSlider(channel, v); });
        // textEdited is emitted for the user's changes but not for text set by the program, so a
        // value shown by showField is not written back to the editor while it is being displayed.
        connect(m_decimalBoxes[i], &QLineEdit::textEdited, this,
                [this, channel](const QString& text) { m_editor.writeDecimalText(channel, text.toStdString()); });
        connect(m_hexBoxes[i], &QLineEdit::textEdited, this,
                [this, channel](const QString& text) { m_editor.writeHexText(channel, text.toStdString()); });
    }
    connect(txtHTMLColour, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editor.writeCode(text.toStdString()); });
    txtHTMLColour->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtHTMLColour, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // createStandardContextMenu hands over a new menu that the caller must delete. exec
        // returns only once the menu is closed, so the menu lives long enough and is freed at the
        // end of the handler.
        const std::unique_ptr<QMenu> menu(txtHTMLColour->createStandardContextMenu());
        menu->setObjectName(QStringLiteral("codeMenu"));
        menu->addSeparator();
        AddCopyAsMenu(*menu, m_editor);
        menu->exec(txtHTMLColour->mapToGlobal(position));
    });
    connect(optForeground, &QRadioButton::toggled, this, [this](bool checked) {
        // Switching the pair makes both buttons emit toggled, one with false and one with true;
        // acting on true alone selects the target once per switch.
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
    // Any value other than 0 counts as on, so the 2 that writeOnTopValue accepts also keeps the
    // window on top.
    connect(chkOnTop, &QCheckBox::stateChanged, this, [this] { SetWindowOnTop(winId(), chkOnTop->value() != 0); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Esc presses the exit button from anywhere in the window, also while typing in a text box.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Going through click() gives Esc the same path as the button: clicked, then close(), then
    // closeEvent.
    connect(escape, &QShortcut::activated, cmdExit, &QPushButton::click);
}

// Kept apart from the constructor because nobody can be connected to the window's signals while it
// is still being constructed; connect to loading first, then call this.
void frmRGB::load() {
    emit loading();
}

int frmRGB::onTopValue() const {
    return chkOnTop->value();
}

// Accepts 0 to 2. Anything else, such as -1 or 3, is refused with false and leaves the check box
// as it was, so the caller can tell a bad value from one that was taken.
bool frmRGB::writeOnTopValue(int value) {
    if (value < 0 || value > 2) {
        return false;
    }
    chkOnTop->setValue(value);
    return true;
}

void frmRGB::closeEvent(QCloseEvent* event) {
    // A window can be closed more than once, but unloading is emitted for the first close only.
    // The flag is set before the signal, so a listener that closes the window again does not cause
    // a second emission.
    if (!m_unloaded) {
        m_unloaded = true;
        emit unloading();
    }
    event->accept();
}

void frmRGB::fieldChanged(Field field) {
    showField(field);
}

// Takes no value, only the name of the field: the value is read from the editor at this moment, so
// repeated or late calls do no harm and show the present state.
void frmRGB::showField(Field field) {
    switch (field) {
    case Field::SliderR:
    case Field::SliderG:
    case Field::SliderB: {
        // The distance from the first field of the group is the channel's index: SliderB lies 2
        // after SliderR and gives kChannels[2]. This needs the three fields of each group to stay
        // consecutive and in channel order.
        const auto i = static_cast<std::size_t>(field) - static_cast<std::size_t>(Field::SliderR);
        // Without the blocker setValue would emit valueChanged, and the connection in bindControls
        // would write the value back to the editor in the middle of its own update.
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
    case Field::optBackground: showTarget(); break;
    case Field::chkLowerCase: {
        // Blocked for the same reason as the sliders: stateChanged would call writeLowerCase.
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
    // An empty target compares unequal to Foreground, so this is false then too, and the focus
    // policies below make Background the Tab stop as long as neither option is selected.
    const bool foreground = target == Target::Foreground;
    {
        // Both buttons are blocked because checking one also unchecks the other, and either
        // toggled signal would otherwise reach the handlers in bindControls. The inner block ends
        // the blocking before the focus policies are set.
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
            // Exclusion must come back once both are cleared, or the next click could leave both
            // options selected.
            optForeground->setAutoExclusive(true);
            optBackground->setAutoExclusive(true);
        }
    }
    // The option pair is one stop of the Tab key, at the selected option; the arrow keys move between the two.
    optForeground->setFocusPolicy(foreground ? Qt::StrongFocus : Qt::ClickFocus);
    optBackground->setFocusPolicy(foreground ? Qt::ClickFocus : Qt::StrongFocus);
}

void frmRGB::showSampleColours() {
    // The defaults come from the application's palette, not from the label's, because the label's
    // palette may still hold colours set by an earlier call. A colour that the editor leaves empty
    // thus returns to the standard one.
    const QPalette standard = QApplication::palette(lblMain);
    QPalette palette = lblMain->palette();
    const std::optional<PackedColour> text = m_editor.sampleTextColour();
    const std::optional<PackedColour> back = m_editor.sampleBackColour();
    palette.setColor(QPalette::WindowText, text ? ColourOf(*text) : standard.color(QPalette::WindowText));
    palette.setColor(QPalette::Window, back ? ColourOf(*back) : standard.color(QPalette::Window));
    lblMain->setPalette(palette);

    // The description receives the chosen colours as they are, possibly empty, together with the
    // standard ones that the label falls back to. It is rebuilt with each change, so the tool tip
    // and the text for screen readers keep matching the colours on show.
    const QString description = QString::fromStdString(DescribeSample(
        text, back, PackedOf(standard.color(QPalette::WindowText)), PackedOf(standard.color(QPalette::Window))));
    lblMain->setToolTip(description);
    lblMain->setAccessibleDescription(description);
}

} // namespace prismel
