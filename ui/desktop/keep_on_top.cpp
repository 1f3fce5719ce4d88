/*
 * Gives a check box a tool tip whose text depends on whether windows can be kept on top here.
 */
#include "keep_on_top.h"

#include "lazy_tool_tip.h"

namespace prismel {

QString KeepOnTopHint(bool works) {
    if (!works) {
        return QStringLiteral("This desktop does not let a program keep its own window on top: use the window "
                              "manager's own always-on-top setting for this window instead. The choice is still "
                              "remembered.");
    }
    return QStringLiteral("Keeps this window above all other windows.");
}

void ExplainKeepOnTop(QWidget& checkBox) {
    // The desktop is asked inside the lambda, so when it runs, not when the tip is attached.
    SetToolTipWhenWanted(checkBox, [] { return KeepOnTopHint(CanKeepWindowsOnTop()); });
}

} // namespace prismel
