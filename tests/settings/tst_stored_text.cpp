// The stored text forms of numbers and truth values.

#include "settings/stored_text.h"

#include <QTest>

using namespace prismel;

// Runs FormatSingle, ReadSingle, ReadInteger16 and ReadTruthValue over tables of texts, numbers
// and locales. A slot ending in _data fills the table, and Qt Test then runs the slot of the same
// name once per row, so the column names and types declared in one must match the QFETCH lines of
// the other. Writing and reading are checked apart first; localeRoundTrip then joins them by
// reading under one locale what was written under another. The slots share no state and may run in
// any order.
class tst_StoredText : public QObject {
    Q_OBJECT

private slots:
    void formatSingle_data();
    void formatSingle();
    void readSingle_data();
    void readSingle();
    void readInteger16_data();
    void readInteger16();
    void nativeDigitsReadBack_data();
    void nativeDigitsReadBack();
    void localeRoundTrip_data();
    void localeRoundTrip();
    void readTruthValue_data();
    void readTruthValue();
};

void tst_StoredText::formatSingle_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 6045.0f << "C"
                           << "6045";
    QTest::newRow("half") << 6052.5f << "C"
                          << "6052.5";
    QTest::newRow("no group separator") << 123456.0f << "en_US"
                                        << "123456";
    QTest::newRow("comma locale") << 6052.5f << "de_DE"
                                  << "6052,5";
    QTest::newRow("negative") << -30.0f << "C"
                              << "-30";
    // ASCII digits and minus whatever the locale's own are; its separator only when it is "." or ",".
    QTest::newRow("Arabic digits") << -6052.5f << "ar_SA"
                                   << "-6052.5";
    QTest::newRow("Persian digits and minus") << -6052.5f << "fa_IR"
                                              << "-6052.5";
    QTest::newRow("Hebrew direction mark") << -300.0f << "he_IL"
                                           << "-300";
    QTest::newRow("Pashto") << -15.0f << "ps_AF"
                            << "-15";
    QTest::newRow("Moroccan Arabic comma") << -6052.5f << "ar_MA"
                                           << "-6052,5";
    QTest::newRow("Bengali digits") << 6045.0f << "bn_BD"
                                    << "6045";
}

void tst_StoredText::formatSingle() {
    QFETCH(float, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(FormatSingle(value, QLocale(locale)), text);
}

void tst_StoredText::readSingle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");
    QTest::newRow("plain") << "6045"
                           << "C" << true << 6045.0f;
    QTest::newRow("point") << "6052.5"
                           << "C" << true << 6052.5f;
    // A lone comma or point is the decimal separator whichever the locale uses: "6052,5" under C
    // and "6052.5" under de_DE both give 6052.5.
    QTest::newRow("comma under a point locale") << "6052,5"
                                                << "C" << true << 6052.5f;
    QTest::newRow("comma under a comma locale") << "6052,5"
                                                << "de_DE" << true << 6052.5f;
    QTest::newRow("point under a comma locale") << "6052.5"
                                                << "de_DE" << true << 6052.5f;
    QTest::newRow("blanks") << "  15 "
                            << "C" << true << 15.0f;
    QTest::newRow("negative") << "-300"
                              << "C" << true << -300.0f;
    QTest::newRow("exponent") << "1.5E+03"
                              << "C" << true << 1500.0f;
    QTest::newRow("letters") << "abc"
                             << "C" << false << 0.0f;
    QTest::newRow("empty") << ""
                           << "C" << false << 0.0f;
    // Refused even though the C locale groups digits with a comma; a text holding both separators
    // is not taken as 1234.5.
    QTest::newRow("grouped") << "1,234.5"
                             << "C" << false << 0.0f;
    // Number parsers commonly take "inf" as a valid value, so the reader has to turn it down
    // itself.
    QTest::newRow("infinity") << "inf"
                              << "C" << false << 0.0f;
    // The largest float is about 3.4e38, so 1e39 fits a double but not the result type; it is
    // refused, not turned into infinity.
    QTest::newRow("beyond single precision") << "1e39"
                                             << "C" << false << 0.0f;
}

void tst_StoredText::readSingle() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(bool, ok);
    QFETCH(float, value);
    const std::optional<float> read = ReadSingle(text, QLocale(locale));
    QCOMPARE(read.has_value(), ok);
    // The value of a refused row is only a filler. Comparing it would also mean dereferencing an
    // empty optional.
    if (ok) {
        QCOMPARE(*read, value);
    }
}

void tst_StoredText::readInteger16_data() {
    QTest::addColumn<QString>("text");
    // -99999 lies outside the 16-bit range of -32768 to 32767, so no accepted number can be
    // mistaken for a refusal.
    QTest::addColumn<int>("value"); // -99999 for refused
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("rounded") << "1.6" << 2;
    // A tie goes to the even neighbour: 2.5 gives 2, where rounding halves away from zero would
    // give 3.
    QTest::newRow("half to even") << "2.5" << 2;
    QTest::newRow("comma fraction") << "0,6" << 1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("16-bit top") << "32767" << 32767;
    QTest::newRow("past 16 bits") << "32768" << -99999;
    // The integer reader takes numbers only; the word is left to ReadTruthValue, which does accept
    // it.
    QTest::newRow("True") << "True" << -99999;
    QTest::newRow("Arabic-Indic one") << QString::fromUtf8("\u0661") << 1;
    QTest::newRow("Persian two") << QString::fromUtf8("\u06f2") << 2;
    QTest::newRow("minus with a direction mark") << QString::fromUtf8("\u200e-1") << -1;
    // The digits 1 and 6 around the Arabic decimal separator U+066B make 1.6, which rounds to 2.
    QTest::newRow("Arabic fraction") << QString::fromUtf8("\u0661\u066b\u0666") << 2;
    QTest::newRow("empty") << "" << -99999;
}

void tst_StoredText::readInteger16() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ReadInteger16(text, QLocale::c()).value_or(-99999), value);
}

// What an earlier build wrote under a locale with its own digits, signs or marks reads back, under that locale and
// under any other.
void tst_StoredText::nativeDigitsReadBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    // The direction mark is skipped, the minus kept, the digits read as 6052 and 5, and U+066B
    // taken as the point between them: -6052.5.
    QTest::newRow("Arabic-Indic, U+066B, U+061C")
        << QString::fromUtf8("\u061c-\u0666\u0660\u0665\u0662\u066b\u0665") << -6052.5f;
    QTest::newRow("Extended Arabic-Indic, U+2212")
        << QString::fromUtf8("\u200e\u2212\u06f6\u06f0\u06f5\u06f2\u066b\u06f5") << -6052.5f;
    QTest::newRow("Pashto marks around the minus") << QString::fromUtf8("\u200e-\u200e\u06f1\u06f5") << -15.0f;
    QTest::newRow("U+200E before the minus") << QString::fromUtf8("\u200e-300") << -300.0f;
    QTest::newRow("Bengali") << QString::fromUtf8("\u09ec\u09e6\u09eb\u09e8.\u09eb") << 6052.5f;
    QTest::newRow("Myanmar") << QString::fromUtf8("\u1046\u1040\u1045\u1042") << 6052.0f;
    QTest::newRow("Devanagari") << QString::fromUtf8("\u0967\u0968") << 12.0f;
    // The two Arabic letters stand where "e" would: 1.5, exponent sign, a direction mark, then +2,
    // so 1.5 times 100 is 150.
    QTest::newRow("Arabic exponent") << QString::fromUtf8("\u0661\u066b\u0665\u0627\u0633\u061c+\u0662") << 150.0f;
    // Here the exponent is spelled out as a multiplication sign, the digits 10 and a caret: 1.5 ×
    // 10^+2 is 150.
    QTest::newRow("Persian exponent") << QString::fromUtf8("\u06f1\u066b\u06f5\u00d7\u06f1\u06f0^\u200e+\u06f2")
                                      << 150.0f;
    QTest::newRow("full-width") << QString::fromUtf8("\uff11\uff12") << 12.0f;
}

void tst_StoredText::nativeDigitsReadBack() {
    QFETCH(QString, text);
    QFETCH(float, value);
    for (const char* name : {"C", "de_DE", "ar_SA", "fa_IR", "he_IL", "ps_AF"}) {
        const std::optional<float> read = ReadSingle(text, QLocale(QString::fromLatin1(name)));
        // A failure leaves the slot here, so the dereference below never meets an empty optional;
        // the message names the reading locale.
        QVERIFY2(read.has_value(), name);
        QCOMPARE(*read, value);
    }
}

// Negative positions written under one locale and read under another, as a person who changes locale would: the new
// form, and the form the locale itself writes (an earlier build's), both read back exactly.
void tst_StoredText::localeRoundTrip_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<float>("value");
    const char* const locales[] = {"C", "de_DE", "ar_SA", "fa_IR", "he_IL", "ps_AF"};
    for (const char* locale : locales) {
        // Six writers by four values make 24 rows. Halves and whole numbers of this size are exact
        // in a float, so nothing is lost before the text is written.
        for (const float value : {-300.0f, -6052.5f, -0.5f, 6697.5f}) {
            QTest::addRow("%s %g", locale, double(value)) << QString::fromLatin1(locale) << value;
        }
    }
}

void tst_StoredText::localeRoundTrip() {
    QFETCH(QString, writer);
    QFETCH(float, value);
    const QLocale written(writer);
    const QString text = FormatSingle(value, written);
    // ASCII only: a native digit, a direction mark or U+2212 in the new form would fail here,
    // before reading is tried.
    for (const QChar c : text) {
        QVERIFY2(c.unicode() < 0x80, qPrintable(text));
    }
    QLocale old = written;
    // Without this option a value such as -6052.5 could be written with a group separator, which
    // is not the form under test. Seven significant digits are enough for all four values.
    old.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString earlier = old.toString(static_cast<double>(value), 'g', 7);
    for (const char* reader : {"C", "de_DE", "ar_SA", "fa_IR", "he_IL", "ps_AF"}) {
        const QLocale locale(QString::fromLatin1(reader));
        // 99999 is none of the row values, so a refused text fails the comparison.
        QCOMPARE(ReadSingle(text, locale).value_or(99999.0f), value);
        QCOMPARE(ReadSingle(earlier, locale).value_or(99999.0f), value);
    }
}

void tst_StoredText::readTruthValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1 for refused
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("lower case") << "true" << 1;
    QTest::newRow("upper case") << "FALSE" << 0;
    QTest::newRow("blanks") << " True " << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus one") << "-1" << 1;
    // Any number but zero is true, and it is not rounded first: 0.5 rounded half to even would be
    // 0 and so false.
    QTest::newRow("fraction") << "0.5" << 1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_StoredText::readTruthValue() {
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<bool> read = ReadTruthValue(text, QLocale::c());
    // Folds the three outcomes into one int: 1 for true, 0 for false and -1 for an empty optional,
    // which keeps a refusal apart from false.
    QCOMPARE(read ? int(*read) : -1, value);
}

QTEST_MAIN(tst_StoredText)
#include "tst_stored_text.moc"
