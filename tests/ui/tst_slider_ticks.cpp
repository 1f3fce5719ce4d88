// The sliders' tick marks: how far apart they are drawn for the room a unit takes, and that a track with a tick at
// every unit draws separate marks, not a solid bar.

#include "ui/window/slider_ticks.h"

#include <QApplication>
#include <QImage>
#include <QSlider>
#include <QTest>

using namespace prismel;

class tst_SliderTicks : public QObject {
    Q_OBJECT

private slots:
    void spacing_data();
    void spacing();
    void marksStaySeparate_data();
    void marksStaySeparate();
};

void tst_SliderTicks::spacing_data() {
    QTest::addColumn<double>("devicePixelsPerUnit");
    QTest::addColumn<int>("fine");
    QTest::addColumn<int>("coarse");
    QTest::newRow("the window's track at scale 1") << 0.98 << 4 << 16;
    QTest::newRow("the window's track at scale 2") << 1.95 << 2 << 16;
    QTest::newRow("room for every unit") << 3.0 << 1 << 0;
    QTest::newRow("wide room") << 10.0 << 1 << 0;
    QTest::newRow("just short of room for every unit") << 2.99 << 2 << 16;
    QTest::newRow("half a pixel a unit") << 0.5 << 8 << 32;
    QTest::newRow("16 units too close for long marks") << 0.7 << 8 << 32;
    QTest::newRow("very narrow") << 0.1 << 16 << 32;
}

void tst_SliderTicks::spacing() {
    QFETCH(double, devicePixelsPerUnit);
    QFETCH(int, fine);
    QFETCH(int, coarse);
    const TickSpacing spacing = TickSpacingFor(devicePixelsPerUnit);
    QCOMPARE(spacing.fine, fine);
    QCOMPARE(spacing.coarse, coarse);
}

void tst_SliderTicks::marksStaySeparate_data() {
    QTest::addColumn<QString>("baseStyle");
    QTest::newRow("Fusion") << "Fusion";
    QTest::newRow("Windows") << "Windows";
}

void tst_SliderTicks::marksStaySeparate() {
    QFETCH(QString, baseStyle);
    // The window's slider: 265 x 25 pixels, 0 to 255, a tick at every unit below the track.
    LegibleTickStyle style(baseStyle);
    QSlider slider(Qt::Horizontal);
    slider.setStyle(&style);
    slider.setGeometry(0, 0, 265, 25);
    slider.setRange(0, 255);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setTickInterval(1);
    const QImage image = slider.grab().toImage();

    // Along the bottom row, a mark is a pixel darker than the background; no two marks may touch.
    const QRgb background = image.pixel(0, image.height() - 1);
    int marks = 0;
    bool previous = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool marked = qGray(image.pixel(x, image.height() - 1)) < qGray(background) - 8;
        QVERIFY2(!(marked && previous), qPrintable(QStringLiteral("marks touch at x = %1").arg(x)));
        marks += marked ? 1 : 0;
        previous = marked;
    }
    // Every fourth unit and the end: 65 marks, give or take where the style's track ends.
    QVERIFY2(marks >= 60 && marks <= 70, qPrintable(QString::number(marks)));
}

QTEST_MAIN(tst_SliderTicks)
#include "tst_slider_ticks.moc"
