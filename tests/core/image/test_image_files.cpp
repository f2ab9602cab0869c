/*
 * Checks the path from a project folder to the two bank files. buildDeviceImage first runs the
 * checks the windows apply, then the payload gate, then compiles with a DeviceImageCompiler, and
 * last writes bank1.bin and bank2.bin into the project's bin folder. The CLI "compile" command
 * runs the same path and reports on its error stream. Each test makes its own project under the
 * shared temporary folder m_dir, named after the test or data row, so no test sees another's
 * files. Failed writes and failed folder syncs must leave the earlier banks in place and no new or
 * temporary files behind.
 */
#include "cli/commands.h"
#include "core/workflows/device_update_build.h"
#include "core/files/write_faults.h"
#include "core/image/image_support.h"
#include "core/text/text_table.h"

#include <QBuffer>
#include <QProcess>
#include <QTest>

using namespace swz;
using namespace swz::image;
using namespace image_support;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Outcome of one in-process CLI run: the exit code, which stays -1 until runCli returns, and the
// whole error stream as UTF-8 text. Standard output is dropped.
struct CliRun
{
    int code = -1;
    QString err;
};

// Runs "compile" in-process with buffers in place of the console streams, so a test can compare
// the exact error text without starting a process. Extra options such as --quiet follow the folder
// argument.
CliRun runCompile(const QString &folder, const QStringList &options = {})
{
    QBuffer out;
    QBuffer err;
    // A QBuffer must be open for writing before runCli gets it, or every write to it fails.
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CliRun run;
    run.code = runCli(QStringList{"compile", folder} + options, out, err);
    run.err = QString::fromUtf8(err.data());
    return run;
}

} // namespace

class TestImageFiles : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase once, before the first test slot, so the built-in texts are loaded
    // for every test below.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void writesBothBankFiles();
    void failedSecondFileRestoresTheFirst();
    void failedSecondFileLeavesNoNewFirst();
    void missingBinFolderIsReported();
    void compileFailureKeepsEarlierFiles_data();
    void compileFailureKeepsEarlierFiles();
    void gateRefusesBeforeCompiling();
    void windowFaultsStopTheCompile_data();
    void windowFaultsStopTheCompile();
    void cliCompile_data();
    void cliCompile();
    void cliCompileWhenAFolderSyncFails_data();
    void cliCompileWhenAFolderSyncFails();
    void cliWarnsAboutRowsLeftOut();
    void cliRunsAsAProgram();

private:
    // One temporary folder serves the whole run. QTemporaryDir removes it and every project inside
    // it when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestImageFiles::writesBothBankFiles()
{
    const QString folder = makeProject(m_dir, "ok", "image/full");
    // A stale three-byte bank1.bin is put in place first, so the comparisons below show that the
    // build replaces it.
    QVERIFY(writeFile(folder + "/bin/bank1.bin", "old"));
    DeviceImageCompiler compiler;
    const Result<void> built = buildDeviceImage(compiler, ProjectFiles::of(folder));
    // built.error() is read only when the build failed, which the ternary guards.
    QVERIFY2(built, qPrintable(built ? QString() : fileFailureMessage(built.error())));
    const QByteArray bank1 = readFile(folder + "/bin/bank1.bin");
    const QByteArray bank2 = readFile(folder + "/bin/bank2.bin");
    // The bank sizes are fixed at 2048 and 65536 bytes, and each file must equal the used part of
    // its compiler bank byte for byte.
    QCOMPARE(bank1.size(), 2048);
    QCOMPARE(bank2.size(), 65536);
    QCOMPARE(bank1, compiler.bank1().used());
    QCOMPARE(bank2, compiler.bank2().used());
    // The five bytes at offset 1644 of bank 1 must read "1.000", the text imageVersionCode starts
    // with.
    QCOMPARE(bank1.mid(1644, 5), QByteArray("1.000"));
    // No temporary files are left beside them.
    QCOMPARE(QDir(folder + "/bin").entryList(QDir::Files), QStringList({"bank1.bin", "bank2.bin"}));
}

void TestImageFiles::failedSecondFileRestoresTheFirst()
{
    const QString folder = makeProject(m_dir, "blocked2", "image/full");
    QVERIFY(writeFile(folder + "/bin/bank1.bin", "earlier bank 1"));
    // A directory named bank2.bin makes the second write fail after the first bank's turn, which
    // is the case where bank1.bin has to be put back.
    QVERIFY(QDir().mkpath(folder + "/bin/bank2.bin")); // a folder in the way of the file
    DeviceImageCompiler compiler;
    const Result<void> built = buildDeviceImage(compiler, ProjectFiles::of(folder));
    QVERIFY(!built);
    QCOMPARE(built.error().action, Failure::Action::Write);
    // The message has the form "Error! Cannot write the file <path>: <reason>".
    QVERIFY2(fileFailureMessage(built.error()).startsWith("Error! Cannot write the file "), qPrintable(fileFailureMessage(built.error())));
    // The path can appear with native separators or joined with the platform separator, so either
    // form is accepted.
    QVERIFY(fileFailureMessage(built.error()).contains(QDir::toNativeSeparators(folder + "/bin/bank2.bin"))
            || fileFailureMessage(built.error()).contains(folder + QDir::separator() + "bin" + QDir::separator() + "bank2.bin"));
    // After "file: " comes the system's reason.
    QVERIFY(fileFailureMessage(built.error()).section("bank2.bin: ", 1).size() > 0);
    // Bank 1 keeps its earlier content and no temporary file remains beside it. Only files are
    // listed, so the bank2.bin directory itself is not counted.
    QCOMPARE(readFile(folder + "/bin/bank1.bin"), QByteArray("earlier bank 1"));
    QCOMPARE(QDir(folder + "/bin").entryList(QDir::Files), QStringList({"bank1.bin"}));
}

void TestImageFiles::failedSecondFileLeavesNoNewFirst()
{
    const QString folder = makeProject(m_dir, "blocked2new");
    QVERIFY(QDir().mkpath(folder + "/bin/bank2.bin"));
    DeviceImageCompiler compiler;
    const Result<void> built = buildDeviceImage(compiler, ProjectFiles::of(folder));
    QVERIFY(!built);
    QCOMPARE(built.error().action, Failure::Action::Write);
    // No fixture and no earlier bank1.bin: once the second write fails, the new bank1.bin must be
    // gone as well, leaving no files at all in bin.
    QVERIFY(QDir(folder + "/bin").entryList(QDir::Files).isEmpty());
}

void TestImageFiles::missingBinFolderIsReported()
{
    const QString folder = makeProject(m_dir, "nobin");
    // With bin removed, the write of bank1.bin is the one that fails. It is reported as a write
    // failure naming that file, and the build does not create the folder.
    QVERIFY(QDir(folder + "/bin").removeRecursively());
    DeviceImageCompiler compiler;
    const Result<void> built = buildDeviceImage(compiler, ProjectFiles::of(folder));
    QVERIFY(!built);
    QCOMPARE(built.error().action, Failure::Action::Write);
    QVERIFY(fileFailureMessage(built.error()).contains("bank1.bin: "));
    QVERIFY(!QFileInfo::exists(folder + "/bin"));
}

void TestImageFiles::compileFailureKeepsEarlierFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message"); // a part of the refusal
    // Each row overwrites one project file with content the build must refuse. The last column is
    // a piece of the expected failure text.
    QTest::newRow("malformed ParGen") << QByteArray("ParGen.xml") << QByteArray("<Par_Gen>")
                                      << "ParGen.xml";
    QTest::newRow("malformed SDO client") << QByteArray("SDO_Client_CANopen.xml")
                                          << QByteArray("<a><b></a>") << "SDO_Client_CANopen.xml";
    // The PDO window's own check refuses it first, in its words.
    QTest::newRow("attribute no number") << QByteArray("PDO_CANopen.xml")
        << QByteArray("<P><Receive_PDO><row COB-ID=\"abc\"/></Receive_PDO></P>")
        << "[Receive PDO] COB-ID must be between";
}

void TestImageFiles::compileFailureKeepsEarlierFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // The data tag goes into the folder name, so each row gets a fresh project.
    const QString folder = makeProject(m_dir, QString("bad-") + QTest::currentDataTag(), "image/full");
    DeviceImageCompiler compiler;
    // A first good build makes the banks whose bytes must survive the failed second build
    // unchanged.
    QVERIFY(buildDeviceImage(compiler, ProjectFiles::of(folder)).has_value());
    const QByteArray bank1 = readFile(folder + "/bin/bank1.bin");
    const QByteArray bank2 = readFile(folder + "/bin/bank2.bin");

    QVERIFY(writeFile(folder + "/" + file, content));
    const Result<void> built = buildDeviceImage(compiler, ProjectFiles::of(folder));
    QVERIFY(!built);
    QVERIFY2(fileFailureMessage(built.error()).contains(message), qPrintable(fileFailureMessage(built.error())));
    QCOMPARE(readFile(folder + "/bin/bank1.bin"), bank1);
    QCOMPARE(readFile(folder + "/bin/bank2.bin"), bank2);
}

void TestImageFiles::gateRefusesBeforeCompiling()
{
    const QString folder = makeProject(m_dir, "gate", "image/full");
    // One enabled uplink row with NumByte 221. That is one above the 220 bytes the gate allows
    // with the full fixture's settings, as the "payload gate" CLI row below shows.
    QVERIFY(writeFile(folder + "/LoRaWAN_SetAccess.xml",
                      "<A><LoRaWAN_Uplink><row Enable=\"Y\" NumByte=\"221\"/></LoRaWAN_Uplink></A>"));
    DeviceImageCompiler compiler;
    const Result<void> built = buildDeviceImage(compiler, ProjectFiles::of(folder));
    // Refused by the gate: nothing was read wrongly or written.
    QVERIFY(!built);
    // Action None with unreadable false marks a refusal by a check rather than a read or write
    // failure. The message is the gate's text alone, with no file or row.
    QCOMPARE(built.error().action, Failure::Action::None);
    QVERIFY(!built.error().unreadable);
    QCOMPARE(fileFailureMessage(built.error()), QString("Error in configuration, Num. Byte not conformed with Max Payload Size"));
    QVERIFY(QDir(folder + "/bin").entryList(QDir::Files).isEmpty());
}

// A project edited outside the windows: what a window refuses at OK is refused by the compile
// too, with the window's message and place, before anything is compiled or written.
void TestImageFiles::windowFaultsStopTheCompile_data()
{
    QTest::addColumn<QStringList>("edits"); // file, text, replacement, ...
    QTest::addColumn<QString>("file");      // of the first fault
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("err");       // what compile prints

    // Node ID 200 is outside 1..127. The parameter window refuses it, but the compiler alone
    // accepts it.
    QTest::newRow("node ID the window refuses")
        << QStringList{"ParGen.xml", "<CANopen_IDDev>5<", "<CANopen_IDDev>200<"} << "ParGen.xml"
        << "" << 0
        << "swz8k20-cli: ParGen.xml: Error CANopen!! ID Device must be between 1 and 127\n";
    // Two faults in two files. The error fields name only ParGen.xml, while the CLI prints both
    // lines, the parameter fault first and the SDO row fault second.
    QTest::newRow("rule on the second page, and a parameter")
        << QStringList{"SDO_Server_CANopen.xml", "NByte=\"4\"", "NByte=\"3\"",
                       "ParGen.xml", "<CANopen_IDDev>5<", "<CANopen_IDDev>0<"}
        << "ParGen.xml" << "" << 0
        << "swz8k20-cli: ParGen.xml: Error CANopen!! ID Device must be between 1 and 127\n"
           "swz8k20-cli: SDO_Server_CANopen.xml: SDO_Write: row 1: Error row 1!! [SDO in Write] "
           "N Byte must be 1 or 2 or 4\n";
    // An empty FPort on row 3 names its list and row, unlike the parameter faults, whose list is
    // empty and whose row is 0.
    QTest::newRow("LoRaWAN FPort left empty")
        << QStringList{"LoRaWAN_SetAccess.xml", "FPort=\"2\"", "FPort=\"\""}
        << "LoRaWAN_SetAccess.xml" << "LoRaWAN_Uplink" << 3
        << "swz8k20-cli: LoRaWAN_SetAccess.xml: LoRaWAN_Uplink: row 3: Error row 3!! [LoraWAN "
           "Uplink] FPort must be between 1 and 223\n";
}

void TestImageFiles::windowFaultsStopTheCompile()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, file);
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, err);
    const QString folder = makeProject(m_dir, QString("window-") + QTest::currentDataTag(),
                                       "image/full");
    // Edits come in triples of file, text to find and replacement, and an incomplete triple at the
    // end is ignored. Each text must occur in its file, so a changed fixture fails here instead of
    // leaving the project unedited.
    for (qsizetype i = 0; i + 2 < edits.size(); i += 3) {
        QByteArray content = readFile(folder + '/' + edits.at(i));
        QVERIFY2(content.contains(edits.at(i + 1).toUtf8()), qPrintable(edits.at(i + 1)));
        // QByteArray::replace changes every occurrence of the text, not just the first.
        QVERIFY(writeFile(folder + '/' + edits.at(i),
                          content.replace(edits.at(i + 1).toUtf8(), edits.at(i + 2).toUtf8())));
    }
    // The compiler alone would take it.
    DeviceImageCompiler alone;
    QVERIFY(alone.compileDeviceImage(ProjectFiles::of(folder)).has_value());

    DeviceImageCompiler compiler;
    const Result<void> built = buildDeviceImage(compiler, ProjectFiles::of(folder));
    QVERIFY(!built);
    QCOMPARE(built.error().action, Failure::Action::None);
    // Only the file name is compared, so the test does not depend on how the error's path is
    // written.
    QCOMPARE(QFileInfo(built.error().file).fileName(), file);
    QCOMPARE(built.error().list, list);
    QCOMPARE(built.error().row, row);
    QVERIFY(QDir(folder + "/bin").entryList(QDir::Files).isEmpty());

    // The CLI refuses the same project with exit code 1 and one line per fault, and it writes no
    // banks either.
    const CliRun run = runCompile(folder);
    QCOMPARE(run.code, 1);
    QCOMPARE(run.err, err);
    QVERIFY(QDir(folder + "/bin").entryList(QDir::Files).isEmpty());
}

void TestImageFiles::cliCompile_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("file"); // written over the fixture; empty: none
    QTest::addColumn<QByteArray>("content");
    // When true, a directory is put where bank2.bin would go, so the second write fails.
    QTest::addColumn<bool>("blockBank2");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("full project") << "image/full" << QByteArray() << QByteArray() << false << 0 << QString();
    // With an empty fixture name the project still compiles, and the banks have the same fixed
    // sizes.
    QTest::newRow("empty project") << "" << QByteArray() << QByteArray() << false << 0 << QString();
    QTest::newRow("malformed XML") << "image/full" << QByteArray("SDO_Server_CANopen.xml") << QByteArray("<S><SDO_Read>")
                                   << false << 1 << QString("Error! Cannot read the file ");
    // The window's check names it first, as `check` lists it.
    QTest::newRow("attribute no number") << "image/full" << QByteArray("SDO_Server_CANopen.xml")
        << QByteArray("<S><SDO_Read><row Index=\"1\" SubIndex=\"one\"/></SDO_Read></S>") << false << 1
        << QString("swz8k20-cli: SDO_Server_CANopen.xml: SDO_Read: row 1: Error row 1!! [SDO in "
                   "Read] Index must be between");
    QTest::newRow("unwritable bank file") << "image/full" << QByteArray() << QByteArray() << true << 1
                                          << QString("Error! Cannot write the file ");
    // The gate's message, then which rule and which limit.
    QTest::newRow("payload gate") << "image/full" << QByteArray("LoRaWAN_SetAccess.xml")
        << QByteArray("<A><LoRaWAN_Uplink><row Enable=\"N\" NumByte=\"x\"/>"
                      "<row Enable=\"Y\" NumByte=\"x\"/><row Enable=\"Y\" NumByte=\"300\"/>"
                      "</LoRaWAN_Uplink></A>") << false << 1
        << QString("swz8k20-cli: Error in configuration, Num. Byte not conformed with Max Payload "
                   "Size\nswz8k20-cli: LoRaWAN Uplink, row 2: Num. Byte x, but it must be between 0 "
                   "and 220 with the Max Payload Size of 222 bytes (EU868, data rate 5 - LoRa: "
                   "SF7/125kHz 5470 [bit/s]).\nswz8k20-cli: 1 more enabled rules do not fit "
                   "either.\n");
}

void TestImageFiles::cliCompile()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, blockBank2);
    QFETCH(int, code);
    QFETCH(QString, message);

    const QString folder = makeProject(m_dir, QString("cli-") + QTest::currentDataTag(), fixture);
    if (!file.isEmpty())
        QVERIFY(writeFile(folder + "/" + file, content));
    if (blockBank2)
        QVERIFY(QDir().mkpath(folder + "/bin/bank2.bin"));
    const CliRun run = runCompile(folder);
    QCOMPARE(run.code, code);
    // On success the CLI prints one summary line with both sizes, and the banks equal what
    // compileDeviceImage alone makes of the same project.
    if (code == 0) {
        QCOMPARE(run.err, "swz8k20-cli: bank1.bin 2048 bytes, bank2.bin 65536 bytes written\n");
        QCOMPARE(readFile(folder + "/bin/bank1.bin").size(), 2048);
        QCOMPARE(readFile(folder + "/bin/bank2.bin").size(), 65536);
        // A project the windows accept compiles to what the compiler alone makes of it.
        DeviceImageCompiler compiler;
        QVERIFY(compiler.compileDeviceImage(ProjectFiles::of(folder)).has_value());
        QCOMPARE(readFile(folder + "/bin/bank1.bin"), compiler.bank1().used());
        QCOMPARE(readFile(folder + "/bin/bank2.bin"), compiler.bank2().used());
        // --quiet drops the summary line, leaving the error stream empty.
        const CliRun quiet = runCompile(folder, {"--quiet"});
        QCOMPARE(quiet.code, 0);
        QCOMPARE(quiet.err, QString());
    } else {
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A failed compile leaves no bank1.bin, also when the failure is at bank2.bin.
        QVERIFY(!QFileInfo::exists(folder + "/bin/bank1.bin"));
    }
}

void TestImageFiles::cliCompileWhenAFolderSyncFails_data()
{
#ifdef Q_OS_WIN
    // Skipping in the _data function skips every row of the test.
    QSKIP("the folder sync can be made to fail on Linux only");
#endif
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("bank");
    // Each row makes one folder call fail with EIO, during the write of the given bank: the folder
    // open for bank 1, or the folder sync for bank 1 or bank 2.
    QTest::newRow("open of bank1.bin's folder") << int(write_faults::Call::OpenFolder) << 1;
    QTest::newRow("sync of bank1.bin's folder") << int(write_faults::Call::SyncFolder) << 1;
    QTest::newRow("sync of bank2.bin's folder") << int(write_faults::Call::SyncFolder) << 2;
}

// The banks are already renamed when their folder fails to sync: the compile still fails, and
// the earlier banks are back.
void TestImageFiles::cliCompileWhenAFolderSyncFails()
{
    QFETCH(int, call);
    QFETCH(int, bank);
    const QString folder = makeProject(m_dir, QString("cli-") + QTest::currentDataTag(), "image/full");
    QVERIFY(writeFile(folder + "/bin/bank1.bin", "earlier bank 1"));
    QVERIFY(writeFile(folder + "/bin/bank2.bin", "earlier bank 2"));
    // The fault is cleared before any comparison, because a failing QCOMPARE returns at once and
    // would otherwise leave the fault armed for later tests.
    write_faults::failCall(write_faults::Call(call), bank, EIO);
    const CliRun run = runCompile(folder);
    write_faults::clear();
    QCOMPARE(run.code, 1);
    // cleanPath drops doubled or trailing separators, so the expected path matches the one in the
    // message. The reason is the system's text for EIO.
    const QString bankPath = QDir::cleanPath(folder) + QDir::separator() + "bin" + QDir::separator()
                             + QString("bank%1.bin").arg(bank);
    QCOMPARE(run.err, "swz8k20-cli: Error! Cannot write the file " + bankPath + ": " + qt_error_string(EIO) + "\n");
    QCOMPARE(readFile(folder + "/bin/bank1.bin"), QByteArray("earlier bank 1"));
    QCOMPARE(readFile(folder + "/bin/bank2.bin"), QByteArray("earlier bank 2"));
    // Hidden files are listed too, so a leftover dot file from the write would make the list
    // differ.
    QCOMPARE(QDir(folder + "/bin").entryList(QDir::Files | QDir::Hidden), QStringList({"bank1.bin", "bank2.bin"}));
}

void TestImageFiles::cliWarnsAboutRowsLeftOut()
{
    const QString folder = makeProject(m_dir, "cli-many");
    QByteArray rows;
    // 515 rows against a limit of 512: 515 - 512 = 3 rows are left out, which the warning must
    // state.
    for (int i = 0; i < 515; ++i)
        rows += "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"1\"/>";
    QVERIFY(writeFile(folder + "/SDO_Server_CANopen.xml", "<S><SDO_Write>" + rows + "</SDO_Write></S>"));
    const CliRun run = runCompile(folder);
    // Rows that are left out give a warning, not a failure, so the exit code stays 0.
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains("Warning! Only the first 512 rows of the list SDO_Write")
                 && run.err.contains("3 more are left out"),
             qPrintable(run.err));
    QCOMPARE(run.err.count('\n'), 2); // the warning and what was written
}

void TestImageFiles::cliRunsAsAProgram()
{
    const QString folder = makeProject(m_dir, "cli-process", "image/full");
    QProcess process;
    // Runs the built CLI executable as a real process, so the exit code and stderr pass through
    // the program's own main rather than runCli.
    process.start(QStringLiteral(SWZ_CLI_PATH), {"compile", folder});
    // waitForFinished returns false if the process has not ended within 30 seconds.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(readFile(folder + "/bin/bank1.bin").size(), 2048);

    QProcess missing;
    // A folder that does not exist gives exit code 1 and a "not a project folder" message on
    // stderr.
    missing.start(QStringLiteral(SWZ_CLI_PATH), {"compile", m_dir.filePath("no-such-project")});
    QVERIFY(missing.waitForFinished(30000));
    QCOMPARE(missing.exitCode(), 1);
    QVERIFY(missing.readAllStandardError().contains("not a project folder"));
}

// Makes a main that runs every private slot in declaration order under a QCoreApplication. The moc
// include supplies the meta-object, because the class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestImageFiles)
#include "test_image_files.moc"
