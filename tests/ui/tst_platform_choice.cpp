// Which window platform the program asks for, from the environment and whether the Wayland plugin is installed.

#include "ui/desktop/platform_choice.h"

#include <QTest>

using namespace prismel;

// Lets a QVariant hold the enum, which the outcome column of choice_data() and its QFETCH in
// choice() go through. The macro specialises a Qt template, so it stays outside every namespace.
Q_DECLARE_METATYPE(PlatformOutcome)

class tst_PlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void noDisplayLineNamesBothVariables();
    void waylandSession_data();
    void waylandSession();
    // Changes the real environment of the process and leaves it changed, and must be the first to
    // call StartEnvironment(). The other tests fill a PlatformEnvironment by hand instead.
    void startEnvironmentIsReadOnce();
};

// Each row is one start of the program: five columns of environment, then the platform and outcome
// expected. For qpaPlatform a dash and an empty string differ; the other text columns use an empty
// string where nothing is given.
void tst_PlatformChoice::choice_data() {
    QTest::addColumn<QString>("qpaPlatform"); // "-" for unset
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("pluginInstalled");
    QTest::addColumn<QString>("chosen"); // "-" for left as it is
    QTest::addColumn<PlatformOutcome>("outcome");

    QTest::newRow("X11 session") << "-"
                                 << ":0"
                                 << "x11"
                                 << "" << true << "-" << PlatformOutcome::Window;
    // An X server beside a Wayland session leads to xcb, even with the plugin installed. The next
    // row differs just in its empty DISPLAY and gets wayland.
    QTest::newRow("Wayland session with XWayland") << "-"
                                                   << ":0"
                                                   << "wayland"
                                                   << "wayland-0" << true << "xcb" << PlatformOutcome::Window;
    QTest::newRow("Wayland session without XWayland") << "-"
                                                      << ""
                                                      << "wayland"
                                                      << "wayland-0" << true << "wayland" << PlatformOutcome::Window;
    // The session type is empty, so WAYLAND_DISPLAY alone has to be enough to reach Wayland.
    QTest::newRow("Wayland display without a session type")
        << "-"
        << ""
        << ""
        << "wayland-0" << true << "wayland" << PlatformOutcome::Window;
    // A choice that can work is left alone: with the same values but no choice, the second row
    // gives xcb.
    QTest::newRow("chosen Wayland") << "wayland"
                                    << ":0"
                                    << "wayland"
                                    << "wayland-0" << true << "-" << PlatformOutcome::Window;
    QTest::newRow("chosen X11") << "xcb"
                                << ":0"
                                << "wayland"
                                << "wayland-0" << false << "-" << PlatformOutcome::Window;
    // Here the user's choice is overruled. Wayland cannot load without its plugin, but DISPLAY
    // names an X server, so xcb replaces it and no failure is reported.
    QTest::newRow("chosen Wayland, plugin missing, XWayland runs")
        << "wayland"
        << ":0"
        << "wayland"
        << "wayland-0" << false << "xcb" << PlatformOutcome::Window;
    QTest::newRow("no XWayland, plugin missing") << "-"
                                                 << ""
                                                 << "wayland"
                                                 << "wayland-0" << false << "-" << PlatformOutcome::NoWaylandPlugin;
    QTest::newRow("chosen Wayland, plugin missing, no X server")
        << "wayland"
        << ""
        << "wayland"
        << "wayland-0" << false << "-" << PlatformOutcome::NoWaylandPlugin;
    // QT_QPA_PLATFORM may hold a list, which Qt tries in turn. With another entry after wayland
    // the missing plugin is no reason to stop, so the list passes unchanged; wayland alone, in the
    // row above, fails.
    QTest::newRow("chosen Wayland then X11, plugin missing: the toolkit falls back")
        << "wayland;xcb"
        << ""
        << "wayland"
        << "wayland-0" << false << "-" << PlatformOutcome::Window;
    QTest::newRow("nothing to open a window on") << "-"
                                                 << ""
                                                 << ""
                                                 << "" << false << "-" << PlatformOutcome::NoDisplay;
    QTest::newRow("chosen X11, no display") << "xcb"
                                            << ""
                                            << "x11"
                                            << "" << true << "-" << PlatformOutcome::NoDisplay;
    // Both reasons to fail are present, and the missing display is the one reported. A session
    // type of wayland does not stand in for a display.
    QTest::newRow("chosen Wayland, plugin missing, no display at all")
        << "wayland"
        << ""
        << "wayland"
        << "" << false << "-" << PlatformOutcome::NoDisplay;
    QTest::newRow("chosen offscreen needs no display") << "offscreen"
                                                       << ""
                                                       << ""
                                                       << "" << false << "-" << PlatformOutcome::Window;
    QTest::newRow("chosen minimal needs no display") << "minimal"
                                                     << ""
                                                     << "wayland"
                                                     << "" << false << "-" << PlatformOutcome::Window;
}

void tst_PlatformChoice::choice() {
    QFETCH(QString, qpaPlatform);
    QFETCH(QString, display);
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, pluginInstalled);
    QFETCH(QString, chosen);
    QFETCH(PlatformOutcome, outcome);

    PlatformEnvironment environment;
    // The member is an optional: left untouched it means unset, which even an empty string would
    // not.
    if (qpaPlatform != QLatin1String("-")) {
        environment.qpaPlatform = qpaPlatform;
    }
    environment.display = display;
    environment.sessionType = sessionType;
    environment.waylandDisplay = waylandDisplay;
    environment.waylandPluginInstalled = pluginInstalled;

    const PlatformChoice choice = ChoosePlatform(environment);
    QCOMPARE(choice.outcome, outcome);
    // An empty optional turns back into the table's dash, so one comparison covers both "left as
    // it is" and a named platform.
    QCOMPARE(choice.qpaPlatform.value_or(QStringLiteral("-")), chosen);
    // Text and outcome must agree both ways: a failure without a line, or a line although a window
    // can open, fails here.
    QCOMPARE(choice.failure.isEmpty(), outcome == PlatformOutcome::Window);
    QVERIFY(!choice.failure.contains(QLatin1Char('\n')));
    if (outcome == PlatformOutcome::NoWaylandPlugin) {
        QVERIFY(choice.failure.contains(QStringLiteral("qt6-wayland")));
    }
    // The text must be exactly what NoDisplayLine() makes, so the wording checked in
    // noDisplayLineNamesBothVariables() holds for this outcome too.
    if (outcome == PlatformOutcome::NoDisplay) {
        QCOMPARE(choice.failure, NoDisplayLine(environment));
    }
}

void tst_PlatformChoice::noDisplayLineNamesBothVariables() {
    PlatformEnvironment environment;
    environment.display = QStringLiteral(":7");
    environment.waylandDisplay = QStringLiteral("wl-9");
    const QString line = NoDisplayLine(environment);
    QVERIFY2(line.startsWith(QLatin1String("prismel: no display")), qPrintable(line));
    QVERIFY2(line.contains(QLatin1String("DISPLAY=\":7\", WAYLAND_DISPLAY=\"wl-9\"")), qPrintable(line));
}

void tst_PlatformChoice::waylandSession_data() {
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("wayland");
    QTest::newRow("X11") << "x11"
                         << "" << false;
    QTest::newRow("nothing said") << ""
                                  << "" << false;
    QTest::newRow("Wayland session type") << "wayland"
                                          << "" << true;
    // The type is tty and the answer is still true: either variable alone makes a Wayland session.
    QTest::newRow("Wayland display alone") << "tty"
                                           << "wayland-0" << true;
}

void tst_PlatformChoice::waylandSession() {
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, wayland);
    PlatformEnvironment environment;
    // Set in every row, so that an X server being there neither hides a Wayland session nor
    // decides the X11 rows.
    environment.display = QStringLiteral(":0");
    environment.sessionType = sessionType;
    environment.waylandDisplay = waylandDisplay;
    QCOMPARE(IsWaylandSession(environment), wayland);
}

// The variables are read once: a change after the first question is not seen.
void tst_PlatformChoice::startEnvironmentIsReadOnce() {
    qputenv("WAYLAND_DISPLAY", "first");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const PlatformEnvironment& first = StartEnvironment();
    QCOMPARE(first.waylandDisplay, QStringLiteral("first"));
    QCOMPARE(first.qpaPlatform.value_or(QString()), QStringLiteral("offscreen"));
    qputenv("WAYLAND_DISPLAY", "second");
    QCOMPARE(StartEnvironment().waylandDisplay, QStringLiteral("first"));
    // Comparing addresses shows that both calls return one lasting object, not equal copies, so a
    // caller may keep the reference.
    QCOMPARE(&StartEnvironment(), &first);
}

// No application object is made, so setting QT_QPA_PLATFORM above loads no platform plugin in this
// process.
QTEST_APPLESS_MAIN(tst_PlatformChoice)
#include "tst_platform_choice.moc"
