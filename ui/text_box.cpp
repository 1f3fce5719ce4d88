#include "text_box.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace prismel {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::showText(const QString& text) {
    if (this->text() == text) {
        return;
    }
    const QSignalBlocker blocker(this);
    if (!hasFocus()) {
        setText(text);
        return;
    }
    const int cursor = cursorPosition();
    setText(text);
    setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && !hasSelectedText() && !isReadOnly() && text().size() + typed.size() > maxLength() &&
        cursorPosition() < text().size()) {
        // Select what the typed text will replace, so that the insert stays within the length.
        const int cursor = cursorPosition();
        const int replaced = std::min(static_cast<int>(typed.size()), static_cast<int>(text().size()) - cursor);
        setSelection(cursor, replaced);
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace prismel
