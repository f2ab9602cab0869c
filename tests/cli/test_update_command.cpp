// The update command runs only against 127.0.0.1: a scripted echo client or the local ICMP
// echo, and the stand-in updater. Limits are injected so that nothing waits out 5 s or 150 s.
#include "cli_run.h"

#include "core/project/app_state.h"
#include "cli/update_command.h"
#include "core/image/image_support.h"
#include "core/text/text_table.h"
#include "core/update/update_test_support.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using image_support::makeProject;
using testing_support::FakeClock;
using testing_support::FakeEchoClient;
using testing_support::FakeLauncher;
using testing_support::putFirmware;
using testing_support::readFile;
using testing_support::writeFile;

Q_DECLARE_METATYPE(UpdateOption)

class TestUpdateCommand : public QObject
{
    Q_OBJECT

private slots:
    void updatesThroughTheStandIn_data();
    void updatesThroughTheStandIn();
    void failuresStopWithAMessage_data();
    void failuresStopWithAMessage();
    void updaterLimitIsInjected();
    void badAddressGetsTheWindowsMessage_data();
    void badAddressGetsTheWindowsMessage();
    void limitOption_data();
    void limitOption();
    void limitStopsTheWaitForTheRealUpdater();
    void helpNamesTheLimit();
    void realEchoOfTheLoopback();
    void jobThatCannotBeWrittenStartsNothing();
    void folderTheJobCannotNameIsRefused();
    void speaksEnglishWhateverTheLanguage();
};

namespace {

// Fixture builds a temporary install: an "exe" folder inside a QTemporaryDir, a project made by
// makeProject, firmware in the master folder beside that folder, and seams that point at the
// fixture's own echo client, clock and launcher. clock is declared before echo because echo is
// built with it. dir is declared first, so it is destroyed last and removes every file a test
// leaves behind.
struct Fixture
{
    Fixture()
    {
        // executable names a folder, not a program file. It is created so that Workspace::beside,
        // the updater install and updateJobPath all have a real place to work in.
        executable = dir.filePath("exe");
        QDir().mkpath(executable);
        project = makeProject(dir, "Plant", "image/full");
        // The firmware a real install has in its MASTER folder.
        putFirmware(Workspace::beside(executable).masterFolder);
        // The seams hold plain pointers to fixture members. A test that points a seam at a local
        // object, such as a launcher, must keep that object alive until run returns.
        seams.echo = &echo;
        seams.clock = &clock;
        seams.launcher = &launcher;
        seams.executableFolder = executable;
        // By default the echo client answers once with data, so the device check succeeds. Tests
        // that need a failing check replace the script before calling run.
        echo.script = {FakeEchoClient::data()};
    }

    // runCommand supplies the output and error devices and captures them, with the exit code, in
    // the returned CliRun. The lambda captures by reference and reads seams only when the command
    // runs, so changes made to f.seams after construction still take effect.
    CliRun run(const QStringList &arguments)
    {
        return runCommand([&](QIODevice &out, QIODevice &err) {
            return runUpdateCommand(arguments, out, err, seams);
        });
    }
    // The tests treat the existence of this file as proof that the updater process ran. Its
    // content is compared against the job content.
    QString ran() const { return executable + "/updater-ran.txt"; }
    // The path goes through the same updateJobPath call with native separators, so tests can check
    // whether the command wrote or left the job file.
    QString job() const { return updateJobPath(QDir::toNativeSeparators(executable)); }

    QTemporaryDir dir;
    QString executable;
    QString project;
    FakeClock clock;
    FakeEchoClient echo{clock};
    // This launcher waits up to 10000 ms on the steady clock. That is long enough for the default
    // updater to finish in the tests that keep it.
    ProcessLauncher launcher{steadyClock(), 10000};
    UpdateSeams seams;
};

} // namespace

// Each row gives the extra options, the UpdateOption they should produce and the read-back flag.
// The "defaults" row shows that no options means FirmwareAndConfiguration with read back on.
void TestUpdateCommand::updatesThroughTheStandIn_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<UpdateOption>("option");
    QTest::addColumn<bool>("readBack");

    QTest::newRow("defaults") << QStringList{} << UpdateOption::FirmwareAndConfiguration << true;
    QTest::newRow("firmware") << QStringList{"--option", "firmware"} << UpdateOption::Firmware << true;
    QTest::newRow("configuration, no read back")
        << QStringList{"--no-read-back", "--option", "configuration"} << UpdateOption::Configuration
        << false;
}

// This test runs a full successful update to the loopback address. It then checks the echo
// targets, the compiled bank files, the job file, the updater's record and the address stored in
// Corvane.xml.
void TestUpdateCommand::updatesThroughTheStandIn()
{
    QFETCH(QStringList, options);
    QFETCH(UpdateOption, option);
    QFETCH(bool, readBack);

    Fixture f;
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    // The sleep variable is cleared so the updater ends at once. A value left in the environment
    // would otherwise hold the run against the launcher's limit.
    qunsetenv("SWZ_STANDIN_SLEEP_MS");
    const CliRun run = f.run(QStringList{f.project, "127.0.0.1"} + options);
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY2(run.err.isEmpty(), run.err.constData());

    // The expected list shows two echo requests, both to the address given on the command line.
    QCOMPARE(f.echo.targets, (QStringList{"127.0.0.1", "127.0.0.1"}));
    // The compiled banks land in the project's bin folder with fixed sizes of 2048 and 65536
    // bytes.
    QCOMPARE(QFileInfo(f.project + "/bin/bank1.bin").size(), 2048);
    QCOMPARE(QFileInfo(f.project + "/bin/bank2.bin").size(), 65536);

    // The expected job is built by the same updateJobContent call the command uses, from the
    // address split into four octet strings. The comparison therefore checks the inputs the
    // command passed, not the file format.
    UpdateRequest request{{"127", "0", "0", "1"}, option, readBack};
    const QByteArray job = updateJobContent(
        request, Workspace::beside(f.executable).masterFolder, QDir::toNativeSeparators(f.project));
    QCOMPARE(readFile(f.job()), job);
    const QByteArray record = readFile(f.ran());
    // endsWith allows the updater's record to hold other text before the job content.
    QVERIFY2(record.endsWith(job), record.constData());
    // The address also reaches Corvane.xml in the executable folder, inside an ipaddress element.
    QVERIFY(readFile(f.executable + "/Corvane.xml").contains("<ipaddress>127.0.0.1</ipaddress>"));
}

// breakFile follows a small convention: an empty string changes nothing, "-firmware" deletes the
// firmware file, a bare file name is overwritten with malformed XML, and "name:NumByte" raises
// NumByte from 10 to 999 in that file. code is 1 for a failed run and 2 for refused arguments.
// pinged tells whether any echo was attempted.
void TestUpdateCommand::failuresStopWithAMessage_data()
{
    QTest::addColumn<QStringList>("arguments"); // @ is the project folder
    QTest::addColumn<QList<FakeEchoClient::Answer>>("echo");
    QTest::addColumn<QString>("breakFile"); // malformed XML, or "NumByte" too large in it
    QTest::addColumn<bool>("installUpdater");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("pinged");

    const QList<FakeEchoClient::Answer> replies{FakeEchoClient::data()};
    // These three rows differ only in the echo answer: a timeout, an error and a check that cannot
    // run. Each fails with code 1 after the echo has been tried, and each gives its own message.
    QTest::newRow("device not found") << QStringList{"@", "127.0.0.1"}
                                      << QList{FakeEchoClient::timeout()} << "" << true << 1
                                      << "Device Not Found!" << true;
    QTest::newRow("echo fails") << QStringList{"@", "127.0.0.1"}
                                << QList{FakeEchoClient::error("no route")} << "" << true << 1
                                << "Error!!! Check the Ip Address" << true;
    QTest::newRow("no ICMP") << QStringList{"@", "127.0.0.1"}
                             << QList{FakeEchoClient::cannotRun("no socket")} << "" << true << 1
                             << "Error! The device check cannot run: no socket" << true;
    // In this row the device answers, but no updater is installed, so the run fails only when the
    // program is started.
    QTest::newRow("no updater") << QStringList{"@", "127.0.0.1"} << replies << "" << false << 1
                                << "Error! Cannot start the program " << true;
    // pinged is false here, so a project file that cannot be read stops the run before any echo is
    // sent.
    QTest::newRow("malformed section file") << QStringList{"@", "127.0.0.1"} << replies
                                            << "PDO_CANopen.xml" << true << 1
                                            << "Error! Cannot read the file " << false;
    QTest::newRow("payload too large") << QStringList{"@", "127.0.0.1"} << replies
                                       << "LoRaWAN_SetAccess.xml:NumByte"
                                       << true << 1 << "Num. Byte not conformed" << false;
    // A fresh install has no firmware file: nothing is sent, and the way on is named.
    QTest::newRow("no firmware file") << QStringList{"@", "127.0.0.1"} << replies << "-firmware"
                                      << true << 1
                                      << "Error! The firmware file " << false;
    // When the firmware is absent and firmware alone was asked for, the message points to --option
    // configuration as the way to go on.
    QTest::newRow("no firmware file, firmware alone")
        << QStringList{"@", "127.0.0.1", "--option", "firmware"} << replies << "-firmware" << true
        << 1 << "swz8k20-cli: update: --option configuration updates the configuration alone\n"
        << false;
    // "@/nowhere" becomes a path below the project folder. It is not a project, so the run stops
    // before any echo.
    QTest::newRow("missing folder") << QStringList{"@/nowhere", "127.0.0.1"} << replies << ""
                                    << true << 1 << "not a project folder" << false;
    // A host name is refused as an argument error with exit code 2 and the address message, before
    // any echo is tried.
    QTest::newRow("name instead of address") << QStringList{"@", "localhost"} << replies << ""
                                             << true << 2 << "Error!!! Check the Ip Address"
                                             << false;
    QTest::newRow("three octets") << QStringList{"@", "127.0.1"} << replies << "" << true << 2
                                  << "Error!!! Check the Ip Address" << false;
    // "all" is not a known --option value, so the run prints the usage text and exits with code 2.
    QTest::newRow("unknown option") << QStringList{"@", "127.0.0.1", "--option", "all"} << replies
                                    << "" << true << 2 << "usage:" << false;
    QTest::newRow("no address") << QStringList{"@"} << replies << "" << true << 2 << "usage:"
                                << false;
}

// This test applies the row's damage to the install or project, runs the command, then checks the
// exit code, the message, whether an echo happened, that the updater never ran, and the time
// taken.
void TestUpdateCommand::failuresStopWithAMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<FakeEchoClient::Answer>, echo);
    QFETCH(QString, breakFile);
    QFETCH(bool, installUpdater);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, pinged);

    Fixture f;
    if (installUpdater)
        QVERIFY(testing_support::installStandInUpdater(f.executable));
    f.echo.script = echo;
    // "-firmware" is a marker value, not a file name. It deletes the firmware file that Fixture
    // placed in the master folder.
    if (breakFile == "-firmware") {
        QVERIFY(QFile::remove(Workspace::beside(f.executable).masterFolder + "/SimZ8K20.sim"));
    } else if (!breakFile.isEmpty()) {
        // section(':', 0, 0) keeps the text before the first colon. For
        // "LoRaWAN_SetAccess.xml:NumByte" that is the file name, and a name without a colon is
        // kept whole.
        const QString path = f.project + '/' + breakFile.section(':', 0, 0);
        if (!breakFile.contains(':')) {
            QVERIFY(writeFile(path, "<Root><open></Root>"));
        } else {
            QByteArray content = readFile(path);
            // The presence of NumByte="10" is checked first, so the replacement is known to change
            // the file before the run reads it.
            QVERIFY(content.contains("NumByte=\"10\""));
            QVERIFY(writeFile(path, content.replace("NumByte=\"10\"", "NumByte=\"999\"")));
        }
    }
    // replaceInStrings swaps "@" inside each argument, so "@/nowhere" becomes the project path
    // followed by "/nowhere".
    arguments.replaceInStrings("@", f.project);
    QElapsedTimer timer;
    timer.start();
    const CliRun run = f.run(arguments);
    QCOMPARE(run.code, code);
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    // An echo counts as tried when the fake client recorded any target.
    QCOMPARE(!f.echo.targets.isEmpty(), pinged);
    QVERIFY(!QFile::exists(f.ran()));
    // The job file is required to be absent only for rows that stopped before the echo.
    if (!pinged)
        QVERIFY(!QFile::exists(f.job()));
    // The 3000 ms bound holds only if the device check waited on the FakeClock and not on real
    // time.
    QVERIFY(timer.elapsed() < 3000); // the 5 s check ran on the fake clock
}

// This test gives the updater a 3000 ms sleep and a launcher that waits only 200 ms. The command
// must return 0 with a "still running" note well before the updater ends. QTRY_VERIFY then polls,
// by default for up to five seconds, until the updater's record appears.
void TestUpdateCommand::updaterLimitIsInjected()
{
    Fixture f;
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    qputenv("SWZ_STANDIN_SLEEP_MS", "3000");
    ProcessLauncher shortWait(steadyClock(), 200);
    f.seams.launcher = &shortWait;
    QElapsedTimer timer;
    timer.start();
    const CliRun run = f.run({f.project, "127.0.0.1"});
    // The variable is cleared right after the run so later tests in the same process do not
    // inherit the 3000 ms sleep.
    qunsetenv("SWZ_STANDIN_SLEEP_MS");
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains("the updater is still running"), run.err.constData());
    QVERIFY(timer.elapsed() < 2500);
    QTRY_VERIFY(QFile::exists(f.ran()));
}

// Each row is refused by the same check: host names, wrong octet counts, octets above 255 or with
// four digits, empty or blank octets, signs, hexadecimal and the empty string.
void TestUpdateCommand::badAddressGetsTheWindowsMessage_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("host name") << "localhost";
    QTest::newRow("dotted host name") << "gateway.local";
    QTest::newRow("three octets") << "127.0.1";
    QTest::newRow("five octets") << "127.0.0.0.1";
    QTest::newRow("octet over 255") << "127.0.0.256";
    QTest::newRow("four-digit octet") << "127.0.0.0001";
    QTest::newRow("empty octet") << "127..0.1";
    QTest::newRow("blank inside") << "127.0.0. 1";
    QTest::newRow("sign") << "127.0.0.+1";
    QTest::newRow("hexadecimal") << "0x7f.0.0.1";
    QTest::newRow("empty") << "";
}

void TestUpdateCommand::badAddressGetsTheWindowsMessage()
{
    QFETCH(QString, address);

    Fixture f;
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    // As in a fresh process: no text loaded yet.
    uiTexts().clear();
    const CliRun run = f.run({f.project, address});
    QCOMPARE(run.code, 2);
    // Standard error must hold exactly one line: the program prefix, the message and a newline.
    QCOMPARE(run.err, QByteArray("swz8k20-cli: Error!!! Check the Ip Address\n"));
    QVERIFY(run.out.isEmpty());
    // Refused before anything was compiled, sent, stored or started.
    QVERIFY(f.echo.targets.isEmpty());
    QVERIFY(!QFile::exists(f.project + "/bin/bank1.bin"));
    QVERIFY(!QFile::exists(f.executable + "/Corvane.xml"));
    QVERIFY(!QFile::exists(f.job()));
    QVERIFY(!QFile::exists(f.ran()));
}

// limitMs is the limit the launcher must receive. It is -1 in refused rows, where it is never
// read. refusal is compared as a prefix of standard error.
void TestUpdateCommand::limitOption_data()
{
    QTest::addColumn<QStringList>("arguments"); // @ is the project folder
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("limitMs"); // the launcher's limit when it was called
    QTest::addColumn<QString>("refusal"); // how standard error begins when refused

    const QStringList update{"@", "127.0.0.1"};
    // With no --limit, the launcher receives kUpdaterWaitMs.
    QTest::newRow("not given") << update << 0 << kUpdaterWaitMs << QString();
    QTest::newRow("one second") << update + QStringList{"--limit", "1"} << 0 << qint64(1000)
                                << QString();
    QTest::newRow("seven seconds first") << QStringList{"--limit", "7"} + update << 0
                                         << qint64(7000) << QString();
    QTest::newRow("between the others")
        << QStringList{"@", "--limit", "30", "127.0.0.1", "--no-read-back"} << 0 << qint64(30000)
        << QString();
    // "010" is read as decimal 10, giving 10000 ms, not as an octal number.
    QTest::newRow("leading zero") << update + QStringList{"--limit", "010"} << 0 << qint64(10000)
                                  << QString();
    QTest::newRow("a day") << update + QStringList{"--limit", "86400"} << 0 << qint64(86400000)
                           << QString();
    // The largest accepted value is 2147483647 seconds. Multiplied as qint64 this gives
    // 2147483647000 ms, so the conversion to milliseconds must not use 32 bits. One more,
    // 2147483648, is refused below.
    QTest::newRow("largest") << update + QStringList{"--limit", "2147483647"} << 0
                             << qint64(2147483647) * 1000 << QString();
    QTest::newRow("last given counts") << update + QStringList{"--limit", "5", "--limit", "9"}
                                       << 0 << qint64(9000) << QString();

    // Each wrong row appends the bad --limit after the project and address and expects exit code
    // 2. By default it also expects standard error to begin with the update usage line.
    const auto wrong = [&](const char *tag, const QStringList &limit,
                           const QString &refusal = "usage: swz8k20-cli update") {
        QTest::newRow(tag) << update + limit << 2 << qint64(-1) << refusal;
    };
    wrong("zero", {"--limit", "0"});
    wrong("zeros", {"--limit", "000"});
    wrong("negative", {"--limit", "-5"});
    wrong("plus sign", {"--limit", "+5"});
    wrong("fraction", {"--limit", "1.5"});
    wrong("unit", {"--limit", "5s"});
    wrong("words", {"--limit", "soon"});
    wrong("hexadecimal", {"--limit", "0x10"});
    wrong("blank before", {"--limit", " 5"});
    wrong("empty", {"--limit", ""});
    wrong("too large", {"--limit", "2147483648"});
    wrong("no value", {"--limit"});
    // No option of its own: named in one line.
    wrong("equals sign", {"--limit=5"},
          "swz8k20-cli: update: unknown option --limit=5; see swz8k20-cli update --help\n");
}

// A FakeLauncher replaces the real one and records each call with the limit it was given, so no
// process is started.
void TestUpdateCommand::limitOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(qint64, limitMs);
    QFETCH(QString, refusal);

    Fixture f;
    FakeLauncher launcher;
    f.seams.launcher = &launcher;
    arguments.replaceInStrings("@", f.project);
    const CliRun run = f.run(arguments);
    QVERIFY2(run.code == code, run.err.constData());
    // A refused row must stop before everything else: no echo, no launch and no job file.
    if (code == 2) {
        QVERIFY2(run.err.startsWith(refusal.toUtf8()), run.err.constData());
        QVERIFY(f.echo.targets.isEmpty());
        QVERIFY(launcher.calls.isEmpty());
        QVERIFY(!QFile::exists(f.job()));
        return;
    }
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(launcher.calls.size(), 1);
    // The limit reaches the launcher per call, in milliseconds.
    QCOMPARE(launcher.calls[0].limitMs, limitMs);
    // The limit holds for this run only: the launcher given keeps its own.
    QCOMPARE(launcher.limit(), kUpdaterWaitMs);
}

// Here the real launcher may wait 10 s and the updater sleeps 3 s, but --limit 1 ends the wait
// after about one second. The run must therefore take at least 1000 ms and less than 3000 ms, and
// still exit with 0 and the "still running" note.
void TestUpdateCommand::limitStopsTheWaitForTheRealUpdater()
{
    Fixture f; // its launcher would wait up to 10 s, long enough for the stand-in to end
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    qputenv("SWZ_STANDIN_SLEEP_MS", "3000");
    QElapsedTimer timer;
    timer.start();
    const CliRun run = f.run({f.project, "127.0.0.1", "--limit", "1"});
    const qint64 took = timer.elapsed();
    qunsetenv("SWZ_STANDIN_SLEEP_MS");
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY2(run.err.contains("the updater is still running"), run.err.constData());
    QVERIFY2(took >= 1000 && took < 3000, qPrintable(QString::number(took)));
    QVERIFY(QFile::exists(f.ran()));
}

// --help exits with 0 and names the limit twice: in the usage line as "[--limit SECONDS]" and as
// an indented option entry.
void TestUpdateCommand::helpNamesTheLimit()
{
    Fixture f;
    const CliRun run = f.run({"--help"});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains("[--limit SECONDS]"), run.out.constData());
    QVERIFY2(run.out.contains("  --limit "), run.out.constData());
}

// This test first sends one real ICMP echo with a 400 ms wait. It is skipped only when the echo
// cannot run or fails with an error; a timeout lets it go on.
void TestUpdateCommand::realEchoOfTheLoopback()
{
    IcmpEchoClient icmp;
    const EchoReply probe = icmp.ping("127.0.0.1", "probe", 400);
    if (probe.kind == EchoReply::Kind::CannotRun || probe.kind == EchoReply::Kind::Error)
        QSKIP(qPrintable("cannot send to 127.0.0.1 here: " + probe.error));

    Fixture f;
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    qunsetenv("SWZ_STANDIN_SLEEP_MS");
    // Null echo and clock seams make the command use its own echo client and clock. totalMs of
    // 2000 caps how long the device check may take.
    f.seams.echo = nullptr; // the real echo, to the loopback address only
    f.seams.clock = nullptr;
    f.seams.limits.totalMs = 2000;
    const CliRun run = f.run({f.project, "127.0.0.1"});
    QVERIFY2(run.code == 0, run.err.constData());
    // The record shows that the loopback address reached the updater inside an IP_Address_Dev
    // element.
    QVERIFY(readFile(f.ran()).contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
}

// The job file is what the updater acts on: when it cannot be written, nothing may start.
void TestUpdateCommand::jobThatCannotBeWrittenStartsNothing()
{
    // A folder created at the job path makes the write fail with "Not a regular file". The run
    // exits with 1, never starts the updater and leaves the folder in place.
    Fixture f;
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    QVERIFY(QDir().mkpath(f.job())); // nothing can replace a folder
    const CliRun run = f.run({f.project, "127.0.0.1"});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("Error! Cannot write the file ") && run.err.contains("Not a regular file"),
             run.err.constData());
    QVERIFY(!QFile::exists(f.ran()));
    QVERIFY(QFileInfo(f.job()).isDir());
}

// This test renames the project so its folder name holds the control character \x01. The run must
// be refused with exit code 1 before any echo, job file, updater start or compiled bank.
void TestUpdateCommand::folderTheJobCannotNameIsRefused()
{
#ifdef Q_OS_WIN
    QSKIP("Windows folder names cannot hold control characters");
#endif
    Fixture f;
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    const QString odd = f.dir.filePath(QStringLiteral("Plant\x01Two"));
    QVERIFY(QDir().rename(f.project, odd));
    const CliRun run = f.run({odd, "127.0.0.1"});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("Error! The job file of the updater cannot name the folder "),
             run.err.constData());
    QVERIFY(f.echo.targets.isEmpty());
    QVERIFY(!QFile::exists(f.job()));
    QVERIFY(!QFile::exists(f.ran()));
    QVERIFY(!QFile::exists(odd + "/bin/bank1.bin"));
}

// The configurator is set to German; the command line still speaks English, and the choice
// stays in Corvane.xml.
void TestUpdateCommand::speaksEnglishWhateverTheLanguage()
{
    // The saved settings choose German. When the device is not found, standard error still carries
    // the English line. Afterwards the settings file still names Deutsch.
    Fixture f;
    QVERIFY(testing_support::installStandInUpdater(f.executable));
    const QString settings = Workspace::beside(f.executable).settingsFile();
    AppState state;
    state.language = "Deutsch";
    QVERIFY(saveSettings(settings, state));
    f.echo.script = {FakeEchoClient::timeout()};
    const CliRun run = f.run({f.project, "127.0.0.1"});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("swz8k20-cli: Device Not Found!\n"), run.err.constData());
    // The German language file was there to be loaded, and says it otherwise.
    TextTable germanTable;
    // loadLanguage takes the name as a variable, so it is checked to still read Deutsch. That
    // makes the comparison below one against the German table.
    QString language = "Deutsch";
    loadLanguage(germanTable, Workspace::beside(f.executable).languageFolder, language);
    QCOMPARE(language, QString("Deutsch"));
    const QString german = germanTable.text(text::kUpdateDeviceNotFound);
    QVERIFY(german != "Device Not Found!");
    QVERIFY(!run.err.contains(german.toUtf8()));
    QCOMPARE(readSettings(settings).language, QString("Deutsch"));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which gives the event loop that QTRY_VERIFY and
// the launched processes rely on.
QTEST_GUILESS_MAIN(TestUpdateCommand)
#include "test_update_command.moc"
