/*
 * Draws an enlarged square of pixels with the middle pixel's code below it, and works out where
 * that window stands beside a hot spot. showPixels only stores the image and the letter case and
 * asks for a repaint; the enlarging, lines, mark and text are done afresh in paintEvent. The
 * colour and its code are read from the stored image, so the text agrees with the marked pixel.
 * PlaceLoupe uses none of this state and works on plain rectangles.
 */
#include "loupe.h"

#include "core/colour_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace prismel {

Loupe::Loupe()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint),
      m_pixels(kGridPixels, kGridPixels, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("loupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not clear the background with this attribute, so paintEvent must cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pixels.fill(Qt::black);
    m_textHeight = QFontMetrics(font()).height() + 4;
    // The 2 leaves a border of one unit on either side of the grid, which is why the grid starts
    // at (1, 1) when painted.
    setFixedSize(kGridPixels * kCell + 2, kGridPixels * kCell + 2 + m_textHeight);
}

void Loupe::showPixels(const QImage& pixels, bool lowerCase) {
    m_pixels = pixels;
    m_lowerCase = lowerCase;
    update();
}

QColor Loupe::centre() const {
    return m_pixels.pixelColor(kRadius, kRadius);
}

QString Loupe::code() const {
    const QColor c = centre();
    return QString::fromStdString(ApplyCodeCase(ComposeColourCode(c.red(), c.green(), c.blue()), m_lowerCase));
}

void Loupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect grid(1, 1, kGridPixels * kCell, kGridPixels * kCell);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so without the
    // -1 the right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Enlarged without smoothing: each screen pixel is one flat square.
    painter.drawImage(grid, m_pixels);

    painter.setPen(QColor(128, 128, 128, 96));
    for (int i = 1; i < kGridPixels; ++i) {
        painter.drawLine(grid.left() + i * kCell, grid.top(), grid.left() + i * kCell, grid.bottom());
        painter.drawLine(grid.left(), grid.top() + i * kCell, grid.right(), grid.top() + i * kCell);
    }
    // The centre pixel in black and white, so that the mark shows on any colour.
    const QRect centreCell(grid.left() + kRadius * kCell, grid.top() + kRadius * kCell, kCell, kCell);
    painter.setPen(Qt::black);
    // With the cell at 0..7 this frame runs from -1 to 8 and the white one from -2 to 9, so
    // neither covers the centre pixel's own colour.
    painter.drawRect(centreCell.adjusted(-1, -1, 0, 0));
    painter.setPen(Qt::white);
    painter.drawRect(centreCell.adjusted(-2, -2, 1, 1));

    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text(0, grid.bottom() + 1, width(), m_textHeight);
    painter.drawText(text, Qt::AlignCenter, code());
}

QPoint PlaceLoupe(QPoint hotSpot, QSize loupe, const QRect& screen, int gap) {
    const auto along = [gap](int spot, int length, int first, int end) {
        // For example, a spot at 1900 with gap 16, length 122 and end 1920 gives 1916, which would
        // end at 2038; the other side gives 1900 - 16 - 122 = 1762.
        int start = spot + gap;
        if (start + length > end) {
            start = spot - gap - length;
        }
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires; a loupe longer than the screen starts at the screen's first pixel.
        return std::clamp(start, first, std::max(first, end - length));
    };
    QPoint place(along(hotSpot.x(), loupe.width(), screen.left(), screen.left() + screen.width()),
                 along(hotSpot.y(), loupe.height(), screen.top(), screen.top() + screen.height()));
    // Held inside a screen barely larger than the loupe, it could come over the hot spot on both axes; then it
    // stands aside on the side with more room.
    if (QRect(place, loupe).contains(hotSpot)) {
        const bool roomRight = hotSpot.x() - screen.left() < screen.left() + screen.width() - hotSpot.x();
        place.setX(roomRight ? hotSpot.x() + 1 : hotSpot.x() - loupe.width());
    }
    return place;
}

} // namespace prismel
