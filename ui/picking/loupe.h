#pragma once

// The loupe that follows the pointer while an X11 pick runs: the screen's pixels around the hot spot, enlarged to a
// grid with the centre pixel marked, and the code of that centre pixel below them. It is drawn from the pixels it
// is handed and never looks at the screen itself.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStaticText>
#include <QWidget>

namespace prismel {

class Loupe : public QWidget {
    Q_OBJECT

public:
    /// Pixels on each side of the centre pixel: the grid is 2 * kRadius + 1 pixels square.
    static constexpr int kRadius = 7;
    static constexpr int kGridPixels = 2 * kRadius + 1;
    /// The size of one enlarged pixel, and the space between the hot spot and the loupe, in device-independent
    /// pixels. The space is wider than kRadius at every scale, so the loupe never lies inside the grabbed area.
    static constexpr int kCell = 8;
    static constexpr int kGap = 16;

    Loupe();

    /// Shows the pixels (kGridPixels square, the hot spot's pixel in the middle) and the centre's code.
    void showPixels(const QImage& pixels, bool lowerCase);
    QColor centre() const;
    QString code() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_pixels;
    QImage m_grid;
    bool m_lowerCase = false;
    int m_textHeight = 0;
    // The code laid out once for as long as it stays the same.
    QStaticText m_text;
};

/// Where the loupe goes, all in the screen's pixels: below and to the right of the hot spot, a gap away, or across
/// on the other side where the screen ends, held inside the screen. It never covers the hot spot's pixel.
QPoint PlaceLoupe(QPoint hotSpot, QSize loupe, const QRect& screen, int gap);

} // namespace prismel
