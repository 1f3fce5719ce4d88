// The colour keywords and hexadecimal codes the program reads, against the toolkit's own colour parser, QColor, on
// the forms both claim: every keyword QColor knows, and the three- and six-digit codes. (QColor reads eight digits as
// #AARRGGBB where CSS has #RRGGBBAA, and nine or twelve as wider channels, so those are left out.)

#include "core/colour_names.h"
#include "core/copy_formats.h"
#include "core/css_colour.h"
#include "ui/transfer/toolkit_colour.h"

#include <QColor>
#include <QRandomGenerator>
#include <QTest>

#include <optional>
#include <string>

using namespace prismel;

namespace {

// The program's reading of the text, handed over as UTF-8. An empty result means that the text is
// refused.
std::optional<PackedColour> Ours(const QString& text) {
    const std::string utf8 = text.toStdString();
    return FindCssColour(utf8);
}

// Turns QColor's invalid colour into an empty optional, so that both parsers answer in one type
// and can be compared with ==. Two refusals then count as equal.
std::optional<PackedColour> Toolkit(const QString& text) {
    const QColor colour = QColor::fromString(text);
    return colour.isValid() ? std::optional<PackedColour>(PackedColourOf(colour)) : std::nullopt;
}

QString Shown(std::optional<PackedColour> colour) {
    return colour ? QString::fromStdString(CodeOf(*colour, false)) : QStringLiteral("nothing");
}

} // namespace

// Compares the two parsers in both directions: from QColor's keywords to the program's, and from
// the program's table back to QColor. The hexadecimal tests add generated codes, and the last test
// holds texts that neither may accept.
class tst_CssAgainstQColor : public QObject {
    Q_OBJECT

private slots:
    void everyKeywordQColorKnows();
    void everyNameOfTheTableIsAKeyword();
    void everyThreeDigitCode();
    void sixDigitCodes();
    void malformedCodesAreRefusedByBoth_data();
    void malformedCodesAreRefusedByBoth();
};

void tst_CssAgainstQColor::everyKeywordQColorKnows() {
    const QStringList names = QColor::colorNames();
    // A lower bound on the list, without which an empty one would let the loop pass with nothing
    // compared.
    QVERIFY2(names.size() >= 147, qPrintable(QString::number(names.size())));
    for (const QString& name : names) {
        if (name == QLatin1String("transparent")) {
            continue; // no colour of its own
        }
        // Keywords are read without regard to letter case, so each is tried as listed and in
        // capitals.
        for (const QString& written : {name, name.toUpper()}) {
            QVERIFY2(Ours(written) == Toolkit(written),
                     qPrintable(QStringLiteral("%1: ours %2, QColor's %3")
                                    .arg(written, Shown(Ours(written)), Shown(Toolkit(written)))));
            // Asks the keyword lookup directly as well, since Ours goes through the general
            // reader.
            QCOMPARE(CssNamedColour(written.toStdString()), Toolkit(written));
        }
    }
}

void tst_CssAgainstQColor::everyNameOfTheTableIsAKeyword() {
    for (const NamedColour& named : NamedColours()) {
        // The table's names are written with blanks and the keywords without: "dodger blue"
        // becomes "dodgerblue".
        const QString keyword = QString::fromLatin1(named.name).remove(QLatin1Char(' '));
        if (keyword == QLatin1String("rebeccapurple")) {
            // Added to CSS after the SVG list that QColor follows.
            QVERIFY(!Toolkit(keyword));
            continue;
        }
        // An empty optional is unequal to any colour, so a name that QColor does not know fails
        // here too.
        QVERIFY2(Toolkit(keyword) == named.colour,
                 qPrintable(QStringLiteral("%1: the table has %2, QColor %3")
                                .arg(keyword, Shown(named.colour), Shown(Toolkit(keyword)))));
    }
}

void tst_CssAgainstQColor::everyThreeDigitCode() {
    static const char digits[] = "0123456789abcdefABCDEF";
    int compared = 0;
    // The view ends before the array's closing null character, so the loop sees the 22 digits and
    // not a 23rd character.
    for (const char r : std::string_view(digits)) {
        for (const char g : std::string_view(digits)) {
            for (const char b : std::string_view(digits)) {
                const QString code = QLatin1String("#") + QLatin1Char(r) + QLatin1Char(g) + QLatin1Char(b);
                // Two empty results would compare equal, hence the separate check that the code
                // was read at all.
                QVERIFY2(
                    Ours(code).has_value() && Ours(code) == Toolkit(code),
                    qPrintable(
                        QStringLiteral("%1: ours %2, QColor's %3").arg(code, Shown(Ours(code)), Shown(Toolkit(code)))));
                ++compared;
            }
        }
    }
    // 22 * 22 * 22 is 10648 codes; the count shows that no loop ended early.
    QCOMPARE(compared, 22 * 22 * 22);
}

void tst_CssAgainstQColor::sixDigitCodes() {
    // Every value of each channel with the others random, in both letter cases.
    QRandomGenerator random(20261231);
    // The generator has a fixed seed, so a failing code turns up again in the next run. Three
    // channels of 256 values in two letter cases make 1536 comparisons.
    for (int channel = 0; channel < 3; ++channel) {
        for (int value = 0; value < 256; ++value) {
            int parts[3] = {random.bounded(256), random.bounded(256), random.bounded(256)};
            parts[channel] = value;
            // Each part is padded to two digits, so 5 becomes "05" and the code keeps its six
            // digits.
            const QString code = QStringLiteral("#%1%2%3")
                                     .arg(parts[0], 2, 16, QLatin1Char('0'))
                                     .arg(parts[1], 2, 16, QLatin1Char('0'))
                                     .arg(parts[2], 2, 16, QLatin1Char('0'));
            for (const QString& written : {code, code.toUpper()}) {
                QVERIFY2(Ours(written).has_value() && Ours(written) == Toolkit(written),
                         qPrintable(QStringLiteral("%1: ours %2, QColor's %3")
                                        .arg(written, Shown(Ours(written)), Shown(Toolkit(written)))));
            }
        }
    }
}

void tst_CssAgainstQColor::malformedCodesAreRefusedByBoth_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("no digits") << "#";
    QTest::newRow("two digits") << "#12";
    QTest::newRow("five digits") << "#12345";
    QTest::newRow("seven digits") << "#1234567";
    QTest::newRow("a letter past f") << "#12g";
    QTest::newRow("a letter past f, six") << "#12345g";
    // Six characters follow the #, so the length is right and only the blank can give it away.
    QTest::newRow("a blank inside") << "#12 456";
    QTest::newRow("not a keyword") << "dodgerblues";
    QTest::newRow("a keyword with a digit") << "blue2";
}

void tst_CssAgainstQColor::malformedCodesAreRefusedByBoth() {
    QFETCH(QString, code);
    // Checks QColor first: a row belongs here only if the toolkit refuses the text as well.
    QCOMPARE(Toolkit(code), std::nullopt);
    QVERIFY2(!Ours(code), qPrintable(Shown(Ours(code))));
}

QTEST_MAIN(tst_CssAgainstQColor)
#include "tst_css_against_qcolor.moc"
