#pragma once

// A single-line text box as the window uses it. When the box is full, a character typed in the middle replaces the
// one after the cursor instead of being refused, so a person can type over a code such as #000000 character by
// character; at the end of a full box a typed character is refused, as the maximum length says.

#include <QLineEdit>

namespace prismel {

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    /// Shows a text the program wrote, without raising textEdited. While the person is typing here, the cursor stays
    /// where it was, counted from the start, so typing goes on where it left off.
    void showText(const QString& text);

    /// The text as typed, once a character that the length limit cut in half (the first half of an emoji, say) has
    /// been taken out of the box again.
    QString wholeText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace prismel
