// The application object under a desktop font twice the designed size: the window's scale doubles, and the
// application font, which menus, tool tips and the loupe take, stays at the scaled size whenever the desktop sets
// its own again.

#include "ui/window/desktop_font_scale.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace prismel;

class tst_ScaledApplication : public QObject {
    Q_OBJECT

private slots:
    void windowScale();
    void themesOwnFontAtStart();
    void fontSetAgain_data();
    void fontSetAgain();
};

void tst_ScaledApplication::windowScale() {
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void tst_ScaledApplication::themesOwnFontAtStart() {
    // The theme sets its font again once the event loop runs.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::font().pointSizeF(), 9.0);
}

void tst_ScaledApplication::fontSetAgain_data() {
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("kept");
    QTest::newRow("the desktop's 18 pt again") << 18.0 << 9.0;
    QTest::newRow("a larger desktop font later, scaled once") << 27.0 << 13.5;
    QTest::newRow("a rounding above the scaled size") << 9.05 << 9.05;
    QTest::newRow("the scaled size itself") << 9.0 << 9.0;
    QTest::newRow("smaller") << 7.0 << 7.0;
}

void tst_ScaledApplication::fontSetAgain() {
    QFETCH(double, set);
    QFETCH(double, kept);
    QFont font = QApplication::font();
    font.setPointSizeF(set);
    QApplication::setFont(font);
    QCOMPARE(QApplication::font().pointSizeF(), kept);
}

int main(int argc, char* argv[]) {
    // A desktop font of 18 pt, as qt6ct gives it.
    QTemporaryDir config;
    QDir(config.path()).mkpath(QStringLiteral("qt6ct"));
    QFile file(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write("[Fonts]\ngeneral=\"DejaVu Sans,18,-1,5,50,0,0,0,0,0\"\n"
                                                       "fixed=\"DejaVu Sans Mono,18,-1,5,50,0,0,0,0,0\"\n") < 0) {
        qFatal("could not write %s", qPrintable(file.fileName()));
    }
    file.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    qunsetenv("QT_SCALE_FACTOR");
    const std::unique_ptr<QApplication> application = MakeScaledApplication(argc, argv);
    tst_ScaledApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaled_application.moc"
