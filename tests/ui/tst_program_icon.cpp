// The program's icon: each size is drawn for itself, not enlarged from the smallest.

#include "ui/window/program_icon.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

using namespace prismel;

class tst_ProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void eachSizeIsDrawn_data();
    void eachSizeIsDrawn();
};

void tst_ProgramIcon::eachSizeIsDrawn_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
    QTest::newRow("48") << 48;
}

void tst_ProgramIcon::eachSizeIsDrawn() {
    QFETCH(int, size);
    const QIcon icon = ProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // Images of different formats compare as unequal, so this one and the enlarged one are both
    // brought to ARGB32 and can differ just in their pixels.
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    // At 16 the picture would be compared with itself and the check would fail.
    if (size > 16) {
        // The fast transformation repeats pixels without blending: at 32, each becomes a 2 x 2
        // block.
        const QImage enlarged = icon.pixmap(16, 16)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32)
                                    .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(image != enlarged, "the icon is the 16 pixel picture enlarged");
    }
}

QTEST_MAIN(tst_ProgramIcon)
#include "tst_program_icon.moc"
