// Picking through the desktop portal. Every call is asynchronous: PickColor answers at once with the path of a
// Request object, and the colour comes later in that object's Response signal, after the person has chosen in
// the portal's own interface. The window's thread never waits for the portal.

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
#include <QWidget>

#include <array>

namespace prismel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
// PickColor came with version 2 of the interface.
constexpr uint kPickColorVersion = 2;
// How long the question whether a portal is there may take, a first start of the portal included.
constexpr int kProbeTimeoutMs = 10000;

class PortalScreenPicker : public ScreenPicker {
    Q_OBJECT

public:
    explicit PortalScreenPicker(QWidget& window) : m_window(&window) {}

    PickerAvailability availability() override {
        if (m_availability == PickerAvailability::Unknown && !m_probing) {
            probe();
        }
        return m_availability;
    }

    bool isPicking() const override { return m_picking; }

    void start(bool) override {
        if (m_picking) {
            return;
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || m_availability == PickerAvailability::Missing) {
            emit nothingPicked();
            return;
        }
        m_picking = true;
        // The portal names the Request object after the caller and the token; listening there before the call
        // leaves no gap for an early answer.
        const QString token = QStringLiteral("prismel%1").arg(++m_requests);
        const QString sender = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        listen(QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token));

        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
        call << parentWindow() << QVariantMap{{QStringLiteral("handle_token"), token}};
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *finished;
            if (!m_picking) {
                return;
            }
            if (reply.isError()) {
                end(std::nullopt);
            } else if (reply.value().path() != m_requestPath) {
                // An older portal chooses the path itself.
                listen(reply.value().path());
            }
        });
    }

private slots:
    void responded(uint response, const QVariantMap& results) {
        if (!m_picking) {
            return;
        }
        std::optional<QColor> colour;
        if (response == 0) {
            colour = colourOf(results.value(QStringLiteral("color")));
        }
        end(colour);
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
        // QtDBus connects a bus signal only to a slot named by its signature.
        QDBusConnection::sessionBus().connect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                                              SLOT(responded(uint, QVariantMap)));
    }

    void stopListening() {
        if (!m_requestPath.isEmpty()) {
            QDBusConnection::sessionBus().disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"),
                                                     this, SLOT(responded(uint, QVariantMap)));
            m_requestPath.clear();
        }
    }

    void end(std::optional<QColor> colour) {
        stopListening();
        m_picking = false;
        if (colour) {
            emit picked(*colour);
        } else {
            emit nothingPicked();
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
        if (m_window == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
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
};

} // namespace

std::unique_ptr<ScreenPicker> CreatePortalScreenPicker(QWidget& window) {
    return std::make_unique<PortalScreenPicker>(window);
}

} // namespace prismel

#include "screen_picker_portal.moc"
