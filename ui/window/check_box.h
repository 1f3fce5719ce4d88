#pragma once

// A check box with three values, 0 off, 1 on and 2 grey, of which a person's click only gives the first two: the
// grey state comes only from stored settings, counts as on, and a click on it turns the box off. Its access key
// acts at once, as a click does.

#include <QCheckBox>

namespace prismel {

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    int value() const;
    /// 0, 1 or 2; raises stateChanged when the value differs.
    void setValue(int value);

protected:
    bool event(QEvent* event) override;
    void nextCheckState() override;
};

} // namespace prismel
