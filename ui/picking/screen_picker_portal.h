#pragma once

#include "screen_picker.h"

#include <chrono>

namespace prismel {

/// How long the portal may take to answer a pick before the question is dropped; the person may take their time
/// in its dialog, but a portal that never answers must not leave picking dead.
inline constexpr std::chrono::milliseconds kPortalAnswerTimeout = std::chrono::minutes(2);

/// Picks through the desktop portal (org.freedesktop.portal.Screenshot, PickColor) on the session bus, whose own
/// interface does the choosing; the dialog is parented to the given window, if any.
std::unique_ptr<ScreenPicker> CreatePortalScreenPicker(QWidget* window,
                                                       std::chrono::milliseconds answerTimeout = kPortalAnswerTimeout);

} // namespace prismel
