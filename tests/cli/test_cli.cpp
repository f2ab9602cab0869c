/*
 * Exercises the command-line tool mostly in process: runCli takes the arguments and two buffers
 * for standard output and error, and returns the exit code. Each test opens fresh WriteOnly
 * buffers before calling it. The output of `texts` is decoded and applied back onto text tables to
 * show that it round-trips. The usage printed by `--help` is parsed for command names, so the help
 * and unknown-option rows follow whatever commands the usage lists. One test starts the built
 * binary as a separate process to compare its output with the in-process run.
 */
#include "cli/commands.h"
#include "core/text/text_table.h"

#include <QBuffer>
#include <QProcess>
#include <QTest>

using namespace swz;

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void textsRoundTripThroughTheReader();
    void textsListsOnlyUsedIndexesInOrder();
    void unknownCommandShowsUsage();
    void everyCommandTakesHelp_data();
    void everyCommandTakesHelp();
    void unknownOptionGetsOneLine_data();
    void unknownOptionGetsOneLine();
    void runsWithoutDisplay();
    void versionIsTheProjectVersion();
};

namespace {

// The commands the usage names, each once.
QStringList commandsOfUsage()
{
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    runCli({"--help"}, out, err);
    QStringList commands;
    for (const QString &line : QString::fromUtf8(out.data()).split('\n')) {
        // Only lines indented by exactly two spaces count as command lines; deeper-indented lines
        // are skipped. A line "  check --json" yields "check", the text up to its first space.
        if (line.startsWith("  ") && !line.startsWith("   ") && line.size() > 2)
            commands.append(line.mid(2).section(' ', 0, 0));
    }
    // A command that starts more than one two-space line would otherwise get duplicate data rows.
    commands.removeDuplicates();
    return commands;
}

// Runs `texts` in process, passes the exit code back through the pointer and returns standard
// output; standard error is dropped.
QByteArray runTexts(int *code)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    *code = runCli({"texts"}, out, err);
    return out.data();
}

} // namespace

void TestCli::textsRoundTripThroughTheReader()
{
    int code = -1;
    const QByteArray file = runTexts(&code);
    QCOMPARE(code, 0);

    TextTable builtin;
    builtin.loadBuiltin();

    // Read onto a table whose every entry differs from the English one, so that each English
    // text has to come from the file.
    TextTable read;
    read.loadBuiltin();
    for (int i = 0; i < read.size(); ++i)
        read.setText(i, QStringLiteral(" "));
    applyLanguageText(read, decodeLanguageFile(file));
    for (int i = 0; i < builtin.size(); ++i) {
        const QString english = builtin.text(i);
        // An entry whose English text is empty or a single space cannot be told apart from the
        // filler, so it is expected to stay " ".
        const QString expected = english.isEmpty() || english == " " ? QStringLiteral(" ") : english;
        QVERIFY2(read.text(i) == expected, qPrintable(QString("entry %1").arg(i)));
    }

    // And onto the English table itself, as the configurator loads a language.
    TextTable overlay;
    overlay.loadBuiltin();
    applyLanguageText(overlay, decodeLanguageFile(file));
    // Equality holds only if applying the English file onto the English table changes no entry.
    QVERIFY(overlay == builtin);
}

void TestCli::textsListsOnlyUsedIndexesInOrder()
{
    int code = -1;
    // The exit code is not checked here; textsRoundTripThroughTheReader already expects 0.
    const QString file = decodeLanguageFile(runTexts(&code));
    const QStringList lines = file.split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 400);
    QCOMPARE(lines.first(), QString("STR0 = ") + QChar(0xB6) + "Begin" + QChar(0xB6));
    QVERIFY(lines.contains(QString("STR9 = ") + QChar(0xB6) + "None Configuration Opened "
                           + QChar(0xB6)));
    int previous = -1;
    for (const QString &line : lines) {
        QVERIFY(line.startsWith("STR"));
        // The index is the text between "STR" and the first space: "STR9 = …" gives mid(3, 1),
        // which is "9". Requiring each index to exceed the last rules out both repeats and
        // descending order.
        const int index = line.mid(3, line.indexOf(' ') - 3).toInt();
        QVERIFY2(index > previous, qPrintable(line));
        previous = index;
    }
}

void TestCli::unknownCommandShowsUsage()
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // The same buffers are reused for the empty-argument call below, which must also return 2.
    QCOMPARE(runCli({"nonsense"}, out, err), 2);
    QVERIFY(out.data().isEmpty());
    QVERIFY(err.data().contains("usage"));
    QCOMPARE(runCli({}, out, err), 2);
}

void TestCli::everyCommandTakesHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::newRow("the tool") << QStringList{"--help"} << "usage: swz8k20-cli <command>";
    // The usage names every command; each must answer --help with its own usage line.
    const QStringList commands = commandsOfUsage();
    // Guards the parse in commandsOfUsage: if the usage layout changed and few commands were
    // found, the rows would silently shrink.
    QVERIFY(commands.size() >= 7);
    for (const QString &command : commands)
        QTest::addRow("%s", qPrintable(command))
            << QStringList{command, "--help"} << "usage: swz8k20-cli " + command;
}

// --help prints the usage on standard output and succeeds, whatever else the command needs.
void TestCli::everyCommandTakesHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QCOMPARE(runCli(arguments, out, err), 0);
    QVERIFY2(out.data().startsWith(usage.toUtf8()), out.data().constData());
    QVERIFY2(err.data().isEmpty(), err.data().constData());
}

void TestCli::unknownOptionGetsOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("the tool") << QStringList{"--frobnicate"}
                              << "swz8k20-cli: unknown option --frobnicate; see swz8k20-cli --help";
    const QStringList commands = commandsOfUsage();
    QVERIFY(commands.size() >= 7);
    for (const QString &command : commands)
        QTest::addRow("%s", qPrintable(command))
            << QStringList{command, "somewhere", "--frobnicate"}
            << "swz8k20-cli: " + command + ": unknown option --frobnicate; see swz8k20-cli "
                   + command + " --help";
    // Among options the command knows, and after an option's value; a short one too.
    QTest::newRow("update, after --limit 5")
        << QStringList{"update", "folder", "127.0.0.1", "--limit", "5", "--quick"}
        << "swz8k20-cli: update: unknown option --quick; see swz8k20-cli update --help";
    QTest::newRow("check -q")
        << QStringList{"check", "--json", "folder", "-q"}
        << "swz8k20-cli: check: unknown option -q; see swz8k20-cli check --help";
}

// One line naming the option and where to look, not the whole usage; nothing is run.
void TestCli::unknownOptionGetsOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // Exit code 2 marks a usage error, the same code an unknown command gets.
    QCOMPARE(runCli(arguments, out, err), 2);
    // The whole of standard error must be that single line plus a newline, so printing the full
    // usage would fail.
    QCOMPARE(QString::fromUtf8(err.data()), line + '\n');
    QVERIFY(out.data().isEmpty());
}

void TestCli::runsWithoutDisplay()
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables or platform set, the binary must still finish normally; a tool
    // that needed a windowing connection would fail here.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SWZ_CLI_PATH), {"texts"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    int code = -1;
    // The standalone binary must produce byte-for-byte the same output as runCli in this process.
    QCOMPARE(process.readAllStandardOutput(), runTexts(&code));
}

// The one version: the program's own (About window, version query, image) is the build's, which
// the Windows version resource and the installer carry.
void TestCli::versionIsTheProjectVersion()
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QCOMPARE(runCli({"--version"}, out, err), 0);
    // SWZ_PROJECT_VERSION is pasted as a string literal, so the expected line is fixed when the
    // test is compiled.
    QCOMPARE(out.data(), QByteArray("swz8k20-cli " SWZ_PROJECT_VERSION "\n"));
    QVERIFY(err.data().isEmpty());
}

// QTEST_APPLESS_MAIN creates no application object, so every in-process runCli call runs without
// one.
QTEST_APPLESS_MAIN(TestCli)
#include "test_cli.moc"
