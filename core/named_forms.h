#pragma once

// The forms a colour can be printed in, each by a short name, as `prismel --pick --format NAME` takes them: the
// code, and the forms of the Copy as menu.

#include "colour_text.h"

#include <span>
#include <string>
#include <string_view>

namespace prismel {

struct NamedForm {
    std::string_view name;
    /// What it looks like, for the help text.
    std::string_view example;
    std::string (*write)(int red, int green, int blue, bool lowerCase);
};

/// Every form, the code ("hex") first.
std::span<const NamedForm> NamedForms();

/// The form of that name; nullptr when there is none.
const NamedForm* FindNamedForm(std::string_view name);

} // namespace prismel
