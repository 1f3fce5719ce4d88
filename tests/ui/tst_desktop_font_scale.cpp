// How much the window grows for the desktop's general font.

#include "ui/window/desktop_font_scale.h"

#include <QTest>

using namespace prismel;

// Checks that the scale is the desktop's point size divided by 9, and exactly 1.0 for sizes below
// 9 pt or a rounding above it.
class tst_DesktopFontScale : public QObject {
    Q_OBJECT

private slots:
    void scale_data();
    void scale();
};

void tst_DesktopFontScale::scale_data() {
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<double>("scale");
    QTest::newRow("the designed 9 pt") << 9.0 << 1.0;
    QTest::newRow("smaller") << 7.5 << 1.0;
    // 9.2 / 9 would be about 1.02, yet 1.0 is expected.
    QTest::newRow("a rounding above") << 9.2 << 1.0;
    QTest::newRow("10 pt") << 10.0 << 10.0 / 9.0;
    QTest::newRow("11 pt") << 11.0 << 11.0 / 9.0;
    QTest::newRow("14 pt") << 14.0 << 14.0 / 9.0;
    QTest::newRow("20 pt") << 20.0 << 20.0 / 9.0;
}

void tst_DesktopFontScale::scale() {
    QFETCH(double, pointSize);
    QFETCH(double, scale);
    QCOMPARE(DesktopFontScale(pointSize), scale);
}

// No application object is made, as the function takes a plain number.
QTEST_APPLESS_MAIN(tst_DesktopFontScale)
#include "tst_desktop_font_scale.moc"
