// Where the window's frame is put at start and which position the close saves, on the offscreen platform (one
// screen, no window manager, so the frame is the client area until shown).

#include "ui/desktop/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <limits>

using namespace prismel;

namespace {

// The client area, which is also the frame here as the tests never show the window. The 387 x 235
// used with the free functions is a frame size of its own.
constexpr QSize kWindowSize(385, 214);

enum class Edge { Kept, Low, High }; // kept as given, or held at the area's low or high end on that axis

} // namespace

Q_DECLARE_METATYPE(Edge)

class tst_WindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void centredPosition();
    void reachablePosition_data();
    void reachablePosition();
    void pixelsOfTwips_data();
    void pixelsOfTwips();
    void placeStored_data();
    void placeStored();
    void savedWhereTheFrameStands();
    void savedAsPlacedWhereThePlatformCannotTell_data();
    void savedAsPlacedWhereThePlatformCannotTell();
};

void tst_WindowPlacement::centredPosition() {
    // 1280 x 1024 pixels with a 387 x 235 frame: odd differences keep their half twip.
    QCOMPARE(CentredPositionTwips(QRect(0, 0, 1280, 1024), QSize(387, 235)), QPointF(6697.5, 5917.5));
    // The area's own origin counts: 1280 + (800 - 400) / 2 = 1480 pixels, or 22200 twips.
    QCOMPARE(CentredPositionTwips(QRect(1280, 0, 800, 600), QSize(400, 200)), QPointF((1280 + 200) * 15, 200 * 15));
}

// The frames are judged against the two areas in reachablePosition(): x from 0 to 1279 on the
// left, and from 1280 to 2079 on the right, where y starts at 230.
void tst_WindowPlacement::reachablePosition_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("placed");
    const QSize size(387, 235);
    // Two screens side by side, the right one lower and with a panel at its top.
    QTest::newRow("inside") << QRect(QPoint(100, 100), size) << QPoint(100, 100);
    QTest::newRow("partly off the right edge") << QRect(QPoint(1200, 100), size) << QPoint(1200, 100);
    // Of the 387 columns 47 are still on the left screen, and the top is 10 pixels above it. That
    // is enough to leave the frame alone.
    QTest::newRow("title bar just on") << QRect(QPoint(-340, -10), size) << QPoint(-340, -10);
    QTest::newRow("on the second screen") << QRect(QPoint(1500, 400), size) << QPoint(1500, 400);
    // Only the axis that is off gets moved: x goes back to 2080 - 387 = 1693, while y stays 300.
    QTest::newRow("far right") << QRect(QPoint(5000, 300), size) << QPoint(2080 - 387, 300);
    QTest::newRow("above everything") << QRect(QPoint(100, -500), size) << QPoint(100, 0);
    QTest::newRow("below the left screen") << QRect(QPoint(200, 3000), size) << QPoint(200, 1024 - 235);
    // The frame's lower part, down to y = 434, already overlaps the right area, yet it is moved
    // down. What counts is its top, which lies above 230.
    QTest::newRow("under the right screen's panel") << QRect(QPoint(1500, 200), size) << QPoint(1500, 230);
    // The frame's bottom edge is this y plus its height, so the held value must leave room below
    // the largest int.
    QTest::newRow("as far below as a position is held")
        << QRect(QPoint(200, PixelsOfTwips(1e30)), size) << QPoint(200, 1024 - 235);
    QTest::newRow("as far left as a position is held")
        << QRect(QPoint(PixelsOfTwips(-1e30), 500), size) << QPoint(0, 500);
}

void tst_WindowPlacement::reachablePosition() {
    QFETCH(QRect, frame);
    QFETCH(QPoint, placed);
    const QList<QRect> areas = {QRect(0, 0, 1280, 1024), QRect(1280, 230, 800, 600)};
    QCOMPARE(ReachablePosition(frame, 20, areas), placed);
}

void tst_WindowPlacement::pixelsOfTwips_data() {
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels"); // 0 with a sign: held far off on that side
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("one pixel") << 15.0 << 1;
    // 22.5 / 15 = 1.5 goes to 2, and -22.5 goes to -2: halves round away from zero, as std::lround
    // does.
    QTest::newRow("half a pixel up") << 22.5 << 2;
    QTest::newRow("below half") << 22.4 << 1;
    QTest::newRow("negative half") << -22.5 << -2;
    // A million pixels must still come out exactly, so any limit on the result lies at or beyond
    // it.
    QTest::newRow("beyond every screen") << 1e6 * 15 << 1000000;
    QTest::newRow("2^31 - 1 twips") << 2147483647.0 << std::numeric_limits<int>::max();
    QTest::newRow("-2^31 twips") << -2147483648.0 << std::numeric_limits<int>::min();
    QTest::newRow("2^31 pixels of twips") << 2147483648.0 * 15 << std::numeric_limits<int>::max();
    QTest::newRow("the largest single") << double(std::numeric_limits<float>::max()) << std::numeric_limits<int>::max();
    QTest::newRow("the lowest single") << -double(std::numeric_limits<float>::max()) << std::numeric_limits<int>::min();
}

void tst_WindowPlacement::pixelsOfTwips() {
    QFETCH(double, twips);
    QFETCH(int, pixels);
    const int seen = PixelsOfTwips(twips);
    // The ends of int in the table stand for a side, not for a value to match, so the exact limit
    // may change within the range below.
    if (pixels == std::numeric_limits<int>::max() || pixels == std::numeric_limits<int>::min()) {
        // Far off, on the same side, and far enough from the ends of int that a frame there has edges.
        QVERIFY2(std::abs(seen) >= 1000000 && std::abs(seen) <= std::numeric_limits<int>::max() / 2,
                 qPrintable(QString::number(seen)));
        QCOMPARE(seen > 0, pixels > 0);
    } else {
        QCOMPARE(seen, pixels);
    }
}

void tst_WindowPlacement::placeStored_data() {
    QTest::addColumn<double>("left"); // twips
    QTest::addColumn<double>("top");
    QTest::addColumn<Edge>("horizontally");
    QTest::addColumn<Edge>("vertically");
    const double largest = std::numeric_limits<float>::max();
    QTest::newRow("on the screen") << 3000.0 << 1500.0 << Edge::Kept << Edge::Kept;
    QTest::newRow("off to the right and above") << 900000.0 << -30000.0 << Edge::High << Edge::Low;
    QTest::newRow("Top at 2^31 - 1 twips") << 3000.0 << 2147483647.0 << Edge::Kept << Edge::High;
    QTest::newRow("Left at -2^31 twips") << -2147483648.0 << 1500.0 << Edge::Low << Edge::Kept;
    QTest::newRow("Top at 2^31 pixels") << 3000.0 << 2147483648.0 * 15 << Edge::Kept << Edge::High;
    QTest::newRow("Top and Left the largest single") << largest << largest << Edge::High << Edge::High;
    QTest::newRow("Top and Left the lowest single") << -largest << -largest << Edge::Low << Edge::Low;
    QTest::newRow("Top far below, Left far left") << -1e20 << 1e20 << Edge::Low << Edge::High;
}

// Places a window that is never shown and compares its position with one worked out from the
// primary screen, so the screen's size is not assumed.
void tst_WindowPlacement::placeStored() {
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(Edge, horizontally);
    QFETCH(Edge, vertically);
    QWidget window;
    window.resize(kWindowSize);
    WindowPlacement placement(window, true);
    placement.place(QPointF(left, top), true, true);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Only a kept edge converts its twips, 3000 to 200 pixels for example. The huge values of the
    // other rows never reach lround, whose result would not fit.
    const auto expected = [](Edge edge, double twips, int low, int high) {
        return edge == Edge::Kept ? static_cast<int>(std::lround(twips / 15)) : edge == Edge::Low ? low : high;
    };
    // QRect::right() is the last column inside, hence the + 1. On an area 800 wide from 0 the high
    // end is 799 + 1 - 385 = 415.
    const QPoint wanted(expected(horizontally, left, area.left(), area.right() + 1 - kWindowSize.width()),
                        expected(vertically, top, area.top(), area.bottom() + 1 - kWindowSize.height()));
    QCOMPARE(window.pos(), wanted);
}

void tst_WindowPlacement::savedWhereTheFrameStands() {
    QWidget window;
    window.resize(kWindowSize);
    // The placement reads the window again in positionToSave(), so the window is declared first
    // and destroyed last.
    WindowPlacement placement(window, true);
    placement.place(QPointF(3000, 1500), true, true);
    window.move(123, 45);
    // The later move wins over the placed position: 123 pixels are saved as 1845 twips.
    QCOMPARE(placement.positionToSave(), QPointF(123 * 15, 45 * 15));
}

void tst_WindowPlacement::savedAsPlacedWhereThePlatformCannotTell_data() {
    QTest::addColumn<bool>("stored");
    QTest::newRow("stored") << true;
    QTest::newRow("the centred default") << false;
}

void tst_WindowPlacement::savedAsPlacedWhereThePlatformCannotTell() {
    QFETCH(bool, stored);
    QWidget window;
    window.resize(kWindowSize);
    // With false the window's own position is not relied on, so the move below must leave no trace
    // in what is saved.
    WindowPlacement placement(window, false);
    // As start-up does: a stored position far off every screen, or the default.
    const QPointF position = stored ? QPointF(-1e20, 2147483647.0) : placement.centred();
    placement.place(position, stored, stored);
    window.move(123, 45);
    // The position comes back as it was given to place(), not as the held spot on the screen, so a
    // stored value survives a start and a close.
    QCOMPARE(placement.positionToSave(), position);
}

QTEST_MAIN(tst_WindowPlacement)
#include "tst_window_placement.moc"
