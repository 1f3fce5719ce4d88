#include "check_box.h"

#include "access_key_click.h"

namespace prismel {

// The toolkit numbers the states off, grey, on; the window's values are off, on, grey.
int CheckBox::value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value) {
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool CheckBox::event(QEvent* event) {
    return ClickOnAccessKey(*this, event) || QCheckBox::event(event);
}

void CheckBox::nextCheckState() {
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

} // namespace prismel
