// A fixed-size window keeps its size and place whatever the platform gives it.

#include "ui/desktop/window_placement.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

using namespace prismel;

using Request = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(Request)

class tst_KeepFixedSize : public QObject {
    Q_OBJECT

private slots:
    void grownWindowComesBack_data();
    void grownWindowComesBack();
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
    window.setFixedSize(385, 214);
    window.move(140, 120);
    KeepFixedSize(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint place = window.pos();

    request(window);
    // The platform window, which takes a request at once, comes back first; the widget follows it.
    QTRY_COMPARE(window.windowHandle()->geometry().size(), QSize(385, 214));
    QTRY_COMPARE(window.size(), QSize(385, 214));
    QTRY_COMPARE(window.pos(), place);
    QCOMPARE(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen), Qt::WindowStates());
    QVERIFY(window.isVisible());
}

QTEST_MAIN(tst_KeepFixedSize)
#include "tst_keep_fixed_size.moc"
