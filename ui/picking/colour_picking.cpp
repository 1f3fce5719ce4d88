#include "colour_picking.h"

#include "screen_picker.h"

#include "core/colour_text.h"
#include "core/editor.h"
#include "ui/transfer/toolkit_colour.h"

#include <QAction>
#include <QColor>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace prismel {

namespace {

const QKeySequence kPickShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

void ShowAvailability(QAction& action, PickerAvailability availability) {
    // Until the answer comes the entry stays usable; a pick on a desktop without a picker changes nothing.
    const bool missing = availability == PickerAvailability::Missing;
    action.setEnabled(!missing);
    action.setToolTip(missing ? QStringLiteral("This desktop offers no colour picking")
                              : QStringLiteral("Take a colour from anywhere on the screen"));
}

} // namespace

ColourPicking::ColourPicking(QWidget& window, Editor& editor) : QObject(&window), m_window(window), m_editor(editor) {
    auto* shortcut = new QShortcut(kPickShortcut, &window);
    connect(shortcut, &QShortcut::activated, this, &ColourPicking::start);
}

ColourPicking::~ColourPicking() = default;

ScreenPicker& ColourPicking::picker() {
    if (!m_picker) {
        m_picker = CreateScreenPicker(m_window);
        connect(m_picker.get(), &ScreenPicker::picked, this, &ColourPicking::take);
        connect(m_picker.get(), &ScreenPicker::nothingPicked, this, &ColourPicking::finished);
    }
    return *m_picker;
}

void ColourPicking::start() {
    picker().start(m_editor.isLowerCase());
}

bool ColourPicking::isPicking() const {
    return m_picker && m_picker->isPicking();
}

void ColourPicking::take(const QColor& colour) {
    m_editor.enterColour(PackedColourOf(colour));
    emit finished();
}

QAction* AddPickFromScreenAction(QMenu& menu, ColourPicking& picking) {
    QAction* action =
        menu.addAction(QStringLiteral("Pic&k from Screen\t%1").arg(kPickShortcut.toString(QKeySequence::NativeText)));
    action->setObjectName(QStringLiteral("pickFromScreen"));
    menu.setToolTipsVisible(true);
    ScreenPicker& picker = picking.picker();
    ShowAvailability(*action, picker.availability());
    QObject::connect(&picker, &ScreenPicker::availabilityChanged, action,
                     [action](PickerAvailability availability) { ShowAvailability(*action, availability); });
    // The menu closes first; the pick starts once its own grab of the pointer has gone.
    QObject::connect(action, &QAction::triggered, &picking, &ColourPicking::start, Qt::QueuedConnection);
    return action;
}

} // namespace prismel
