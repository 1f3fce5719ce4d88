/*
 * Prepares a magnified picture of the pixels when they arrive, so that painting has little left to
 * do. showPixels turns m_pixels into m_grid, with the lines and the centre mark already in it;
 * paintEvent copies that grid and lays the text out again only when the code has changed. Colour
 * and code come from m_pixels, not from the enlarged grid, whose lines alter some colours.
 * PlaceLoupe is independent of the widget and finds a position from the hot spot and the screen.
 */
#include "loupe.h"

#include "core/colour_text.h"
#include "core/copy_formats.h"
#include "ui/transfer/toolkit_colour.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>

namespace prismel {

Loupe::Loupe()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint),
      m_pixels(kGridPixels, kGridPixels, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("loupe"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pixels.fill(Qt::black);
    // Builds the grid from the black image, so that a paint before the first real pixels already
    // has something to copy.
    showPixels(m_pixels, false);
    m_textHeight = QFontMetrics(font()).height() + 4;
    setFixedSize(kGridPixels * kCell + 2, kGridPixels * kCell + 2 + m_textHeight);
}

// The pixels are read below as raw 32-bit QRgb values, so the image must have a 32-bit RGB format
// and be at least kGridPixels on each side. The scale is read at every call, so a change of it
// takes effect with the next pixels.
void Loupe::showPixels(const QImage& pixels, bool lowerCase) {
    m_pixels = pixels;
    m_lowerCase = lowerCase;
    // The enlarged grid is written pixel by pixel at the screen's own resolution, so that painting is one plain
    // copy: the loupe is drawn at every move of the pointer.
    const qreal ratio = devicePixelRatioF();
    // Whole image pixels keep the squares equal. At a ratio of 1.3, 8 * 1.3 = 10.4 becomes 10, and
    // the grid is 150 pixels wide.
    const int cell = std::max(1, qRound(kCell * ratio));
    const int side = cell * kGridPixels;
    if (m_grid.width() != side) {
        m_grid = QImage(side, side, QImage::Format_RGB32);
    }
    // The ratio follows the rounded cell, not the screen: 10 / 8 = 1.25, and 150 / 1.25 = 120
    // units, exactly the space that the fixed widget size keeps for the grid.
    m_grid.setDevicePixelRatio(static_cast<qreal>(cell) / kCell);
    const auto blend = [](QRgb colour, QRgb over, int alpha) {
        // Integer alpha mixing: a channel of 255 under grey 128 at alpha 96 becomes (255 * 159 +
        // 128 * 96) / 255 = 207, so the lines stay tinted by the colour below.
        const auto mix = [alpha](int a, int b) { return (a * (255 - alpha) + b * alpha) / 255; };
        return qRgb(mix(qRed(colour), qRed(over)), mix(qGreen(colour), qGreen(over)), mix(qBlue(colour), qBlue(over)));
    };
    const int centreStart = kRadius * cell;
    const int centreEnd = centreStart + cell;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_grid.scanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(m_pixels.constScanLine(y / cell));
        for (int x = 0; x < side; ++x) {
            const QRgb colour = source[x / cell];
            // The centre pixel framed in black inside white, so that the mark shows on any colour.
            const bool inOuter = x >= centreStart - 2 && x < centreEnd + 2 && y >= centreStart - 2 && y < centreEnd + 2;
            const bool inInner = x >= centreStart - 1 && x < centreEnd + 1 && y >= centreStart - 1 && y < centreEnd + 1;
            const bool inCentre = x >= centreStart && x < centreEnd && y >= centreStart && y < centreEnd;
            // The frame is tested before the grid lines, which would otherwise cut through it.
            // With a cell of 8 the centre is 56..63, black lies at 55 and 64, and white at 54 and
            // 65, all on the neighbouring squares.
            if (inOuter && !inInner) {
                line[x] = qRgb(255, 255, 255);
            } else if (inInner && !inCentre) {
                // Lines take the first row and column of a square; those at 0 are left out because
                // the widget's border is already there.
                line[x] = qRgb(0, 0, 0);
            } else if ((x % cell == 0 && x > 0) || (y % cell == 0 && y > 0)) {
                line[x] = blend(colour, qRgb(128, 128, 128), 96);
            } else {
                line[x] = colour;
            }
        }
    }
    update();
}

QColor Loupe::centre() const {
    return m_pixels.pixelColor(kRadius, kRadius);
}

QString Loupe::code() const {
    return QString::fromStdString(CodeOf(PackedColourOf(centre()), m_lowerCase));
}

void Loupe::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Needed at every paint, because WA_OpaquePaintEvent stops Qt from clearing the area below the
    // grid, where old text would remain.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawImage(QPoint(1, 1), m_grid);

    const QString shown = code();
    if (m_text.text() != shown) {
        m_text.setText(shown);
        // Lays the text out with the widget's font now, so that the size used for centring below
        // is already that of the new code.
        m_text.prepare(QTransform(), font());
    }
    const int textTop = 1 + kGridPixels * kCell;
    painter.drawStaticText(
        QPointF((width() - m_text.size().width()) / 2, textTop + (m_textHeight - m_text.size().height()) / 2), m_text);
}

QPoint PlaceLoupe(QPoint hotSpot, QSize loupe, const QRect& screen, int gap) {
    const auto along = [gap](int spot, int length, int first, int end) {
        int start = spot + gap;
        if (start + length > end) {
            start = spot - gap - length;
        }
        // The max keeps the clamp's bounds in order when the loupe is longer than the screen; it
        // then starts at first. In a range 0..130 with length 122, the last possible start is 8.
        return std::clamp(start, first, std::max(first, end - length));
    };
    QPoint place(along(hotSpot.x(), loupe.width(), screen.left(), screen.left() + screen.width()),
                 along(hotSpot.y(), loupe.height(), screen.top(), screen.top() + screen.height()));
    // Held inside a screen barely larger than the loupe, it could come over the hot spot on both axes; then it
    // stands aside on the side with more room.
    if (QRect(place, loupe).contains(hotSpot)) {
        const bool roomRight = hotSpot.x() - screen.left() < screen.left() + screen.width() - hotSpot.x();
        // Moving along x alone is enough: the loupe then begins one pixel to the right of the hot
        // spot, or its last column lies one pixel to the left.
        place.setX(roomRight ? hotSpot.x() + 1 : hotSpot.x() - loupe.width());
    }
    return place;
}

} // namespace prismel
