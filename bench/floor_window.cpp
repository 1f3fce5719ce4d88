// The floor: the program's window built from the same layout with the toolkit's plain widgets, the same fonts and
// the same icon, and nothing else: no editor, no bindings, no settings. What it costs to start is what Qt costs for
// this window, the figure the program itself is measured against.

#include "ui/window/frm_rgb_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using prismel::ControlLayout;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* Create(const ControlLayout& control, QWidget* window) {
    const QString caption = Text(control.caption);
    if (control.name.starts_with("lbl")) {
        return new QLabel(caption, window);
    }
    if (control.name.starts_with("Slider")) {
        auto* slider = new QSlider(Qt::Horizontal, window);
        slider->setRange(0, 255);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        return slider;
    }
    if (control.name.starts_with("txt")) {
        return new QLineEdit(window);
    }
    if (control.name.starts_with("opt")) {
        return new QRadioButton(caption, window);
    }
    if (control.name.starts_with("chk")) {
        return new QCheckBox(caption, window);
    }
    return new QPushButton(caption, window);
}

QIcon Icon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/prismel-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Prismel floor"));
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(prismel::kClientWidth, prismel::kClientHeight);
    window.setWindowIcon(Icon());

    // The program fits its dialog font to the layout; on the machines it is measured on that gives 7 points.
    QFont dialogFont = QApplication::font();
    dialogFont.setPointSizeF(
        qEnvironmentVariableIsSet("FLOOR_POINT_SIZE") ? qEnvironmentVariable("FLOOR_POINT_SIZE").toDouble() : 7.0);
    for (const ControlLayout& control : prismel::kFrmRGBLayout) {
        QWidget* widget = Create(control, &window);
        widget->setGeometry(control.box);
        widget->setFont(dialogFont);
        if (control.name == "lblMain") {
            auto* sample = static_cast<QLabel*>(widget);
            QFont sampleFont(Text(prismel::kSampleFontFamily));
            sampleFont.setPointSizeF(prismel::kSamplePointSize);
            sampleFont.setBold(true);
            sample->setFont(sampleFont);
            sample->setAlignment(Qt::AlignCenter);
            sample->setWordWrap(true);
            sample->setAutoFillBackground(true);
        }
    }
    window.show();
    return QApplication::exec();
}
