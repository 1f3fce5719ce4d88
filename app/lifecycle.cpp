#include "lifecycle.h"

#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/window_placement.h"

#include "core/editor.h"
#include "ui/desktop/window_frame.h"
#include "ui/window/frm_rgb.h"
#include "ui/window/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>

#include <cmath>

namespace prismel {

namespace {

int TwipsToPixelsRounded(float twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

/// The frame's size and the centred position, the default when no position is stored.
struct Placement {
    QRect screen;
    QMargins frame;
    QSize frameSize;
    QPointF centred; // twips
};

Placement PlacementOf(frmRGB& window) {
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect screen = primary != nullptr ? primary->geometry() : QRect(0, 0, 1024, 768);
    const QMargins frame = FrameExtents(window);
    const QSize frameSize = window.size().grownBy(frame);
    return {screen, frame, frameSize, CentredPositionTwips(screen, frameSize)};
}

void RestorePosition(const Placement& placement, float top, float left, frmRGB& window) {
    const QRect wanted(QPoint(TwipsToPixelsRounded(left), TwipsToPixelsRounded(top)), placement.frameSize);
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) {
        areas << s->availableGeometry();
    }
    const QMargins& frame = placement.frame;
    const QPoint framePosition = ReachablePosition(wanted, frame.top(), areas);
    if (frame.isNull()) {
        // Nobody could tell the frame: the toolkit places the frame itself at the position once it is known.
        window.move(framePosition);
    } else {
        window.setGeometry(QRect(framePosition + QPoint(frame.left(), frame.top()), window.size()));
    }
}

/// When the frame was not known as the window was placed, the default position centred the window without it; once
/// the window manager has framed the window, the frame is centred instead, on the axes that had no stored position.
class CentreOnceFramed : public QObject {
public:
    CentreOnceFramed(frmRGB& window, const QRect& screen, bool horizontally, bool vertically)
        : QObject(&window), m_window(window), m_screen(screen), m_horizontally(horizontally), m_vertically(vertically) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Move && m_window.isVisible()) {
            // The first move of the shown window is its framing; a window manager that has not told the frame by
            // then does not tell it.
            m_window.removeEventFilter(this);
            deleteLater();
            if (const QMargins frame = FrameExtents(m_window); !frame.isNull()) {
                const QPointF centred = CentredPositionTwips(m_screen, m_window.size().grownBy(frame));
                QPoint position = m_window.frameGeometry().topLeft();
                if (m_horizontally) {
                    position.setX(TwipsToPixelsRounded(static_cast<float>(centred.x())));
                }
                if (m_vertically) {
                    position.setY(TwipsToPixelsRounded(static_cast<float>(centred.y())));
                }
                if (position != m_window.frameGeometry().topLeft()) {
                    m_window.move(position);
                }
            }
        }
        return false;
    }

private:
    frmRGB& m_window;
    QRect m_screen;
    bool m_horizontally;
    bool m_vertically;
};

} // namespace

void StartUp(const SettingsStore& store, frmRGB& window, QTextStream& warnings) {
    const Placement placement = PlacementOf(window);
    StoredSettings defaults;
    defaults.top = static_cast<float>(placement.centred.y());
    defaults.left = static_cast<float>(placement.centred.x());
    const StoredSettings stored = ReadSettings(store, defaults, warnings);
    Editor& editor = window.editor();

    RestorePosition(placement, stored.top, stored.left, window);
    const bool topStored = store.contains(QString::fromLatin1(KeyOf(&StoredSettings::top).name));
    const bool leftStored = store.contains(QString::fromLatin1(KeyOf(&StoredSettings::left).name));
    if (placement.frame.isNull() && !(topStored && leftStored)) {
        new CentreOnceFramed(window, placement.screen, !leftStored, !topStored);
    }
    window.writeOnTopValue(stored.onTop);
    editor.restoreStoredState({stored.lowerCase,
                               stored.foreground,
                               stored.background,
                               {stored.red.toStdString(), stored.green.toStdString(), stored.blue.toStdString()},
                               stored.otherColour.toStdString()});
}

StoredSettings SettingsOf(frmRGB& window) {
    const Editor& editor = window.editor();
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    StoredSettings values;
    values.red = text(editor.decimalText(Channel::Red));
    values.green = text(editor.decimalText(Channel::Green));
    values.blue = text(editor.decimalText(Channel::Blue));
    values.foreground = editor.target() == Target::Foreground;
    values.background = editor.target() == Target::Background;
    values.otherColour = text(editor.strOtherColour());
    values.onTop = window.onTopValue();
    values.lowerCase = editor.lowerCase();
    const QPoint position = window.frameGeometry().topLeft();
    values.top = static_cast<float>(PixelsToTwips(position.y()));
    values.left = static_cast<float>(PixelsToTwips(position.x()));
    return values;
}

bool ShutDown(SettingsStore& store, frmRGB& window, QString* error) {
    StoredSettings values = SettingsOf(window);
    if (!PlatformKnowsWindowPositions()) {
        // The position is kept as it was read at start, default and all, rather than overwritten with one that
        // the platform does not know.
        StoredSettings defaults;
        const QPointF centred = PlacementOf(window).centred;
        defaults.top = static_cast<float>(centred.y());
        defaults.left = static_cast<float>(centred.x());
        QString ignored;
        QTextStream warnings(&ignored);
        const StoredSettings atStart = ReadSettings(store, defaults, warnings);
        values.top = atStart.top;
        values.left = atStart.left;
    }
    WriteSettings(store, values);
    QString reason;
    if (!store.commit(&reason)) {
        *error = store.filePath().isEmpty()
                     ? QStringLiteral("the settings could not be saved: %1").arg(reason)
                     : QStringLiteral("the settings could not be saved to %1: %2").arg(store.filePath(), reason);
        return false;
    }
    return true;
}

} // namespace prismel
