#pragma once

// Taking a colour from anywhere on the screen. One small interface with two implementations, chosen for the session
// at the first pick:
//
//   X11       the program grabs the pointer and the keyboard itself and shows a loupe beside the pointer
//             (screen_picker_x11.cpp)
//   Wayland   an X11 grab sees only X11 windows there, so the desktop portal's own picker does the choosing
//             (screen_picker_portal.cpp)
//
// A pick ends in exactly one of picked() or nothingPicked(); nothing exists (no grab, no loupe, no D-Bus
// connection) before the first pick or the first question about availability.

#include <QColor>
#include <QObject>

#include <memory>

class QWidget;

namespace prismel {

enum class PickerAvailability { Unknown, Available, Missing };

class ScreenPicker : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Whether this desktop can pick at all. The first call may only start finding out, answering Unknown;
    /// availabilityChanged() follows once it is known.
    virtual PickerAvailability availability() = 0;

    /// Starts a pick; the code in the loupe, where there is one, is written in the given letter case. A pick that
    /// is already running goes on.
    virtual void start(bool lowerCase) = 0;
    virtual bool isPicking() const = 0;

signals:
    void picked(const QColor& colour);
    /// Cancelled, refused, or failed: nothing is to change.
    void nothingPicked();
    void availabilityChanged(PickerAvailability availability);
};

/// The picker for this session, picking for the given window (the portal names it as the parent of its dialog).
std::unique_ptr<ScreenPicker> CreateScreenPicker(QWidget& window);

} // namespace prismel
