// Picking in a Wayland session, through a stand-in for the desktop portal on a private session bus (the test runs
// under dbus-run-session): python3-dbusmock with tests/ui/screenshot_portal.py answers PickColor with a known colour,
// as cancelled, with an error, not at all or not as the portal should, or is not there at all. The bus starts no
// services, so no portal installed on the machine can answer instead.

#include "tests/ui/window_fixture.h"
#include "ui/picking/colour_picking.h"
#include "ui/picking/screen_picker_portal.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <chrono>
#include <memory>

using prismel::ColourPicking;
using prismel::ScreenPicker;

namespace {

// Counts calls go to this bus name, startPortal waits for it to appear and endPortal waits for it
// to vanish.
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kCouldNotPick = QStringLiteral("The desktop could not pick a colour");

QString DodgerBlue(const QString& more = QString()) {
    return QStringLiteral(R"({"response": 0, "colour": [%1, %2, 1.0]%3})")
        .arg(30.0 / 255.0, 0, 'g', 17)
        .arg(144.0 / 255.0, 0, 'g', 17)
        .arg(more);
}

enum class Start { Shortcut, CodeMenu, SampleMenu };

} // namespace

// Lets the enum travel through the test table as a QVariant. The macro specialises a Qt template,
// so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Start)

class tst_PickFromPortal : public QObject, private prismel::testing::WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        // QTEST_MAIN has already built the application by now, so this does not choose Qt's
        // platform plugin; it only changes what is read from the environment later.
        qputenv("XDG_SESSION_TYPE", "wayland");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    void init() {
        // The tooltip belongs to the whole application, and hideText may take a moment to act. One
        // left from the row before would spoil the checks for silence or pass for this row's
        // message.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void cleanup() {
        closeWindow();
        endPortal();
    }

    // An empty portal text starts no portal, and an empty told means that no tooltip may appear.
    // The code #FFFFFF is the starting colour, so it stands for a pick that changed nothing. The
    // offered column is read only on the rows that go through a menu.
    void picks_data() {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<bool>("lowerCase");
        QTest::addColumn<Start>("start");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("told");

        const QString dodgerBlue = DodgerBlue();
        QTest::newRow("colour, by the shortcut")
            << dodgerBlue << false << Start::Shortcut << true << "#1E90FF" << QString();
        QTest::newRow("colour in lower case, by the code field's menu")
            << dodgerBlue << true << Start::CodeMenu << true << "#1e90ff" << QString();
        // The answer may overtake the reply to the call that asked for it, so a listener set up
        // only after that reply would miss it.
        QTest::newRow("colour before the call's answer")
            << DodgerBlue(R"(, "answers": ["early"])") << false << Start::Shortcut << true << "#1E90FF" << QString();
        // 0.5 * 255 = 127.5 goes up to 128 (80), 0.0019 * 255 = 0.48 goes down to 0, and 0.998 *
        // 255 = 254.49 goes down to 254 (FE). Cutting off the fraction would give 7F for the red.
        QTest::newRow("colour rounded to the nearest, by the sample's menu")
            << R"({"response": 0, "colour": [0.5, 0.0019, 0.998]})" << false << Start::SampleMenu << true << "#8000FE"
            << QString();
        // -0.5 is held at 0 and 1.5 at 1, which gives 00, FF and 00.
        QTest::newRow("colour out of range, held") << R"({"response": 0, "colour": [-0.5, 1.5, 0.0]})" << false
                                                   << Start::Shortcut << true << "#00FF00" << QString();
        // NaN compares false with both ends of a range, so it needs a refusal of its own; the
        // other two channels are not taken either.
        QTest::newRow("colour with NaN, refused") << R"({"response": 0, "colour": [NaN, 0.0, 0.0]})" << false
                                                  << Start::Shortcut << true << "#FFFFFF" << kCouldNotPick;
        // In the portal's protocol response 1 is the person's own cancelling, which needs no
        // message, while 2 is any other ending and is told.
        QTest::newRow("cancelled, silently")
            << R"({"response": 1})" << false << Start::CodeMenu << true << "#FFFFFF" << QString();
        QTest::newRow("ended otherwise, told")
            << R"({"response": 2})" << false << Start::Shortcut << true << "#FFFFFF" << kCouldNotPick;
        QTest::newRow("ended otherwise, by the sample's menu, told")
            << R"({"response": 2})" << false << Start::SampleMenu << true << "#FFFFFF" << kCouldNotPick;
        QTest::newRow("error") << R"({"error": "org.freedesktop.DBus.Error.AccessDenied"})" << false << Start::Shortcut
                               << true << "#FFFFFF" << kCouldNotPick;
        QTest::newRow("portal without PickColor")
            << R"({"version": 1})" << false << Start::CodeMenu << false << "#FFFFFF" << QString();
        QTest::newRow("no portal, by the menu")
            << QString() << false << Start::SampleMenu << false << "#FFFFFF" << QString();
        // The shortcut has no disabled entry to show that picking is missing, so here the pick
        // does run, finishes and tells the person.
        QTest::newRow("no portal, by the shortcut")
            << QString() << false << Start::Shortcut << false << "#FFFFFF" << kCouldNotPick;
    }

    void picks() {
        QFETCH(QString, portal);
        QFETCH(bool, lowerCase);
        QFETCH(Start, start);
        QFETCH(bool, offered);
        QFETCH(QString, code);
        QFETCH(QString, told);

        if (!portal.isEmpty()) {
            startPortal(portal);
        }
        QVERIFY(openWindow());
        if (lowerCase) {
            m_editor->writeLowerCase(1);
        }
        // Read after the switch to lower case, so that a later difference can come only from a
        // pick.
        const std::string before = m_editor->code();
        auto* picking = m_window->findChild<ColourPicking*>();
        QVERIFY(picking != nullptr);
        // Connected before the pick starts, so that a pick that finishes at once is counted too.
        QSignalSpy finished(picking, &ColourPicking::finished);

        if (start == Start::Shortcut) {
            QTest::keyClick(m_window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QWidget* owner = start == Start::CodeMenu ? static_cast<QWidget*>(control<QLineEdit>("txtHTMLColour"))
                                                      : control<QLabel>("lblMain");
            QVERIFY(useMenu(*owner, offered));
            // A disabled entry starts no pick, so there is no finished signal to wait for.
            if (!offered) {
                QCOMPARE(m_editor->code(), before);
                return;
            }
        }
        // The signal is expected once whatever the outcome, colour, cancellation or error, so this
        // one wait serves every row that gets here.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(QString::fromStdString(m_editor->code()), code);
        QVERIFY(!picking->isPicking());
        if (told.isEmpty()) {
            // Absence cannot be waited for, so a tooltip gets 400 ms to turn up before the check.
            QTest::qWait(400);
            QVERIFY(!QToolTip::isVisible());
        } else {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), told);
        }
    }

    // An answer that is not the portal's, or not in its form, ends the question at once, and no answer at all ends
    // it at the time given; no colour is taken, the person is told, and the next pick asks again and is answered.
    void questionsEnd_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("of another form") << "wrong-signature" << true;
        QTest::newRow("from another connection, with a colour") << "foreign" << true;
        QTest::newRow("on another path") << "other-path" << false;
        QTest::newRow("none") << "silent" << false;
    }

    void questionsEnd() {
        QFETCH(QString, answer);
        QFETCH(bool, atOnce);
        // The first question gets the row's odd answer and the second a proper one: for "silent"
        // the list becomes ["silent", "answer"].
        startPortal(DodgerBlue(QStringLiteral(R"(, "answers": ["%1", "answer"])").arg(answer)));
        // What ends at once must not wait for a timer that would never run out within the test.
        const std::chrono::milliseconds timeout = atOnce ? std::chrono::hours(1) : std::chrono::milliseconds(500);
        // The picker is made directly, without a window, so that the test can set the time limit
        // itself.
        const std::unique_ptr<ScreenPicker> picker = prismel::CreatePortalScreenPicker(nullptr, timeout);
        QSignalSpy picked(picker.get(), &ScreenPicker::picked);
        QSignalSpy nothing(picker.get(), &ScreenPicker::nothingPicked);

        picker->start(false);
        QVERIFY(picker->isPicking());
        // Ten seconds lie far above the 500 ms limit and far below the hour, so the rows marked
        // atOnce pass only if the answer itself ends the question.
        QTRY_COMPARE_WITH_TIMEOUT(nothing.count(), 1, 10000);
        QCOMPARE(nothing.at(0).at(0).toString(), kCouldNotPick);
        QCOMPARE(picked.count(), 0);
        QVERIFY(!picker->isPicking());
        // One PickColor and one Close: the failed question is also closed at the portal. Close may
        // arrive after the signal, hence the retrying.
        QTRY_COMPARE(portalCounts(), qMakePair(1u, 1u));

        picker->start(false);
        QTRY_COMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).value<QColor>(), QColor(0x1E, 0x90, 0xFF));
        QCOMPARE(picked.at(0).at(1).toBool(), false);
        QCOMPARE(nothing.count(), 1);
        // A question answered properly needs no Close, so only the first count has risen.
        QCOMPARE(portalCounts(), qMakePair(2u, 1u));
    }

    // A portal that never answers leaves Pick from Screen alive: the next pick drops the open question silently,
    // closes it at the portal and asks again.
    void nextPickAsksAgain() {
        startPortal(DodgerBlue(QStringLiteral(R"(, "answers": ["silent", "answer"])")));
        QVERIFY(openWindow());
        auto* picking = m_window->findChild<ColourPicking*>();
        QSignalSpy finished(picking, &ColourPicking::finished);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        // Waits until the first question has reached the portal, so that the second pick really
        // meets an open one.
        QTRY_COMPARE(portalCounts().first, 1u);
        QVERIFY(picking->isPicking());
        QCOMPARE(finished.count(), 0);

        QVERIFY(useMenu(*control<QLineEdit>("txtHTMLColour"), true));
        // Two signals: one for the dropped question and one for the pick that was answered.
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(QString::fromStdString(m_editor->code()), QStringLiteral("#1E90FF"));
        // The single Close belongs to the dropped question.
        QCOMPARE(portalCounts(), qMakePair(2u, 1u));
        QTest::qWait(400);
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(!picking->isPicking());
    }

private:
    /// Opens the owner's context menu, finds "Pick from Screen" there and waits for it to say whether the desktop
    /// offers picking; chooses it when it does, and closes the menu otherwise.
    bool useMenu(QWidget& owner, bool offered) {
        bool seen = false;
        // The emit below has to run an event loop while the menu is open, and this timer fires
        // inside it. The lambda writes to a local by reference, and the function returns that
        // value as soon as the emit is over, so a menu that did not block would be reported as not
        // seen.
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* action = menu == nullptr ? nullptr : menu->findChild<QAction*>(QStringLiteral("pickFromScreen"));
            if (action == nullptr) {
                if (menu != nullptr) {
                    // Closing the menu lets the emit return; seen stays false and the caller's
                    // check fails.
                    menu->close();
                }
                return;
            }
            QVERIFY(action->text().startsWith(QStringLiteral("Pic&k from Screen\t")));
            QVERIFY(action->text().endsWith(
                QKeySequence(QStringLiteral("Ctrl+Shift+P")).toString(QKeySequence::NativeText)));
            // Whether picking is offered may become known only after the menu is open, so the
            // state is awaited before the tooltips that depend on it are read.
            QTRY_COMPARE(action->isEnabled(), offered);
            QCOMPARE(action->toolTip().contains(QStringLiteral("offers no colour picking")), !offered);
            // The portal's own dialog keeps the keys: no Shift is offered there.
            QVERIFY2(!action->toolTip().contains(QStringLiteral("Shift")), qPrintable(action->toolTip()));
            QCOMPARE(action->statusTip(), action->toolTip());
            seen = true;
            if (offered) {
                menu->activateWindow();
                action->trigger();
                // Triggering an action from code does not close its menu, so it is closed here for
                // the emit to return.
                menu->close();
            } else {
                menu->close();
            }
        });
        emit owner.customContextMenuRequested(owner.rect().center());
        return seen;
    }

    /// How many calls the stand-in has had: PickColor's and the Request objects' Close.
    QPair<uint, uint> portalCounts() {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
                                           QStringLiteral("net.quenwick.PrismelTest"), QStringLiteral("Counts")));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
            // No expected pair has these values, so a failed call is never taken for a count of
            // zero, and a retrying comparison simply asks again.
            return {~0u, ~0u};
        }
        return {reply.arguments().at(0).toUInt(), reply.arguments().at(1).toUInt()};
    }

    void startPortal(const QString& parameters) {
        m_portal = std::make_unique<QProcess>();
        // Python's error messages appear in the test's own output.
        m_portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal->start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                         QStringLiteral("-t"), QStringLiteral(PRISMEL_SCREENSHOT_PORTAL), QStringLiteral("-p"),
                         parameters});
        QVERIFY(m_portal->waitForStarted());
        // A running process is not yet a portal: Python must first load the mock and claim the
        // name, for which it gets up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal), 15000);
    }

    // Runs after every row, with or without a portal. The process is asked to stop and waited for
    // before its object goes, since destroying a QProcess kills one that is still running.
    void endPortal() {
        if (m_portal) {
            m_portal->terminate();
            m_portal->waitForFinished();
            m_portal.reset();
        }
        // The bus may drop the name slightly after the process has ended. Without this wait, a
        // following row without a portal could still find the old one.
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal));
    }

    // Null on the rows that start no portal.
    std::unique_ptr<QProcess> m_portal;
};

QTEST_MAIN(tst_PickFromPortal)
#include "tst_pick_from_portal.moc"
