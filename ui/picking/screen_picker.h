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
// connection) before the first pick or the first question about availability. Nothing here needs the program's
// window: a picker made without one picks just the same.

#include <QColor>
#include <QObject>
#include <QString>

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
    /// holds the screen (the X11 grab) goes on; a question to the portal still unanswered is dropped, ending in
    /// nothingPicked(), and asked again.
    virtual void start(bool lowerCase) = 0;
    virtual bool isPicking() const = 0;
    /// Whether the person can pick with Shift, to have the code put on the clipboard too (only where the picker
    /// sees the keys: the portal's own dialog keeps them).
    virtual bool picksWithShift() const { return false; }

signals:
    /// A colour; alsoCopy when the person picked with Shift, asking for the code on the clipboard as well.
    void picked(const QColor& colour, bool alsoCopy);
    /// Cancelled, refused, or failed: nothing is to change. The reason is empty when the person cancelled, else one
    /// sentence to tell them why nothing came.
    void nothingPicked(const QString& reason);
    void availabilityChanged(PickerAvailability availability);
};

/// The picker for this session, picking for the given window (the portal names it as the parent of its dialog), or
/// for no window at all.
std::unique_ptr<ScreenPicker> CreateScreenPicker(QWidget* window = nullptr);

} // namespace prismel
