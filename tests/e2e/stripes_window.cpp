// A window of vertical stripes of known colours for the picking tests: stripes_window X Y STRIPE-WIDTH HEIGHT
// RRGGBB... puts one stripe per colour side by side, the first at X, Y on the screen, in the X server's pixels. It
// bypasses the window manager so that nothing moves it or draws a frame over it, and runs until it is ended.

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QWidget>

#include <vector>

namespace {

class Stripes : public QWidget {
public:
    Stripes(int width, std::vector<QColor> colours)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint), m_width(width),
          m_colours(std::move(colours)) {
        setWindowTitle(QStringLiteral("Stripes"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (std::size_t i = 0; i < m_colours.size(); ++i) {
            painter.fillRect(static_cast<int>(i) * m_width, 0, m_width, height(), m_colours[i]);
        }
    }

private:
    int m_width;
    std::vector<QColor> m_colours;
};

} // namespace

int main(int argc, char* argv[]) {
    // Drawn at scale 1 whatever the caller's environment says: a stripe's pixels are the screen's pixels.
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 6) {
        return 2;
    }
    std::vector<QColor> colours;
    for (qsizetype i = 5; i < arguments.size(); ++i) {
        colours.emplace_back(QStringLiteral("#") + arguments[i]);
    }
    const int width = arguments[3].toInt();
    Stripes stripes(width, colours);
    stripes.setGeometry(arguments[1].toInt(), arguments[2].toInt(), width * static_cast<int>(colours.size()),
                        arguments[4].toInt());
    stripes.show();
    return QApplication::exec();
}
