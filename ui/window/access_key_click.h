#pragma once

// The access key of a check box or an option button acts as a mouse click does: at once. The toolkit's own
// handling animates the click and acts 100 ms later, so fast key sequences, from a person or a macro tool, would
// arrive before the toggle.

#include <QAbstractButton>

namespace prismel {

/// Handles the button's access key (a QEvent::Shortcut) by clicking it at once and showing it pressed for a moment
/// afterwards; returns whether the event was taken. Call from the button's event().
bool ClickOnAccessKey(QAbstractButton& button, QEvent* event);

/// A button class whose access key clicks at once.
template <typename Button> class ImmediateAccessKey : public Button {
public:
    using Button::Button;

protected:
    bool event(QEvent* event) override { return ClickOnAccessKey(*this, event) || Button::event(event); }
};

} // namespace prismel
