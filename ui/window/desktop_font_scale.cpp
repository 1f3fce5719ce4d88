#include "desktop_font_scale.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFont>
#include <QtGlobal>

#include <vector>

namespace prismel {

namespace {

// Smaller differences are rounding in the desktop's font settings, not a wish for larger text.
constexpr double kLeastScale = 1.05;

/// The application object of a scaled window. The desktop's theme may set the application font again once the
/// program runs (qt6ct does as the event loop starts, and again whenever its settings change); the menus, tool tips
/// and the loupe, which take that font, would then get the desktop's size on top of the scale. A font larger than
/// the one the scale was made for is taken as the desktop's and brought back to the window's scale.
class ScaledApplication : public QApplication {
public:
    ScaledApplication(int& argc, char** argv, double scale)
        : QApplication(argc, argv), m_scale(scale), m_scaledSize(QApplication::font().pointSizeF() / scale) {
        QFont font = QApplication::font();
        font.setPointSizeF(m_scaledSize);
        QApplication::setFont(font);
    }

protected:
    bool event(QEvent* event) override {
        // The change this object makes itself comes back here at once, and is not scaled a second time.
        if (event->type() == QEvent::ApplicationFontChange && !m_scaling) {
            QFont font = QApplication::font();
            // A little above, so that a size that only went through the font's rounding is not taken again.
            if (font.pointSizeF() > m_scaledSize * 1.01) {
                font.setPointSizeF(font.pointSizeF() / m_scale);
                m_scaling = true;
                QApplication::setFont(font);
                m_scaling = false;
            }
        }
        return QApplication::event(event);
    }

private:
    const double m_scale;
    const double m_scaledSize;
    bool m_scaling = false;
};

} // namespace

double DesktopFontScale(double desktopPointSize) {
    const double ratio = desktopPointSize / kDesignedFontPointSize;
    return ratio >= kLeastScale ? ratio : 1.0;
}

std::unique_ptr<QApplication> MakeScaledApplication(int& argc, char** argv) {
    // The toolkit takes its own options out of argv; the second object is to see them too. Both outlive main()'s
    // use of the object, as the toolkit requires of argc and argv.
    static std::vector<char*> arguments;
    static int argumentCount = 0;
    arguments.assign(argv, argv + argc + 1);
    argumentCount = argc;

    auto application = std::make_unique<QApplication>(argc, argv);
    const double desktopSize = QApplication::font().pointSizeF();
    const double scale = desktopSize > 0 ? DesktopFontScale(desktopSize) : 1.0;
    if (scale == 1.0) {
        return application;
    }
    application.reset();
    // On top of any scale the person has set themselves.
    const double personal =
        qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") ? 1.0 : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    qputenv("QT_SCALE_FACTOR", QByteArray::number((personal > 0 ? personal : 1.0) * scale, 'g', 6));
    return std::make_unique<ScaledApplication>(argumentCount, arguments.data(), scale);
}

} // namespace prismel
