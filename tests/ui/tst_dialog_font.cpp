// Which size of the dialog font the window takes, and how many sizes it measures to find it: each size measured
// loads a font of its own at start-up.

#include "ui/window/dialog_font.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <map>

using namespace prismel;

namespace {

/// How far a font's captions overflow the layout at each half-point size, as LayoutOverflow measures them.
using Curve = std::map<double, double>;

// DejaVu Sans, measured: the text grows in whole pixels, so two sizes can overflow alike.
const Curve kDejaVuSans = {{6.0, 0.8095}, {6.5, 0.9474}, {7.0, 0.9474}, {7.5, 1.0159},
                           {8.0, 1.1111}, {8.5, 1.1111}, {9.0, 1.2632}};

Curve Linear(double fitsUpTo) {
    Curve curve;
    for (double size = 6.0; size <= 12.0; size += 0.5) {
        curve[size] = size / fitsUpTo;
    }
    return curve;
}

const std::map<QString, Curve>& Curves() {
    static const std::map<QString, Curve> curves = {
        {QStringLiteral("DejaVu Sans"), kDejaVuSans},    {QStringLiteral("fits to 8.2 pt"), Linear(8.2)},
        {QStringLiteral("fits to 9.5 pt"), Linear(9.5)}, {QStringLiteral("fits to 5 pt"), Linear(5.0)},
        {QStringLiteral("fits to 6.8 pt"), Linear(6.8)},
    };
    return curves;
}

} // namespace

class tst_DialogFont : public QObject {
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
    void platformFontAtStartUp();
};

void tst_DialogFont::fitted_data() {
    QTest::addColumn<QString>("curve");
    QTest::addColumn<double>("platformSize");
    QTest::addColumn<double>("fittedSize");
    QTest::addColumn<int>("sizesMeasured");
    QTest::newRow("the usual font: only the size kept is measured") << "DejaVu Sans" << 9.0 << 7.0 << 1;
    QTest::newRow("a narrower font grows from the first guess") << "fits to 8.2 pt" << 9.0 << 8.0 << 2;
    QTest::newRow("a font that fits at its own size keeps it") << "fits to 9.5 pt" << 9.0 << 9.0 << 2;
    QTest::newRow("a wider font shrinks, down to 6 pt at the least") << "fits to 5 pt" << 9.0 << 6.0 << 2;
    QTest::newRow("a little wider than the usual") << "fits to 6.8 pt" << 9.0 << 6.5 << 2;
    QTest::newRow("a platform font smaller than the guess") << "fits to 9.5 pt" << 6.5 << 6.5 << 2;
}

void tst_DialogFont::fitted() {
    QFETCH(QString, curve);
    QFETCH(double, platformSize);
    QFETCH(double, fittedSize);
    QFETCH(int, sizesMeasured);
    const Curve& overflows = Curves().at(curve);
    QFont platform(QStringLiteral("Sans Serif"));
    platform.setPointSizeF(platformSize);
    QList<double> measured;
    const QFont fitted = FitDialogFont(platform, [&](const QFont& font) {
        measured << font.pointSizeF();
        return overflows.at(font.pointSizeF());
    });
    QCOMPARE(fitted.pointSizeF(), fittedSize);
    QCOMPARE(fitted.family(), platform.family());
    QVERIFY2(measured.size() == sizesMeasured,
             qPrintable(QStringLiteral("measured %1").arg(QString::number(measured.size()))));
}

// The real layout in the platform's own font: what the fit keeps fits, and the next half point up would not.
void tst_DialogFont::platformFontAtStartUp() {
    int argc = 1;
    char name[] = "tst_dialog_font";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const QStyle& style = *QApplication::style();
    const QFont platform = QApplication::font();
    const QFont fitted = FitDialogFont(platform, [&style](const QFont& font) { return LayoutOverflow(style, font); });
    QVERIFY(LayoutOverflow(style, fitted) <= 1.0);
    if (fitted.pointSizeF() < platform.pointSizeF()) {
        QFont larger = fitted;
        larger.setPointSizeF(fitted.pointSizeF() + 0.5);
        QVERIFY2(LayoutOverflow(style, larger) > 1.0, qPrintable(QString::number(fitted.pointSizeF())));
    }
}

QTEST_APPLESS_MAIN(tst_DialogFont)
#include "tst_dialog_font.moc"
