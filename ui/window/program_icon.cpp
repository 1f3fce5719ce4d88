#include "program_icon.h"

#include "icons/icon_pixels.h"

#include "core/ascii_text.h"

#include <QImage>
#include <QPixmap>

namespace prismel {

namespace {

// Built straight from the palette rows: no image file is decoded, so no image-format plugin is looked for at start.
QPixmap PixmapOf(const char* const* rows, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const char c = rows[y][x];
            const int index = HexDigitValue(c);
            line[x] = c == '.' ? 0u : 0xFF000000u | icon::kPalette[static_cast<std::size_t>(index)];
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QIcon ProgramIcon() {
    QIcon programIcon;
    programIcon.addPixmap(PixmapOf(icon::kPixels16, 16));
    programIcon.addPixmap(PixmapOf(icon::kPixels32, 32));
    programIcon.addPixmap(PixmapOf(icon::kPixels48, 48));
    return programIcon;
}

} // namespace prismel
