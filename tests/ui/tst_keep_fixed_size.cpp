// A fixed-size window keeps its size and place whatever the platform gives it.

#include "ui/desktop/window_placement.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

using namespace prismel;

using Request = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(Request)

namespace {

/// Shows the window at a fixed size and place, kept at its size.
bool ShowKept(QWidget& window) {
    window.setFixedSize(385, 214);
    window.move(140, 120);
    KeepFixedSize(window);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

class tst_KeepFixedSize : public QObject {
    Q_OBJECT

private slots:
    void grownWindowComesBack_data();
    void grownWindowComesBack();
    void storedPosition_data();
    void storedPosition();
};

void tst_KeepFixedSize::grownWindowComesBack_data() {
    QTest::addColumn<Request>("request");
    QTest::newRow("maximised") << Request([](QWidget& window) { window.setWindowState(Qt::WindowMaximized); });
    QTest::newRow("full screen") << Request([](QWidget& window) { window.setWindowState(Qt::WindowFullScreen); });
    QTest::newRow("maximised and full screen")
        << Request([](QWidget& window) { window.setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen); });
    // As a window manager that ignores the size hints grows and places the window.
    QTest::newRow("sized and moved by the platform")
        << Request([](QWidget& window) { window.windowHandle()->setGeometry(0, 32, 900, 700); });
    QTest::newRow("sized by the platform where it stands")
        << Request([](QWidget& window) { window.windowHandle()->resize(600, 500); });
}

void tst_KeepFixedSize::grownWindowComesBack() {
    QFETCH(Request, request);
    QWidget window;
    QVERIFY(ShowKept(window));
    const QPoint place = window.pos();

    request(window);
    // The platform window, which takes a request at once, comes back first; the widget follows it.
    QTRY_COMPARE(window.windowHandle()->geometry().size(), QSize(385, 214));
    QTRY_COMPARE(window.size(), QSize(385, 214));
    QTRY_COMPARE(window.pos(), place);
    QCOMPARE(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
    QVERIFY(window.isVisible());
}

void tst_KeepFixedSize::storedPosition_data() {
    QTest::addColumn<bool>("grown");
    // At its own size the window stands where the platform says.
    QTest::newRow("moved at its own size") << false;
    // Once a size imposed on it has been given back, it is stored where it was given back, whatever the platform
    // reports after that: weston tells where its maximised window stood once it has put the window back.
    QTest::newRow("reported elsewhere after a size was given back") << true;
}

void tst_KeepFixedSize::storedPosition() {
    QFETCH(bool, grown);
    QWidget window;
    QVERIFY(ShowKept(window));
    const QPoint place = window.pos();
    QCOMPARE(StoredFramePosition(window), place);

    if (grown) {
        window.windowHandle()->setGeometry(0, 32, 900, 700);
        QTRY_COMPARE(window.windowHandle()->geometry().size(), QSize(385, 214));
        QTRY_COMPARE(window.size(), QSize(385, 214));
        QTRY_COMPARE(window.pos(), place);
    }
    window.windowHandle()->setPosition(-32, -32);
    QTRY_COMPARE(window.pos(), QPoint(-32, -32));
    QCOMPARE(StoredFramePosition(window), grown ? place : QPoint(-32, -32));
}

QTEST_MAIN(tst_KeepFixedSize)
#include "tst_keep_fixed_size.moc"
