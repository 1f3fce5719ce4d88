#include "access_key_click.h"

#include <QEvent>
#include <QShortcutEvent>
#include <QTimer>

namespace prismel {

namespace {

// As long as the toolkit shows a button pressed after its animated click.
constexpr int kPressShownMs = 100;

} // namespace

bool ClickOnAccessKey(QAbstractButton& button, QEvent* event) {
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous() ||
        !button.isEnabled()) {
        // An ambiguous key only moves the focus between the buttons that share it; the toolkit does that.
        return false;
    }
    if (button.focusPolicy() & Qt::ClickFocus) {
        button.setFocus(Qt::ShortcutFocusReason);
    }
    button.click();
    // The press is still shown, after the click has taken effect.
    button.setDown(true);
    QTimer::singleShot(kPressShownMs, &button, [&button] { button.setDown(false); });
    return true;
}

} // namespace prismel
