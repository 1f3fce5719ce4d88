#pragma once

// A single-line text box as the window uses it. A full box refuses a typed character wherever the cursor stands;
// typing over a selection replaces it, and deleting works as ever. No box holds half a character: a typed character
// that does not fit whole is refused, and what a paste or an input method cut in half is taken out again.

#include <QLineEdit>

namespace prismel {

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    /// Shows a text the program wrote, without raising textEdited. While the person is typing here, the cursor stays
    /// where it was, and what the program added is selected, so that typing goes on where it left off.
    void showText(const QString& text);

    /// The text as typed, once every half character that a length limit cut off (the first half of an emoji, say)
    /// has been taken out of the box again.
    QString wholeText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Whether the selection is the one showText made of what the program added.
    bool m_selectionIsAdded = false;
};

} // namespace prismel
