// Which window platform the program asks for, from the environment and whether the Wayland plugin is installed.

#include "ui/desktop/platform_choice.h"

#include <QTest>

using namespace prismel;

class tst_PlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void tst_PlatformChoice::choice_data() {
    QTest::addColumn<QString>("qpaPlatform"); // "-" for unset
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("pluginInstalled");
    QTest::addColumn<QString>("chosen"); // "-" for left as it is
    QTest::addColumn<bool>("fails");

    QTest::newRow("X11 session") << "-"
                                 << ":0"
                                 << "x11"
                                 << "" << true << "-" << false;
    QTest::newRow("Wayland session with XWayland") << "-"
                                                   << ":0"
                                                   << "wayland"
                                                   << "wayland-0" << true << "xcb" << false;
    QTest::newRow("Wayland session without XWayland") << "-"
                                                      << ""
                                                      << "wayland"
                                                      << "wayland-0" << true << "wayland" << false;
    QTest::newRow("Wayland display without a session type") << "-"
                                                            << ""
                                                            << ""
                                                            << "wayland-0" << true << "wayland" << false;
    QTest::newRow("chosen Wayland") << "wayland"
                                    << ":0"
                                    << "wayland"
                                    << "wayland-0" << true << "-" << false;
    QTest::newRow("chosen X11") << "xcb"
                                << ":0"
                                << "wayland"
                                << "wayland-0" << false << "-" << false;
    QTest::newRow("chosen Wayland, plugin missing, XWayland runs") << "wayland"
                                                                   << ":0"
                                                                   << "wayland"
                                                                   << "wayland-0" << false << "xcb" << false;
    QTest::newRow("no XWayland, plugin missing") << "-"
                                                 << ""
                                                 << "wayland"
                                                 << "wayland-0" << false << "-" << true;
    QTest::newRow("chosen Wayland, plugin missing, no X server") << "wayland"
                                                                 << ""
                                                                 << "wayland"
                                                                 << "wayland-0" << false << "-" << true;
    QTest::newRow("chosen Wayland then X11, plugin missing: the toolkit falls back")
        << "wayland;xcb"
        << ""
        << "wayland"
        << "wayland-0" << false << "-" << false;
    QTest::newRow("nothing to open a window on") << "-"
                                                 << ""
                                                 << ""
                                                 << "" << false << "-" << false;
}

void tst_PlatformChoice::choice() {
    QFETCH(QString, qpaPlatform);
    QFETCH(QString, display);
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, pluginInstalled);
    QFETCH(QString, chosen);
    QFETCH(bool, fails);

    PlatformEnvironment environment;
    if (qpaPlatform != QLatin1String("-")) {
        environment.qpaPlatform = qpaPlatform;
    }
    environment.display = display;
    environment.sessionType = sessionType;
    environment.waylandDisplay = waylandDisplay;
    environment.waylandPluginInstalled = pluginInstalled;

    const PlatformChoice choice = ChoosePlatform(environment);
    QCOMPARE(choice.qpaPlatform.value_or(QStringLiteral("-")), chosen);
    QCOMPARE(!choice.failure.isEmpty(), fails);
    if (fails) {
        QVERIFY(!choice.failure.contains(QLatin1Char('\n')));
        QVERIFY(choice.failure.contains(QStringLiteral("qt6-wayland")));
    }
}

QTEST_APPLESS_MAIN(tst_PlatformChoice)
#include "tst_platform_choice.moc"
