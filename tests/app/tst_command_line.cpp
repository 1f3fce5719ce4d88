// The command line: the desktop's two conventions, the toolkit's options passed through, anything else refused.

#include "app/command_line.h"

#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

using namespace prismel;

namespace {

// Reads a stream back from its start, whatever position the writer left it at. The rewind is also
// what makes the change from writing to reading valid, since C requires a repositioning or a flush
// between the two on one stream.
std::string ContentsOf(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // The character stays an int until it has been compared, so that a byte of 0xFF is not
    // mistaken for EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

} // namespace

// One table-driven test: Qt Test pairs arguments() with arguments_data() by name and runs it once
// for each row.
class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
};

void tst_CommandLine::arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status"); // -1: the window opens
    // Both texts are prefixes of what must be printed, so a row may stop early; an empty one
    // demands that nothing at all is printed.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("none") << QStringList{} << -1 << ""
                          << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "prismel 2.8\n"
                               << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: prismel [OPTION]..."
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "Usage: prismel [OPTION]..."
                        << "";
    // "fusion" is consumed as the value of -style, so --help is still found behind it.
    QTest::newRow("help after a toolkit option") << QStringList{"-style", "fusion", "--help"} << 0 << "Usage:"
                                                 << "";
    QTest::newRow("-style NAME") << QStringList{"-style", "windows"} << -1 << ""
                                 << "";
    QTest::newRow("--style=NAME") << QStringList{"--style=windows"} << -1 << ""
                                  << "";
    QTest::newRow("-platform NAME and -reverse") << QStringList{"-platform", "xcb", "-reverse"} << -1 << ""
                                                 << "";
    QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << ""
                                    << "prismel: unknown option '--colour' (see prismel --help)\n";
    QTest::newRow("a file") << QStringList{"palette.txt"} << 2 << ""
                            << "prismel: 'palette.txt' is not a colour (see prismel --help)\n";
    QTest::newRow("a value given to a plain option") << QStringList{"-reverse=yes"} << 2 << ""
                                                     << "prismel: unknown";
    QTest::newRow("a missing value") << QStringList{"-style"} << 2 << ""
                                     << "prismel: the option '-style' needs a value (see prismel --help)\n";
    QTest::newRow("a colour") << QStringList{"rgb(30 144 255)"} << -1 << ""
                              << "";
    QTest::newRow("--pick with a form and lower case") << QStringList{"--pick", "--format=rgb", "--lower"} << -1 << ""
                                                       << "";
    QTest::newRow("no colour") << QStringList{"-style", "fusion", "nothing"} << 2 << ""
                               << "prismel: 'nothing' is not a colour (see prismel --help)\n";
    QTest::newRow("control characters escaped")
        << QStringList{QStringLiteral("--x\x1b[2J\u202e")} << 2 << ""
        << "prismel: unknown option '--x\\x1b[2J\\u202e' (see prismel --help)\n";
    QTest::newRow("a colour escaped") << QStringList{QStringLiteral("no\acolour\r")} << 2 << ""
                                      << "prismel: 'no\\x07colour\\x0d' is not a colour";
    QTest::newRow("an unknown form") << QStringList{"--pick", "--format", "cmyk"} << 2 << ""
                                     << "prismel: unknown form 'cmyk' for --format; the forms are hex, bare";
    QTest::newRow("--lower alone") << QStringList{"--lower"} << 2 << ""
                                   << "prismel: the option '--lower' goes with --pick (see prismel --help)\n";
    // --version settles the outcome, so the unknown option behind it is neither reported nor
    // turned into status 2.
    QTest::newRow("unknown after a version") << QStringList{"--version", "--bogus"} << 0 << "prismel 2.8\n"
                                             << "";
}

void tst_CommandLine::arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // Owns the bytes that argv points into. It is filled completely before any pointer is taken,
    // because growing the vector may move the strings and leave earlier c_str() results dangling.
    std::vector<std::string> texts{"prismel"};
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    std::vector<const char*> argv;
    for (const std::string& text : texts) {
        argv.push_back(text.c_str());
    }
    // The closing null pointer mirrors argv[argc] in main and is left out of the count, which
    // comes from texts.size().
    argv.push_back(nullptr);
    std::FILE* outFile = std::tmpfile();
    std::FILE* errFile = std::tmpfile();
    QVERIFY(outFile != nullptr && errFile != nullptr);

    const std::optional<int> result = HandleCommandLine(static_cast<int>(texts.size()), argv.data(), outFile, errFile);
    // An empty result means that start-up goes on, and value_or turns it into the -1 of the status
    // column.
    QCOMPARE(result.value_or(-1), status);
    const QString outText = QString::fromStdString(ContentsOf(outFile));
    const QString errText = QString::fromStdString(ContentsOf(errFile));
    std::fclose(outFile);
    std::fclose(errFile);
    // Every string starts with the empty one, so the second condition is what makes an empty
    // expectation strict.
    QVERIFY2(outText.startsWith(out) && (out.isEmpty() ? outText.isEmpty() : true), qPrintable(outText));
    QVERIFY2(errText.startsWith(err) && (err.isEmpty() ? errText.isEmpty() : true), qPrintable(errText));
    // A refusal is one line.
    QVERIFY(errText.count(QLatin1Char('\n')) <= 1);
}

// No application object is created, so HandleCommandLine runs here without one.
QTEST_APPLESS_MAIN(tst_CommandLine)
#include "tst_command_line.moc"
