/*
 * Moves the settings between the store and the live window: one function applies them at the
 * start, the other collects and commits them at the end. Each value travels as text. On the way
 * in, a reader converts it and falls back to the default with a warning when that fails, except
 * for the colour texts, which go to the editor as they stand. The window's position is the corner
 * of its frame in twips in both directions, and the two functions must keep agreeing on that.
 */
#include "lifecycle.h"

#include "settings_keys.h"
#include "settings_store.h"
#include "stored_text.h"
#include "window_placement.h"

#include "core/editor.h"
#include "ui/frm_rgb.h"
#include "ui/twips.h"
#include "ui/window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>

#include <cmath>

namespace prismel {

namespace {

QString Key(const SettingKey& key) {
    return QString::fromLatin1(key.name);
}

class Reader {
public:
    Reader(const SettingsStore& store, QTextStream& warnings) : m_store(store), m_warnings(warnings) {}

    QString text(const SettingKey& key, const QString& defaultText) const {
        return m_store.read(Key(key), defaultText);
    }
    QString text(const SettingKey& key) const { return text(key, QString::fromLatin1(key.defaultText)); }

    /// The converted value, or the default's when the stored text does not convert.
    template <typename Convert> auto value(const SettingKey& key, const QString& defaultText, Convert convert) const {
        const QString stored = text(key, defaultText);
        auto converted = convert(stored);
        if (!converted) {
            warn(key, stored);
            // The default goes through the same conversion and its result is used without a test,
            // so defaultText must be a text that convert accepts.
            converted = convert(defaultText);
        }
        return *converted;
    }

    void warn(const SettingKey& key, const QString& stored) const {
        m_warnings << "prismel: the setting \"" << key.name << "\" in " << m_store.filePath() << " cannot be used ("
                   << stored << "); its default is used instead\n";
        m_warnings.flush();
    }

private:
    const SettingsStore& m_store;
    QTextStream& m_warnings;
};

std::optional<float> Twips(const QString& text) {
    return ReadSingle(text);
}

// Accepts 0, 1 and 2; a number such as 3 or -1 is refused just like a text that is no number, and
// Reader then takes the default.
std::optional<int> CheckValue(const QString& text) {
    const std::optional<int> value = ReadInteger16(text);
    if (!value || *value < 0 || *value > 2) {
        return std::nullopt;
    }
    return value;
}

int TwipsToPixelsRounded(float twips) {
    // Rounds to the nearest pixel, because cutting off the fraction could move a stored position
    // by one pixel when the division comes out slightly low.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

void RestorePosition(const Reader& read, frmRGB& window) {
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect screen = primary != nullptr ? primary->geometry() : QRect(0, 0, 1024, 768);
    const QMargins frame = FrameExtents(window);
    const QSize frameSize = window.size().grownBy(frame);
    const QPointF centred = CentredPositionTwips(screen, frameSize);

    // The centred position is turned into text first, since a default takes the same path as a
    // stored value.
    const float top = read.value(kTop, FormatSingle(static_cast<float>(centred.y())), Twips);
    const float left = read.value(kLeft, FormatSingle(static_cast<float>(centred.x())), Twips);
    const QRect wanted(QPoint(TwipsToPixelsRounded(left), TwipsToPixelsRounded(top)), frameSize);

    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) {
        areas << s->availableGeometry();
    }
    // A stored position may lie on a screen that is gone, so it is checked against the areas of
    // the screens present now.
    const QPoint framePosition = ReachablePosition(wanted, frame.top(), areas);
    if (frame.isNull()) {
        // Nobody could tell the frame: the toolkit places the frame itself at the position once it is known.
        window.move(framePosition);
    } else {
        // setGeometry places the inside of the window, so the frame's left and top are added: a
        // frame at (100, 100) with margins of 4 and 30 puts the inside at (104, 130).
        window.setGeometry(QRect(framePosition + QPoint(frame.left(), frame.top()), window.size()));
    }
}

} // namespace

void StartUp(const SettingsStore& store, frmRGB& window, QTextStream& warnings) {
    const Reader read(store, warnings);
    Editor& editor = window.editor();

    RestorePosition(read, window);
    window.writeOnTopValue(read.value(kOnTop, QString::fromLatin1(kOnTop.defaultText), CheckValue));
    editor.writeLowerCase(read.value(kLowerCase, QString::fromLatin1(kLowerCase.defaultText), CheckValue));

    const auto truth = [](const QString& text) { return ReadTruthValue(text); };
    const auto setSelection = [&editor](Target target, bool selected) {
        if (selected) {
            editor.selectTarget(target);
        } else {
            editor.deselectTarget(target);
        }
    };
    // The order counts when both are stored as true: the background is then selected last.
    setSelection(Target::Foreground, read.value(kForeground, QString::fromLatin1(kForeground.defaultText), truth));
    setSelection(Target::Background, read.value(kBackground, QString::fromLatin1(kBackground.defaultText), truth));

    // The colour texts are taken without conversion, so an odd one gives no warning here.
    editor.writeDecimalText(Channel::Red, read.text(kRed).toStdString());
    editor.writeDecimalText(Channel::Green, read.text(kGreen).toStdString());
    editor.writeDecimalText(Channel::Blue, read.text(kBlue).toStdString());
    editor.setOtherColour(read.text(kOtherColour).toStdString());

    // Switching away and back paints both sample colours.
    if (editor.target() == Target::Foreground) {
        editor.selectTarget(Target::Background);
        editor.selectTarget(Target::Foreground);
    } else {
        editor.selectTarget(Target::Foreground);
        editor.selectTarget(Target::Background);
    }
}

bool ShutDown(SettingsStore& store, frmRGB& window, QString* error) {
    const Editor& editor = window.editor();
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    store.save(Key(kRed), text(editor.decimalText(Channel::Red)));
    store.save(Key(kGreen), text(editor.decimalText(Channel::Green)));
    store.save(Key(kBlue), text(editor.decimalText(Channel::Blue)));
    // Both truth values come from the one current target, so at most one of them is stored as
    // true.
    store.save(Key(kForeground), FormatTruthValue(editor.target() == Target::Foreground));
    store.save(Key(kBackground), FormatTruthValue(editor.target() == Target::Background));
    store.save(Key(kOtherColour), text(editor.strOtherColour()));
    store.save(Key(kOnTop), QString::number(window.onTopValue()));
    store.save(Key(kLowerCase), QString::number(editor.lowerCase()));
    // This corner includes the frame, as RestorePosition expects. Storing the corner of the inside
    // would shift the window by the size of its frame at each run.
    const QPoint position = window.frameGeometry().topLeft();
    store.save(Key(kTop), FormatSingle(static_cast<float>(PixelsToTwips(position.y()))));
    store.save(Key(kLeft), FormatSingle(static_cast<float>(PixelsToTwips(position.x()))));

    QString reason;
    // Only the commit is tested for failure. The caller's error is written in that case alone, and
    // without a null test, so it must point to a string.
    if (!store.commit(&reason)) {
        *error = QStringLiteral("the settings could not be saved to %1: %2").arg(store.filePath(), reason);
        return false;
    }
    return true;
}

} // namespace prismel
