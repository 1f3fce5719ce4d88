/*
 * Turns clipboard and drag data into one optional packed colour and hands a colour it finds to the
 * editor's enterColour. Paste and drop both read through ColourOfMimeData, so they accept the same
 * data: a colour value is tried first, then the text. The finding made from the text also carries
 * the reason that a failed paste shows in its tool tip. Drags reach the editor through an event
 * filter, which consumes the drag events it handles whether it accepts them or not.
 */
#include "colour_transfer.h"

#include "toolkit_colour.h"

#include "core/copy_formats.h"
#include "core/css_colour.h"
#include "core/editor.h"

#include <QClipboard>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QToolTip>

namespace prismel {

namespace {

constexpr int kNoColourTipMilliseconds = 4000;

} // namespace

namespace {

/// The colour in a text, or why the colour written in it cannot be read.
CssColourFinding FindingOfText(const QString& text) {
    // A kilobyte-sized look is all the reader takes, so a huge text is never converted whole.
    const QByteArray start = QStringView(text).left(static_cast<qsizetype>(kCssColourReadLimit)).toUtf8();
    // The limit counted UTF-16 units, so the UTF-8 bytes handed on can be up to three times as
    // many.
    return FindCssColourOrReason(std::string_view(start.constData(), static_cast<std::size_t>(start.size())));
}

} // namespace

std::optional<PackedColour> ColourOfText(const QString& text) {
    return FindingOfText(text).colour;
}

std::optional<PackedColour> ColourOfMimeData(const QMimeData& data) {
    if (data.hasColor()) {
        const QColor colour = qvariant_cast<QColor>(data.colorData());
        // Data that announces a colour but gives no valid QColor falls through to its text.
        if (colour.isValid()) {
            return PackedColourOf(colour);
        }
    }
    if (data.hasText()) {
        return ColourOfText(data.text());
    }
    return std::nullopt;
}

void PasteColour(Editor& editor, QWidget& codeBox) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const std::optional<PackedColour> colour = data != nullptr ? ColourOfMimeData(*data) : std::nullopt;
    if (colour) {
        editor.enterColour(*colour);
        return;
    }
    // A colour that is written but cannot be worked out here ("var(--brand)") is named rather than called no colour.
    const std::string reason =
        data != nullptr && !data->hasColor() && data->hasText() ? FindingOfText(data->text()).reason : std::string();
    const QString tip = reason.empty() ? QStringLiteral("No colour in the clipboard") : QString::fromStdString(reason);
    QToolTip::showText(codeBox.mapToGlobal(QPoint(0, codeBox.height())), tip, &codeBox, QRect(),
                       kNoColourTipMilliseconds);
}

QMimeData* ColourMimeData(PackedColour colour, bool lowerCase) {
    auto* data = new QMimeData;
    // The caller owns the returned object until it hands it on, for example to a QDrag, which
    // takes it over.
    data->setColorData(ToolkitColour(colour));
    data->setText(QString::fromStdString(CodeOf(colour, lowerCase)));
    return data;
}

// The window, as parent, deletes this object; the editor is held by reference and has to outlive
// it.
ColourDropTarget::ColourDropTarget(QWidget& window, Editor& editor) : QObject(&window), m_editor(editor) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

void ColourDropTarget::cover(QWidget& widget) {
    // A child that accepts drops itself gets them before the window does, so the filter has to sit
    // on that child too.
    widget.installEventFilter(this);
}

bool ColourDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData() != nullptr && ColourOfMimeData(*drag->mimeData())) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        // Taken even when refused, so that a covered text box never handles the drag by its own
        // rules.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<PackedColour> colour =
            drop->mimeData() != nullptr ? ColourOfMimeData(*drop->mimeData()) : std::nullopt;
        if (colour) {
            drop->acceptProposedAction();
            m_editor.enterColour(*colour);
        } else {
            drop->ignore();
        }
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace prismel
