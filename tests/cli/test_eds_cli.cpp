/*
 * Tests the eds command of the command-line tool. It is run in process through runEdsCommand, with
 * captured output and error buffers and an injected clock, and must write byte for byte what
 * EdsGenerator builds for the same project and moment. Strict-form warnings and failures must go
 * to standard error only, with exit status 0 for success, 1 for failures and 2 for wrong
 * arguments. The top-level runCli passes "eds" arguments on to the command, and the built program
 * at SWZ_CLI_PATH is also started as a separate process. Each test gets a fresh temporary folder
 * from init.
 */
#include "core/canopen/eds_file.h"
#include "cli/commands.h"
#include "cli/eds_command.h"
#include "test_support.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::failureText;
using testing_support::readFile;
using testing_support::writeFile;

class TestEdsCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void writesTheSameFileAsTheConfigurator();
    void strictFormWarnsOnStandardError_data();
    void strictFormWarnsOnStandardError();
    void helpGoesToStandardOutput();
    void failuresGoToStandardError_data();
    void failuresGoToStandardError();
    void wrongArgumentsShowUsage_data();
    void wrongArgumentsShowUsage();
    void runsAsAProgram();

private:
    // Runs the eds command with the given arguments, without a leading "eds", and returns its exit
    // status. Output goes into m_out and m_err. The clock defaults to the system one, so tests
    // that compare bytes must pass a fixed one.
    int run(const QStringList &arguments, const EdsClock &clock = systemEdsClock());
    // Replaced before each test by init, so files left by one test never meet the next; the
    // previous folder is removed with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Together with m_err, these hold the output of the latest run call only, because run empties
    // both before each call.
    QBuffer m_out;
    QBuffer m_err;
};

// Qt Test calls init before every test function, so every test starts with an empty folder.
void TestEdsCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

int TestEdsCli::run(const QStringList &arguments, const EdsClock &clock)
{
    // Closed first because QBuffer::setData does nothing while the buffer is open. Without this,
    // text from earlier runs would pile up and the exact comparisons of m_err would fail.
    m_out.close();
    m_err.close();
    m_out.setData({});
    m_err.setData({});
    m_out.open(QIODevice::WriteOnly);
    m_err.open(QIODevice::WriteOnly);
    return runEdsCommand(arguments, m_out, m_err, clock);
}

void TestEdsCli::writesTheSameFileAsTheConfigurator()
{
    const QString project = qEnvironmentVariable("SWZ_TEST_DATA") + "/eds/one_rpdo";
    // One fixed moment, given to both the command and the generator, makes their timestamps equal
    // so the two texts can be compared byte for byte.
    const QDateTime moment(QDate(2026, 12, 31), QTime(12, 30));
    const QString out = m_dir->filePath("one_rpdo.eds");
    QCOMPARE(run({project, out}, [moment] { return moment; }), 0);
    QCOMPARE(m_err.data(), QByteArray());

    QByteArray expected;
    EdsGenerator generator(ProjectFiles::of(project), [moment] { return moment; });
    // The output path is passed as well because the file's own name is written into it, as the
    // FileName line checked in runsAsAProgram shows.
    const Result<QByteArray> expectedBuilt = generator.buildText(out);
    QCOMPARE(failureText(expectedBuilt), std::nullopt);
    expected = *expectedBuilt;
    QCOMPARE(readFile(out), expected);
    // Keeps the test from passing when both sides produce the same wrong text: the expected text
    // must list exactly one receive PDO.
    QVERIFY(expected.contains("NrOfRXPDO=1\r\n"));
}

void TestEdsCli::strictFormWarnsOnStandardError_data()
{
    QTest::addColumn<QString>("project"); // fixture folder
    QTest::addColumn<int>("position");    // where --strict stands among the arguments
    QTest::addColumn<int>("warnings");

    QTest::newRow("first, four points left as they are") << "strict_cases" << 0 << 4;
    QTest::newRow("between the folder and the file") << "strict_cases" << 1 << 4;
    QTest::newRow("last") << "strict_cases" << 2 << 4;
    QTest::newRow("nothing to warn about") << "one_rpdo" << 0 << 0;
}

void TestEdsCli::strictFormWarnsOnStandardError()
{
    QFETCH(QString, project);
    QFETCH(int, position);
    QFETCH(int, warnings);

    const QString folder = qEnvironmentVariable("SWZ_TEST_DATA") + "/eds/" + project;
    const QDateTime moment(QDate(2026, 2, 3), QTime(4, 5));
    const EdsClock clock = [moment] { return moment; };
    const QString out = m_dir->filePath("strict.eds");
    QStringList arguments = {folder, out};
    // Inserted into {folder, out}: position 0 gives {--strict, folder, out}, 1 gives {folder,
    // --strict, out} and 2 gives {folder, out, --strict}. The option must be accepted in all three
    // places.
    arguments.insert(position, "--strict");
    QCOMPARE(run(arguments, clock), 0);

    // The same file and the same warnings as the configurator's strict form.
    EdsGenerator generator(ProjectFiles::of(folder), clock);
    generator.setForm(EdsForm::Strict);
    QByteArray expected;
    const Result<QByteArray> expectedBuilt = generator.buildText(out);
    QCOMPARE(failureText(expectedBuilt), std::nullopt);
    expected = *expectedBuilt;
    QCOMPARE(readFile(out), expected);
    QVERIFY(expected.contains("\r\nProductNumber=0x00000000\r\n"));
    // Ties the generator's count to the row's, so two empty warning lists cannot match by accident
    // in the rows that expect four.
    QCOMPARE(generator.strictWarnings().size(), warnings);
    QByteArray lines;
    // Each warning becomes one line, prefixed with the program name and ended by a newline. The
    // command must print exactly these lines in this order, and nothing on standard output.
    for (const QString &warning : generator.strictWarnings())
        lines += "swz8k20-cli: " + warning.toUtf8() + '\n';
    QCOMPARE(m_err.data(), lines);
    QCOMPARE(m_out.data(), QByteArray());
}

void TestEdsCli::helpGoesToStandardOutput()
{
    // Separate buffers because runCli is the top-level entry point, which takes the subcommand
    // name as its first argument, and not the run helper.
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    QCOMPARE(runCli({"eds", "--help"}, out, err), 0);
    QVERIFY2(out.data().startsWith("usage: swz8k20-cli eds PROJECT_FOLDER OUT.eds\n"), out.data());
    QVERIFY2(out.data().contains("--strict"), out.data());
    QCOMPARE(err.data(), QByteArray());
}

void TestEdsCli::failuresGoToStandardError_data()
{
    QTest::addColumn<QString>("sdo");    // content of SDO_Server_CANopen.xml; null: no project
    QTest::addColumn<QString>("output"); // relative to the temporary folder
    QTest::addColumn<QString>("message");

    QTest::newRow("no such project") << QString() << "out.eds" << "does not exist";
    QTest::newRow("malformed SDO file")
        << "<SDO_Server_CANopen><SDO_Read>" << "out.eds"
        << "Error! Cannot read the file ";
    // The output's parent folder, Plant/bin.eds, is never created, so this row fails at writing
    // even though the project folder exists.
    QTest::newRow("unwritable output") << "" << "Plant/bin.eds/x.eds"
                                       << "Error! Cannot write the file ";
}

void TestEdsCli::failuresGoToStandardError()
{
    QFETCH(QString, sdo);
    QFETCH(QString, output);
    QFETCH(QString, message);

    const QString project = m_dir->filePath("Plant");
    // A null sdo makes no project folder at all. An empty one makes the folder without an SDO
    // file. Any other text is written as the SDO file.
    if (!sdo.isNull()) {
        QVERIFY(QDir().mkpath(project));
        if (!sdo.isEmpty())
            QVERIFY(writeFile(project + "/SDO_Server_CANopen.xml", sdo.toUtf8()));
    }
    const QString out = m_dir->filePath(output);
    QCOMPARE(run({project, out}), 1);
    QVERIFY2(m_err.data().startsWith("swz8k20-cli: "), m_err.data());
    QVERIFY2(m_err.data().contains(message.toUtf8()), m_err.data());
    // Whether the failure came from reading or from writing, exactly one prefixed line is printed.
    QCOMPARE(m_err.data().count('\n'), 1); // one line, ending the message
    // A failed run leaves no output file behind.
    QVERIFY(!QFileInfo::exists(out));
}

void TestEdsCli::wrongArgumentsShowUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList({"eds"});
    QTest::newRow("folder only") << QStringList({"eds", "PROJECTS/Plant"});
    QTest::newRow("one too many") << QStringList({"eds", "a", "b.eds", "c"});
    QTest::newRow("strict alone") << QStringList({"eds", "--strict"});
    QTest::newRow("strict, folder only") << QStringList({"eds", "--strict", "PROJECTS/Plant"});
    QTest::newRow("strict, one too many") << QStringList({"eds", "a", "--strict", "b.eds", "c"});
}

void TestEdsCli::wrongArgumentsShowUsage()
{
    QFETCH(QStringList, arguments);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // Exit status 2 marks wrong arguments, with the usage on standard error. The empty temporary
    // folder shows nothing was written.
    QCOMPARE(runCli(arguments, out, err), 2);
    QVERIFY2(err.data().contains("usage: swz8k20-cli eds PROJECT_FOLDER OUT.eds"), err.data());
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestEdsCli::runsAsAProgram()
{
    const QString project = qEnvironmentVariable("SWZ_TEST_DATA") + "/eds/sdo_objects";
    const QString out = m_dir->filePath("sdo.eds");
    QProcess process;
    // Starting the built binary covers the real entry point, its argument parsing and its streams.
    // Each run is bounded to 30 seconds.
    process.start(SWZ_CLI_PATH, {"eds", project, out});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardError(), QByteArray());
    const QByteArray text = readFile(out);
    QVERIFY(text.startsWith("[FileInfo]\r\nFileName=sdo.eds\r\n"));
    QVERIFY(text.contains("[ManufacturerObjects]\r\nSupportedObjects=5\r\n"));
    // EDS lines end with CRLF, and the file ends with the last entry's line followed by two empty
    // lines.
    QVERIFY(text.endsWith("PDOMapping=0\r\n\r\n\r\n"));

    // The strict form: written, exit status 0, each point left as it is on a line of its own.
    process.start(SWZ_CLI_PATH, {"eds", "--strict",
                                 qEnvironmentVariable("SWZ_TEST_DATA") + "/eds/strict_cases",
                                 out});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // The same QProcess is reused for each start, so standard error read after this run finishes
    // holds only this run's text.
    const QList<QByteArray> warnings = process.readAllStandardError().split('\n');
    QCOMPARE(warnings.size(), 5); // four lines and the end of the last
    for (int i = 0; i < 4; ++i)
        QVERIFY2(warnings[i].startsWith("swz8k20-cli: Warning! "), warnings[i]);
    // Besides the warnings on standard error, the written file holds this reserved sub-index text
    // as a numbered line.
    QVERIFY(readFile(out).contains("\r\nLine5=Object 0x2004 sub-index 255 is reserved in CiA 301\r\n"));

    // A missing project gives exit status 1. The different output name keeps the file written just
    // before out of the check.
    process.start(SWZ_CLI_PATH, {"eds", m_dir->filePath("missing"), out + "2"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("does not exist"));
}

QTEST_GUILESS_MAIN(TestEdsCli)
#include "test_eds_cli.moc"
