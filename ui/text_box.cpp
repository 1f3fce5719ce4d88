#include "text_box.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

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

QString TextBox::wholeText() {
    QString whole = text();
    if (!whole.isEmpty() && whole.back().isHighSurrogate()) {
        const int cursor = cursorPosition();
        whole.chop(1);
        const QSignalBlocker blocker(this);
        setText(whole);
        setCursorPosition(std::min(cursor, static_cast<int>(whole.size())));
    }
    return whole;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && QChar::isPrint(typed.toUcs4().value(0)) &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Typed over only where the whole of what is typed takes the place of characters after the cursor: an emoji
    // (two units) never replaces the last digit of a full box by half of itself.
    if (printable && !hasSelectedText() && !isReadOnly() && text().size() + typed.size() > maxLength() &&
        cursorPosition() + typed.size() <= text().size()) {
        setSelection(cursorPosition(), static_cast<int>(typed.size()));
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace prismel
