/*
 * Runs a screen pick from a shortcut or menu entry and brings its result into the editor. A pick
 * goes from start to a lazily made picker, which answers later by signal: a colour goes to take, a
 * refusal to tell, and both ways end in finished. The menu entry uses the same picker and follows
 * its availability. PickWithoutWindow is a separate path with its own picker and a callback in
 * place of the editor.
 */
#include "colour_picking.h"

#include "screen_picker.h"

#include "core/colour_text.h"
#include "core/copy_formats.h"
#include "core/editor.h"
#include "ui/transfer/toolkit_colour.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace prismel {

namespace {

constexpr int kRefusalTipMilliseconds = 4000;
constexpr int kRefusalTipDelayMs = 200;

// Sets the enabled state and both tips together, so it can be called again whenever the answer
// changes and leaves nothing of the earlier state behind.
void ShowAvailability(QAction& action, const ScreenPicker& picker, PickerAvailability availability) {
    // Until the answer comes the entry stays usable; a pick on a desktop without a picker changes nothing.
    const bool missing = availability == PickerAvailability::Missing;
    action.setEnabled(!missing);
    QString tip = missing ? QStringLiteral("This desktop offers no colour picking")
                          : QStringLiteral("Take a colour from anywhere on the screen");
    if (!missing && picker.picksWithShift()) {
        tip += QStringLiteral("; Shift with the click, Enter or Space also copies its code");
    }
    action.setToolTip(tip);
    action.setStatusTip(tip);
}

} // namespace

ColourPicking::ColourPicking(QWidget& window, Editor& editor, QWidget& codeBox)
    : QObject(&window), m_window(window), m_codeBox(codeBox), m_editor(editor) {
    auto* shortcut = new QShortcut(QKeySequence(kPickFromScreenKey), &window);
    connect(shortcut, &QShortcut::activated, this, &ColourPicking::start);
}

// Defined here, where ScreenPicker is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
ColourPicking::~ColourPicking() = default;

// The signals are connected once, together with the making of the picker, so repeated picks do not
// enter a colour or report a refusal twice.
ScreenPicker& ColourPicking::picker() {
    if (!m_picker) {
        m_picker = CreateScreenPicker(&m_window);
        connect(m_picker.get(), &ScreenPicker::picked, this, &ColourPicking::take);
        connect(m_picker.get(), &ScreenPicker::nothingPicked, this, [this](const QString& reason) {
            tell(reason);
            // This is emitted before the tool tip appears, since tell only starts a timer.
            emit finished();
        });
    }
    return *m_picker;
}

void ColourPicking::start() {
    picker().start(m_editor.isLowerCase());
}

// Asks without making a picker: before the first use the answer is simply false.
bool ColourPicking::isPicking() const {
    return m_picker && m_picker->isPicking();
}

// The field and the clipboard get the same packed colour. The letter case for the copy is read
// now, at the end of the pick, not taken from the value handed over in start.
void ColourPicking::take(const QColor& colour, bool alsoCopy) {
    const PackedColour packed = PackedColourOf(colour);
    m_editor.enterColour(packed);
    if (alsoCopy) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(CodeOf(packed, m_editor.isLowerCase())));
    }
    emit finished();
}

void ColourPicking::tell(const QString& reason) {
    if (reason.isEmpty()) {
        return;
    }
    // Once the end of a grab has been handled: the pointer's leave and the focus coming back would close a tool
    // tip shown at once.
    QTimer::singleShot(kRefusalTipDelayMs, &m_codeBox, [this, reason] {
        QToolTip::showText(m_codeBox.mapToGlobal(QPoint(0, m_codeBox.height())), reason, &m_codeBox, QRect(),
                           kRefusalTipMilliseconds);
    });
}

// Ownership passes from the unique_ptr to context as the QObject parent; keeping the unique_ptr
// would delete the picker on return, before an answer that comes later.
void PickWithoutWindow(QObject& context, std::function<void(std::optional<PackedColour>, const QString&)> done) {
    ScreenPicker* picker = CreateScreenPicker().release();
    picker->setParent(&context);
    // The slot takes only the colour, so the wish to copy that comes with the signal is ignored
    // here. Both connections are made before start, so that an answer given during start is not
    // missed.
    QObject::connect(picker, &ScreenPicker::picked, &context,
                     [done](const QColor& colour) { done(PackedColourOf(colour), QString()); });
    QObject::connect(picker, &ScreenPicker::nothingPicked, &context,
                     [done](const QString& reason) { done(std::nullopt, reason); });
    picker->start(false);
}

QAction* AddPickFromScreenAction(QMenu& menu, ColourPicking& picking) {
    // The text after the tab appears in the menu's shortcut column. The action gets no shortcut of
    // its own, because a second one for the same keys in the window would make them ambiguous in
    // Qt.
    QAction* action = menu.addAction(QStringLiteral("Pic&k from Screen\t%1")
                                         .arg(QKeySequence(kPickFromScreenKey).toString(QKeySequence::NativeText)));
    action->setObjectName(QStringLiteral("pickFromScreen"));
    // QMenu does not show its actions' tool tips by default, and the reason for a disabled entry
    // would stay hidden.
    menu.setToolTipsVisible(true);
    ScreenPicker& picker = picking.picker();
    ShowAvailability(*action, picker, picker.availability());
    // With the action as context, the connection ends when the action is destroyed, while the
    // picker can live on for later menus.
    QObject::connect(
        &picker, &ScreenPicker::availabilityChanged, action,
        [action, &picker](PickerAvailability availability) { ShowAvailability(*action, picker, availability); });
    // The menu closes first; the pick starts once its own grab of the pointer has gone.
    QObject::connect(action, &QAction::triggered, &picking, &ColourPicking::start, Qt::QueuedConnection);
    return action;
}

} // namespace prismel
