// Picking through the desktop portal. Every call is asynchronous: PickColor answers at once with the path of a
// Request object, and the colour comes later in that object's Response signal, after the person has chosen in
// the portal's own interface. The window's thread never waits for the portal.
//
// A question never stays open for good: it ends with the portal's answer, with an answer that is not the portal's
// own or not of its form (taken as a failure, its colour never), after kPortalAnswerTimeout, or when the person
// picks again, which drops it and asks anew. A dropped question is closed at the portal, so its dialog goes.

#include "screen_picker_portal.h"

#include "core/channel_value.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

namespace prismel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");
// PickColor came with version 2 of the interface.
constexpr uint kPickColorVersion = 2;
// How long the question whether a portal is there may take, a first start of the portal included.
constexpr int kProbeTimeoutMs = 10000;
// The portal's answers: a colour, cancelled by the person; any other ended some other way (the desktop failed).
constexpr uint kPicked = 0;
constexpr uint kCancelled = 1;

QString CouldNotPick() {
    return QStringLiteral("The desktop could not pick a colour");
}

class PortalScreenPicker : public ScreenPicker {
    Q_OBJECT

public:
    PortalScreenPicker(QWidget* window, std::chrono::milliseconds answerTimeout) : m_window(window) {
        m_answerTimer.setSingleShot(true);
        m_answerTimer.setInterval(answerTimeout);
        connect(&m_answerTimer, &QTimer::timeout, this, [this] { drop(CouldNotPick()); });
    }

    PickerAvailability availability() override {
        if (m_availability == PickerAvailability::Unknown && !m_probing) {
            probe();
        }
        return m_availability;
    }

    bool isPicking() const override { return m_picking; }

    void start(bool) override {
        if (m_picking) {
            drop(QString());
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || m_availability == PickerAvailability::Missing) {
            emit nothingPicked(QStringLiteral("This desktop offers no colour picking"));
            return;
        }
        m_picking = true;
        const int request = ++m_requests;
        // The portal names the Request object after the caller and the token; listening there before the call
        // leaves no gap for an early answer.
        const QString token = QStringLiteral("prismel%1").arg(request);
        const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        listen(QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token));
        m_answerTimer.start();

        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
        call << parentWindow() << QVariantMap{{QStringLiteral("handle_token"), token}};
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *finished;
            if (!m_picking || request != m_requests) {
                return;
            }
            if (reply.isError()) {
                end(std::nullopt, CouldNotPick());
                return;
            }
            // Only the connection that took the call may answer it.
            m_portal = reply.reply().service();
            if (reply.value().path() != m_requestPath) {
                // An older portal chooses the path itself.
                listen(reply.value().path());
            }
            if (m_early) {
                const QDBusMessage early = *std::exchange(m_early, std::nullopt);
                responded(early);
            }
        });
    }

private slots:
    /// Every Response at the request's path, whoever sent it and whatever it carries.
    void responded(const QDBusMessage& message) {
        if (!m_picking || message.path() != m_requestPath) {
            return;
        }
        if (m_portal.isEmpty()) {
            // Before the call's own answer: who the portal is is not known yet.
            if (!m_early) {
                m_early = message;
            }
            return;
        }
        const QList<QVariant> arguments = message.arguments();
        if (message.service() != m_portal || message.signature() != QLatin1String("ua{sv}") || arguments.size() != 2) {
            drop(CouldNotPick());
            return;
        }
        const uint response = arguments[0].toUInt();
        if (response == kCancelled) {
            end(std::nullopt, QString());
            return;
        }
        std::optional<QColor> colour;
        if (response == kPicked) {
            colour = colourOf(qdbus_cast<QVariantMap>(arguments[1]).value(QStringLiteral("color")));
        }
        end(colour, CouldNotPick());
    }

private:
    void probe() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            settle(PickerAvailability::Missing);
            return;
        }
        m_probing = true;
        QDBusMessage get = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << kScreenshot << QStringLiteral("version");
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get, kProbeTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            m_probing = false;
            const QDBusPendingReply<QDBusVariant> reply = *finished;
            const bool offered = !reply.isError() && reply.value().variant().toUInt() >= kPickColorVersion;
            settle(offered ? PickerAvailability::Available : PickerAvailability::Missing);
        });
    }

    void settle(PickerAvailability availability) {
        if (m_availability != availability) {
            m_availability = availability;
            emit availabilityChanged(availability);
        }
    }

    void listen(const QString& path) {
        stopListening();
        m_requestPath = path;
        // From any sender, so that an answer that is not the portal's is seen and ends the question. QtDBus
        // connects a bus signal only to a slot named by its signature; one taking the message takes every form.
        QDBusConnection::sessionBus().connect(QString(), m_requestPath, kRequest, kResponse, this,
                                              SLOT(responded(QDBusMessage)));
    }

    void stopListening() {
        if (!m_requestPath.isEmpty()) {
            QDBusConnection::sessionBus().disconnect(QString(), m_requestPath, kRequest, kResponse, this,
                                                     SLOT(responded(QDBusMessage)));
            m_requestPath.clear();
        }
    }

    /// Gives up the open question: the portal is asked to close its dialog, and whatever it answers later is
    /// no longer heard.
    void drop(const QString& reason) {
        if (!m_picking) {
            return;
        }
        if (!m_requestPath.isEmpty()) {
            QDBusConnection::sessionBus().send(
                QDBusMessage::createMethodCall(kService, m_requestPath, kRequest, QStringLiteral("Close")));
        }
        end(std::nullopt, reason);
    }

    void end(std::optional<QColor> colour, const QString& reason) {
        stopListening();
        m_answerTimer.stop();
        m_picking = false;
        m_portal.clear();
        m_early.reset();
        if (colour) {
            emit picked(*colour, false);
        } else {
            emit nothingPicked(reason);
        }
    }

    /// The portal's colour, three fractions (ddd); nothing for anything else or a NaN.
    static std::optional<QColor> colourOf(const QVariant& value) {
        if (!value.canConvert<QDBusArgument>()) {
            return std::nullopt;
        }
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("(ddd)")) {
            return std::nullopt;
        }
        std::array<double, 3> fractions{};
        argument.beginStructure();
        argument >> fractions[0] >> fractions[1] >> fractions[2];
        argument.endStructure();
        std::array<int, 3> channels{};
        for (std::size_t i = 0; i < fractions.size(); ++i) {
            const std::optional<int> channel = ChannelOfFraction(fractions[i]);
            if (!channel) {
                return std::nullopt;
            }
            channels[i] = *channel;
        }
        return QColor(channels[0], channels[1], channels[2]);
    }

    /// The window the portal's dialog belongs to, in the portal's form for X11 windows.
    QString parentWindow() const {
        if (m_window.isNull() || QGuiApplication::platformName() != QLatin1String("xcb")) {
            return QString();
        }
        return QStringLiteral("x11:%1").arg(static_cast<qulonglong>(m_window->winId()), 0, 16);
    }

    QPointer<QWidget> m_window;
    PickerAvailability m_availability = PickerAvailability::Unknown;
    bool m_probing = false;
    bool m_picking = false;
    int m_requests = 0;
    QString m_requestPath;
    // The unique name of the connection that took the open call, once its answer has come.
    QString m_portal;
    // A Response that came before the call's answer, judged once that has come.
    std::optional<QDBusMessage> m_early;
    QTimer m_answerTimer;
};

} // namespace

std::unique_ptr<ScreenPicker> CreatePortalScreenPicker(QWidget* window, std::chrono::milliseconds answerTimeout) {
    return std::make_unique<PortalScreenPicker>(window, answerTimeout);
}

} // namespace prismel

#include "screen_picker_portal.moc"
