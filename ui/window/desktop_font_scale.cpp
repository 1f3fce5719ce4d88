#include "desktop_font_scale.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QtGlobal>

#include <vector>

namespace prismel {

namespace {

// Smaller differences are rounding in the desktop's font settings, not a wish for larger text.
constexpr double kLeastScale = 1.05;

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
    application = std::make_unique<QApplication>(argumentCount, arguments.data());
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() / scale);
    QApplication::setFont(font);
    return application;
}

} // namespace prismel
