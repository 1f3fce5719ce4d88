// Picking in a Wayland session, through a stand-in for the desktop portal on a private session bus (the test runs
// under dbus-run-session): python3-dbusmock with tests/ui/screenshot_portal.py answers PickColor with a known colour,
// as cancelled, with an error, or is not there at all. The bus starts no services, so no portal installed on the
// machine can answer instead.

#include "tests/ui/window_fixture.h"
#include "ui/picking/colour_picking.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using prismel::ColourPicking;

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

enum class Start { Shortcut, CodeMenu, SampleMenu };

} // namespace

Q_DECLARE_METATYPE(Start)

class tst_PickFromPortal : public QObject, private prismel::testing::WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("XDG_SESSION_TYPE", "wayland");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    void cleanup() {
        closeWindow();
        endPortal();
    }

    void picks_data() {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<bool>("lowerCase");
        QTest::addColumn<Start>("start");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("code");

        const QString dodgerBlue = QStringLiteral(R"({"response": 0, "colour": [%1, %2, 1.0]})")
                                       .arg(30.0 / 255.0, 0, 'g', 17)
                                       .arg(144.0 / 255.0, 0, 'g', 17);
        QTest::newRow("colour, by the shortcut") << dodgerBlue << false << Start::Shortcut << true << "#1E90FF";
        QTest::newRow("colour in lower case, by the code field's menu")
            << dodgerBlue << true << Start::CodeMenu << true << "#1e90ff";
        QTest::newRow("colour rounded to the nearest, by the sample's menu")
            << R"({"response": 0, "colour": [0.5, 0.0019, 0.998]})" << false << Start::SampleMenu << true << "#8000FE";
        QTest::newRow("colour out of range, held")
            << R"({"response": 0, "colour": [-0.5, 1.5, 0.0]})" << false << Start::Shortcut << true << "#00FF00";
        QTest::newRow("colour with NaN, refused")
            << R"({"response": 0, "colour": [NaN, 0.0, 0.0]})" << false << Start::Shortcut << true << "#FFFFFF";
        QTest::newRow("cancelled") << R"({"response": 1})" << false << Start::CodeMenu << true << "#FFFFFF";
        QTest::newRow("ended otherwise") << R"({"response": 2})" << false << Start::Shortcut << true << "#FFFFFF";
        QTest::newRow("error") << R"({"error": "org.freedesktop.DBus.Error.AccessDenied"})" << false << Start::Shortcut
                               << true << "#FFFFFF";
        QTest::newRow("portal without PickColor")
            << R"({"version": 1})" << false << Start::CodeMenu << false << "#FFFFFF";
        QTest::newRow("no portal, by the menu") << QString() << false << Start::SampleMenu << false << "#FFFFFF";
        QTest::newRow("no portal, by the shortcut") << QString() << false << Start::Shortcut << false << "#FFFFFF";
    }

    void picks() {
        QFETCH(QString, portal);
        QFETCH(bool, lowerCase);
        QFETCH(Start, start);
        QFETCH(bool, offered);
        QFETCH(QString, code);

        if (!portal.isEmpty()) {
            startPortal(portal);
        }
        QVERIFY(openWindow());
        if (lowerCase) {
            m_editor->writeLowerCase(1);
        }
        const std::string before = m_editor->code();
        auto* picking = m_window->findChild<ColourPicking*>();
        QVERIFY(picking != nullptr);
        QSignalSpy finished(picking, &ColourPicking::finished);

        if (start == Start::Shortcut) {
            QTest::keyClick(m_window->windowHandle(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QWidget* owner = start == Start::CodeMenu ? static_cast<QWidget*>(control<QLineEdit>("txtHTMLColour"))
                                                      : control<QLabel>("lblMain");
            QVERIFY(useMenu(*owner, offered));
            if (!offered) {
                QCOMPARE(m_editor->code(), before);
                return;
            }
        }
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(QString::fromStdString(m_editor->code()), code);
        QVERIFY(!picking->isPicking());
    }

private:
    /// Opens the owner's context menu, finds "Pick from Screen" there and waits for it to say whether the desktop
    /// offers picking; chooses it when it does, and closes the menu otherwise.
    bool useMenu(QWidget& owner, bool offered) {
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* action = menu == nullptr ? nullptr : menu->findChild<QAction*>(QStringLiteral("pickFromScreen"));
            if (action == nullptr) {
                if (menu != nullptr) {
                    menu->close();
                }
                return;
            }
            QVERIFY(action->text().startsWith(QStringLiteral("Pic&k from Screen\t")));
            QVERIFY(action->text().endsWith(
                QKeySequence(QStringLiteral("Ctrl+Shift+P")).toString(QKeySequence::NativeText)));
            QTRY_COMPARE(action->isEnabled(), offered);
            QCOMPARE(action->toolTip().contains(QStringLiteral("offers no colour picking")), !offered);
            seen = true;
            if (offered) {
                menu->activateWindow();
                action->trigger();
                menu->close();
            } else {
                menu->close();
            }
        });
        emit owner.customContextMenuRequested(owner.rect().center());
        return seen;
    }

    void startPortal(const QString& parameters) {
        m_portal = std::make_unique<QProcess>();
        m_portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal->start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
                         QStringLiteral("-t"), QStringLiteral(PRISMEL_SCREENSHOT_PORTAL), QStringLiteral("-p"),
                         parameters});
        QVERIFY(m_portal->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal), 15000);
    }

    void endPortal() {
        if (m_portal) {
            m_portal->terminate();
            m_portal->waitForFinished();
            m_portal.reset();
        }
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kPortal));
    }

    std::unique_ptr<QProcess> m_portal;
};

QTEST_MAIN(tst_PickFromPortal)
#include "tst_pick_from_portal.moc"
