// Writes texts as the toolkit writes them in a window, for tests that read a text off the screen: text_image FOLDER
// TEXT... saves FOLDER/N-K.png for the Nth TEXT (from 1) and K from 0 to 7: the text in black on white in the
// application's default font at scale 1, with a margin, begun K eighths of a pixel to the right. Glyphs are placed
// at fractions of a pixel, so a text looks a little different at each; one of the eight is as a window shows it.
// Run in the program's environment, it writes in the font the program gets.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        return 2;
    }
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& text = arguments[i];
        for (int eighths = 0; eighths < 8; ++eighths) {
            QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(4 + eighths / 8.0, 4 + metrics.ascent()), text);
            painter.end();
            if (!image.save(QStringLiteral("%1/%2-%3.png").arg(arguments[1]).arg(i - 1).arg(eighths))) {
                return 1;
            }
        }
    }
    return 0;
}
