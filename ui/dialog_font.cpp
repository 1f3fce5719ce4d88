#include "dialog_font.h"

#include "frm_rgb_layout.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <array>
#include <cmath>

namespace prismel {

namespace {

constexpr double kSmallestPointSize = 6.0;
constexpr double kStep = 0.5;
constexpr int kLineEditMargin = 2; // a line edit's own space either side of its text

/// The widest text each kind of text box must show whole.
std::string_view WidestTextOf(std::string_view name) {
    if (name == "txtHTMLColour") {
        return "#FFFFFF";
    }
    return name.ends_with("Hex") ? "FF" : "255";
}

} // namespace

double LayoutOverflow(const QStyle& style, const QFont& font) {
    const QFontMetrics metrics(font);
    // Summed advances of the characters: no shaping is needed to know whether a caption fits, and kerning only
    // ever takes a little off. Each character is measured once.
    std::array<int, 128> advances;
    advances.fill(-1);
    const auto textWidth = [&](std::string_view text) {
        int width = 0;
        for (const char c : text) {
            if (c == '&') {
                continue;
            }
            int& advance = advances[static_cast<unsigned char>(c) & 0x7F];
            if (advance < 0) {
                advance = metrics.horizontalAdvance(QLatin1Char(c));
            }
            width += advance;
        }
        return width;
    };
    double worst = 0.0;
    // How much of the room left beside what does not grow with the font the text takes, across and down.
    const auto needs = [&](int width, int room, int height) {
        worst = std::max({worst, room > 0 ? double(width) / room : 2.0, double(metrics.height()) / height});
    };
    for (const ControlLayout& control : kFrmRGBLayout) {
        const QRect& box = control.box;
        const std::string_view name = control.name;
        if (name.starts_with("lbl") && name != "lblMain") {
            needs(textWidth(control.caption), box.width(), box.height());
        } else if (name.starts_with("opt") || name.starts_with("chk")) {
            // The indicator and its spacing, as the style sizes them; a check box's indicator is drawn no taller
            // than its box allows.
            const bool radio = name.starts_with("opt");
            QStyleOptionButton option;
            option.rect = QRect(QPoint(), box.size());
            option.fontMetrics = metrics;
            const QSize text(textWidth(control.caption), metrics.height());
            int beside =
                style.sizeFromContents(radio ? QStyle::CT_RadioButton : QStyle::CT_CheckBox, &option, text, nullptr)
                    .width() -
                text.width();
            if (!radio) {
                beside -= std::max(0, style.pixelMetric(QStyle::PM_IndicatorWidth) - (box.height() - 1));
            }
            needs(text.width(), box.width() - beside, box.height());
        } else if (name.starts_with("cmd")) {
            needs(textWidth(control.caption), box.width() - 2 * style.pixelMetric(QStyle::PM_ButtonMargin),
                  box.height());
        } else if (name.starts_with("txt")) {
            QStyleOptionFrame option;
            option.rect = QRect(QPoint(), box.size());
            option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option);
            const QRect contents = style.subElementRect(QStyle::SE_LineEditContents, &option);
            needs(textWidth(WidestTextOf(name)), contents.width() - 2 * kLineEditMargin, contents.height());
        }
    }
    return worst;
}

QFont FitDialogFont(const QFont& platformFont, const std::function<double(const QFont&)>& overflow) {
    const double base = platformFont.pointSizeF();
    const double worst = overflow(platformFont);
    if (worst <= 1.0 || base <= 0) {
        return platformFont;
    }
    QFont font = platformFont;
    double size = std::max(kSmallestPointSize, std::floor(base / worst / kStep) * kStep);
    for (; size > kSmallestPointSize; size -= kStep) {
        font.setPointSizeF(size);
        if (overflow(font) <= 1.0) {
            return font;
        }
    }
    font.setPointSizeF(kSmallestPointSize);
    return font;
}

} // namespace prismel
