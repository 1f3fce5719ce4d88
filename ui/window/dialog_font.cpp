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
// Where the layout ends for the desktop's usual font, as a share of its size: DejaVu Sans 9 pt fits at 7 pt.
constexpr double kUsualFit = 7.0 / 9.0;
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
    if (base <= 0) {
        return platformFont;
    }
    QFont font = platformFont;
    const auto at = [&font](double size) {
        font.setPointSizeF(size);
        return font;
    };
    const auto onStep = [base](double size) {
        return std::clamp(std::floor(size / kStep) * kStep, kSmallestPointSize, base);
    };
    // The overflow grows about as the size does: the largest size that should fit, judged from one measurement.
    const auto estimated = [&onStep](double size, double worst) { return onStep(size / worst); };

    // Every size measured costs a font of its own; the first guess is where the desktop's usual font ends (DejaVu Sans
    // 9 pt fits at 7 pt), so that usually the one size measured is the one kept.
    double size = onStep(base * kUsualFit);
    double worst = overflow(at(size));
    while (worst > 1.0 && size > kSmallestPointSize) {
        size = std::min(size - kStep, estimated(size, worst));
        worst = overflow(at(size));
    }
    if (worst > 1.0) {
        return at(kSmallestPointSize);
    }
    // size fits. Larger sizes are tried only while the estimate says that one might fit too.
    while (size < base && worst * (size + kStep) / size <= 1.0) {
        const double larger = std::max(size + kStep, estimated(size, worst));
        const double largerWorst = overflow(at(larger));
        if (largerWorst <= 1.0) {
            size = larger;
            worst = largerWorst;
            continue;
        }
        // Too far: the sizes between are tried from the top down.
        for (double between = larger - kStep; between > size; between -= kStep) {
            if (overflow(at(between)) <= 1.0) {
                return at(between);
            }
        }
        break;
    }
    return size >= base ? platformFont : at(size);
}

} // namespace prismel
