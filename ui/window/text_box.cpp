#include "text_box.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace prismel {

namespace {

bool IsPairAt(const QString& text, qsizetype at) {
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
}

/// A position moved on past the second half of a character that it would otherwise stand inside.
qsizetype CharacterBoundary(const QString& text, qsizetype at) {
    return at > 0 && IsPairAt(text, at - 1) ? at + 1 : at;
}

/// The longest start of the text that is at most the given number of units long and ends between characters.
QString WholeCharactersWithin(const QString& text, qsizetype units) {
    qsizetype length = std::clamp<qsizetype>(units, 0, text.size());
    if (length > 0 && IsPairAt(text, length - 1)) {
        --length;
    }
    return text.left(length);
}

} // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::selectionChanged, this, [this] { m_selectionIsAdded = false; });
}

void TextBox::showText(const QString& text) {
    const QString shown = this->text();
    if (shown == text) {
        return;
    }
    const QSignalBlocker blocker(this);
    m_selectionIsAdded = false;
    if (!hasFocus()) {
        setText(text);
        return;
    }
    // Where the cursor goes when the program rewrites the box being typed in: it stays where it was, counted from
    // the start, that is after the character just typed; and as many characters after it as the rewrite added are
    // selected ("#1" shown as "#100000" selects "00000"), so that the next key types over them instead of being
    // refused by a full box. The selection runs back to the cursor, which stays put.
    const qsizetype cursor = CharacterBoundary(text, std::min<qsizetype>(cursorPosition(), text.size()));
    setText(text);
    const qsizetype added = text.size() - shown.size();
    const qsizetype end = CharacterBoundary(text, std::min(cursor + std::max<qsizetype>(added, 0), text.size()));
    if (end > cursor) {
        setSelection(static_cast<int>(end), static_cast<int>(cursor - end));
        m_selectionIsAdded = true;
    } else {
        setCursorPosition(static_cast<int>(cursor));
    }
}

QString TextBox::wholeText() {
    const QString typed = text();
    QString whole;
    whole.reserve(typed.size());
    qsizetype cursor = cursorPosition();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (IsPairAt(typed, i)) {
            whole += typed[i];
            whole += typed[++i];
        } else if (typed[i].isSurrogate()) {
            cursor -= i < cursorPosition() ? 1 : 0;
        } else {
            whole += typed[i];
        }
    }
    if (whole.size() != typed.size()) {
        const QSignalBlocker blocker(this);
        setText(whole);
        setCursorPosition(static_cast<int>(cursor));
    }
    return whole;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Backspace right after a rewrite takes back the character typed, not what the program added after it.
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier && m_selectionIsAdded &&
        hasSelectedText()) {
        setCursorPosition(cursorPosition());
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && QChar::isPrint(typed.toUcs4().value(0)) &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && !isReadOnly()) {
        // The box itself refuses what finds no room, but it would keep the first half of a character that finds
        // room for one unit only.
        const qsizetype room = maxLength() - text().size() + selectedText().size();
        if (typed.size() > room) {
            const QString fits = WholeCharactersWithin(typed, room);
            if (!fits.isEmpty()) {
                insert(fits);
            }
            emit inputRejected();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace prismel
