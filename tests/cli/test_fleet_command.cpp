// The fleet roll-out: many projects from one template and a devices file, checked whole before
// anything is written, and written whole or not at all.
#include "cli/commands.h"
#include "cli/eds_command.h"
#include "cli/fleet_command.h"
#include "cli_run.h"
#include "core/files/write_faults.h"
#include "core/workflows/fleet.h"
#include "test_support.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Handed to every roll-out and eds run, so generated files carry the same timestamp and can be
// compared byte for byte.
const QDateTime kMoment(QDate(2026, 12, 31), QTime(12, 30));

QString templateFolder()
{
    return qEnvironmentVariable("SWZ_TEST_DATA") + QStringLiteral("/cli/sound");
}

// Maps each entry below root, hidden and system ones included, to its bytes. Entries that cannot
// be opened as files, such as folders, map to "<folder>". Comparing two snapshots proves nothing
// was created, removed or changed.
QMap<QString, QByteArray> treeOf(const QString &root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        tree.insert(QDir(root).relativeFilePath(path),
                    file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
    }
    return tree;
}

// Runs the fleet command in process with the fixed clock and collects its exit code, standard
// output and standard error into a CliRun.
CliRun fleet(const QStringList &arguments)
{
    return runCommand([&](QIODevice &out, QIODevice &err) {
        return runFleetCommand(arguments, out, err, [] { return kMoment; });
    });
}

// The cells of a CSV file written by the roll-out, by its header's names.
QList<QMap<QString, QString>> csvRows(const QByteArray &bytes, char separator)
{
    // Splits on newlines and on the separator only, with no quote handling, which is enough for
    // the files the roll-out writes in these tests.
    QList<QByteArray> lines = bytes.split('\n');
    QList<QMap<QString, QString>> rows;
    // Trimming removes a trailing carriage return, so CRLF files read the same as LF ones.
    const QList<QByteArray> header = lines.takeFirst().trimmed().split(separator);
    for (const QByteArray &line : lines) {
        // Empty lines, such as the one after the final newline, are skipped rather than becoming
        // rows of empty cells.
        if (line.trimmed().isEmpty())
            continue;
        const QList<QByteArray> cells = line.trimmed().split(separator);
        QMap<QString, QString> row;
        for (int i = 0; i < header.size(); ++i)
            row.insert(QString::fromUtf8(header.at(i)), QString::fromUtf8(cells.value(i)));
        rows.append(row);
    }
    return rows;
}

} // namespace

class TestFleetCommand : public QObject
{
    Q_OBJECT

private slots:
    // Fault injection is global, so it is cleared after every test; a test that fails half-way
    // cannot leave later tests with failing writes.
    void cleanup() { write_faults::clear(); }
    void projectsAreWhatCompileAndEdsMake();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void generatedKeysAreWellFormedAndDistinct();
    void aFullDiskHalfWayLeavesNothing();
    void cancellingLeavesNothing();
    void helpAndWrongArguments();
};

void TestFleetCommand::projectsAreWhatCompileAndEdsMake()
{
    QTemporaryDir dir;
    const QString devices = dir.filePath(QStringLiteral("devices.csv"));
    // A BOM, semicolons, a quoted cell, an alias in another case and a name with an accent.
    QVERIFY(writeFile(devices,
                      "\xEF\xBB\xBFname;IP_ADDRESS;canopen_iddev;baud_rate;dev_eui;dev_addr;"
                      "nwk_s_key;app_s_key\r\n"
                      "\"Pumpe S\xC3\xBC" "d\";10.0.0.11;11;125k;00-11-22-33-44-55-66-77;26011111;"
                      "000102030405060708090A0B0C0D0E0F;0F0E0D0C0B0A09080706050403020100\r\n"
                      "gw-2;10.0.0.12;12;;;26 01 11 12;;\r\n"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const CliRun run = fleet({templateFolder(), devices, out});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.contains("warning: " + devices.toUtf8() + ":3: No DevEUI"), run.err);
    QVERIFY(run.err.contains("2 gateways written"));

    for (const QString name : {QStringLiteral("Pumpe S\u00fcd"), QStringLiteral("gw-2")}) {
        const QString made = out + QStringLiteral("/PROJECTS/") + name;
        // The same folder compiled and described by the commands gives the same bytes.
        const QString copy = dir.filePath(QStringLiteral("copy-") + name);
        // The bin folder is made because compile writes the bank files there.
        QVERIFY(QDir().mkpath(copy + QStringLiteral("/bin")));
        for (const QString &file : QDir(made).entryList(QDir::Files))
            QVERIFY(QFile::copy(made + u'/' + file, copy + u'/' + file));
        // Removed so the EDS compared below is made by the eds command alone.
        QFile::remove(copy + u'/' + name + QStringLiteral(".eds"));
        QCOMPARE(cli({QStringLiteral("compile"), copy, QStringLiteral("--quiet")}).code, 0);
        for (const char *bank : {"/bin/bank1.bin", "/bin/bank2.bin"}) {
            const QByteArray written = readFile(made + QLatin1String(bank));
            QCOMPARE(written.size() > 0, true);
            // Both banks must be non-empty and equal to what compile makes from the same files, so
            // the roll-out builds banks the same way as the compile command.
            QVERIFY2(written == readFile(copy + QLatin1String(bank)), bank);
        }
        const QString eds = copy + u'/' + name + QStringLiteral(".eds");
        const CliRun edsRun = runCommand([&](QIODevice &o, QIODevice &e) {
            // Same clock as the roll-out, so the timestamps in both EDS texts agree.
            return runEdsCommand({copy, eds}, o, e, [] { return kMoment; });
        });
        QCOMPARE(edsRun.code, 0);
        QVERIFY(readFile(made + u'/' + name + QStringLiteral(".eds")) == readFile(eds));
#ifndef Q_OS_WIN
        for (const QString &secret : {QStringLiteral("/ParGen.xml"), QStringLiteral("/bin/bank1.bin")})
            QCOMPARE(QFileInfo(made + secret).permissions() & 0x0077, QFileDevice::Permissions{});
#endif
    }
    // The dev_addr written as "26 01 11 12" in the input reaches ParGen.xml without its spaces.
    QVERIFY(readFile(out + QStringLiteral("/PROJECTS/gw-2/ParGen.xml"))
                .contains("<LoRa_Device_Address>26011112</LoRa_Device_Address>"));

    // devices.csv keeps the input as it was; the network server's file has the one with a DevEUI.
    QVERIFY(readFile(out + QStringLiteral("/devices.csv")).startsWith("\xEF\xBB\xBFname;IP_ADDRESS;"));
    const QList<QMap<QString, QString>> server =
        csvRows(readFile(out + QStringLiteral("/network-server.csv")), ';');
    // Only the device with a DevEUI goes to the network server's file, so gw-2 is left out.
    QCOMPARE(server.size(), 1);
    QCOMPARE(server[0].value("id"), QStringLiteral("pumpe-sud"));
    // The DevEUI given with hyphens is written as 16 bare hex digits.
    QCOMPARE(server[0].value("dev_eui"), QStringLiteral("0011223344556677"));
    QCOMPARE(server[0].value("frequency_plan_id"), QStringLiteral("EU_863_870"));
    QCOMPARE(server[0].value("dev_addr"), QStringLiteral("26011111"));
    // The input's nwk_s_key is the one written under f_nwk_s_int_key. app_key stays empty because
    // the input gives none.
    QCOMPARE(server[0].value("f_nwk_s_int_key"), QStringLiteral("000102030405060708090A0B0C0D0E0F"));
    QCOMPARE(server[0].value("app_s_key"), QStringLiteral("0F0E0D0C0B0A09080706050403020100"));
    QCOMPARE(server[0].value("app_key"), QString());
#ifndef Q_OS_WIN
    QCOMPARE(QFileInfo(out + QStringLiteral("/network-server.csv")).permissions() & 0x0077,
             QFileDevice::Permissions{});
#endif
}

void TestFleetCommand::refusalsWriteNothing_data()
{
    QTest::addColumn<QByteArray>("devices");
    QTest::addColumn<bool>("folderHoldsAFile");
    QTest::addColumn<QStringList>("expected"); // lines of standard error, after DEVICES

    const QByteArray header = "name,node_id,dev_eui,dev_addr,nwk_s_key\n";
    QTest::newRow("name twice, in another case")
        << header + "gw1,1,,,\nGW1,2,,,\n" << false << QStringList{":3: name: The same value as on line 2."};
    QTest::newRow("dev_eui twice, written otherwise")
        << header + "gw1,1,0011223344556677,,\ngw2,2,00:11:22:33:44:55:66:77,,\n" << false
        << QStringList{":3: dev_eui: The same value as on line 2."};
    QTest::newRow("ABP dev_addr twice")
        << header + "gw1,1,,26011111,\ngw2,2,,2601 1111,\n" << false
        << QStringList{":3: dev_addr: The same value as on line 2."};
    // Both out-of-range IDs, 128 and 0, are reported in one run: checking goes on past the first
    // fault.
    QTest::newRow("node ID out of range, every fault at once")
        << header + "gw1,128,,,\ngw2,0,,,\n" << false
        << QStringList{":2: node_id: Error CANopen!! ID Device must be between 1 and 127",
                       ":3: node_id: Error CANopen!! ID Device must be between 1 and 127"};
    QTest::newRow("key with a stray character")
        << header + "gw1,1,,,000102030405060708090A0B0C0D0E0Z\n" << false
        << QStringList{":2: nwk_s_key: Network Session Key: the character \"Z\" at place 32"};
    QTest::newRow("unknown columns")
        << QByteArray("name;ip;Node_ID;colour\ngw1;1.2.3.4;3;red\n") << false
        << QStringList{":1: Unknown columns: ip, colour. The columns taken are: name, device_name"};
    QTest::newRow("names giving the same device ID")
        << header + "Pumpe 1,1,0011223344556677,,\npumpe-1,2,0011223344556678,,\n" << false
        << QStringList{":3: name: The network server's device ID pumpe-1 is also made from the name on line 2."};
    // No message lines are expected from the file here; the test checks for "is not empty"
    // instead.
    QTest::newRow("folder not empty") << header + "gw1,1,,,\n" << true << QStringList{};
}

void TestFleetCommand::refusalsWriteNothing()
{
    QFETCH(QByteArray, devices);
    QFETCH(bool, folderHoldsAFile);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    const QString devicesFile = dir.filePath(QStringLiteral("devices.csv"));
    QVERIFY(writeFile(devicesFile, devices));
    const QString out = dir.filePath(QStringLiteral("out"));
    if (folderHoldsAFile) {
        QVERIFY(QDir().mkdir(out));
        QVERIFY(writeFile(out + QStringLiteral("/notes.txt"), "mine"));
    }
    // Taken after the setup, so the devices file and any notes.txt count as what must be left
    // untouched.
    const QMap<QString, QByteArray> before = treeOf(dir.path());
    // --generate-keys is passed in every row, so the refusals hold even when keys would be made.
    const CliRun run = fleet({templateFolder(), devicesFile, out, QStringLiteral("--generate-keys")});
    QCOMPARE(run.code, 1);
    for (const QString &line : expected)
        QVERIFY2(run.err.contains((devicesFile + line).toUtf8()), run.err);
    if (folderHoldsAFile)
        QVERIFY2(run.err.contains("is not empty"), run.err);
    // The whole temporary folder is unchanged: no out folder, partial project or key file is
    // created, and notes.txt is kept as it was.
    QCOMPARE(treeOf(dir.path()), before);
}

void TestFleetCommand::generatedKeysAreWellFormedAndDistinct()
{
    QTemporaryDir dir;
    const QString devices = dir.filePath(QStringLiteral("devices.csv"));
    // No app_s_key column: devices.csv gets one for the keys made.
    QByteArray text = "name\tdev_addr\tnwk_s_key\tapp_key\tdev_eui\n";
    // Rows are gw1 to gw5, with dev_addr 2601000N, an empty nwk_s_key and app_key, and a DevEUI
    // ending in N, so no two rows share a value.
    for (int i = 1; i <= 5; ++i)
        text += QStringLiteral("gw%1\t2601000%1\t\t\t000000000000000%1\n").arg(i).toUtf8();
    QVERIFY(writeFile(devices, text));
    const QString out = dir.filePath(QStringLiteral("out"));
    const CliRun run = fleet({templateFolder(), devices, out, QStringLiteral("--generate-keys")});
    QCOMPARE(run.code, 0);

    const QList<QMap<QString, QString>> rows = csvRows(readFile(out + QStringLiteral("/devices.csv")), '\t');
    QCOMPARE(rows.size(), 5);
    const QRegularExpression fullKey(QStringLiteral("^[0-9A-F]{32}$"));
    QSet<QString> keys;
    for (const auto &row : rows) {
        // Each row gets both session keys as 32 uppercase hex digits, and all of them go into one
        // set.
        for (const char *column : {"nwk_s_key", "app_s_key"}) {
            QVERIFY2(fullKey.match(row.value(column)).hasMatch(), qPrintable(row.value(column)));
            keys.insert(row.value(column));
        }
        // The template's activation is ABP: the application key is not sent, so none is made.
        QCOMPARE(row.value("app_key"), QString());
        const QByteArray parGen = readFile(out + QStringLiteral("/PROJECTS/") + row.value("name")
                                           + QStringLiteral("/ParGen.xml"));
        QVERIFY(parGen.contains("<LoRa_Network_Session_Key>" + row.value("nwk_s_key").toUtf8()));
    }
    // Five rows times two keys gives ten; a set of ten shows no key was made twice.
    QCOMPARE(keys.size(), 10);
    // The network server gets the same keys.
    const auto server = csvRows(readFile(out + QStringLiteral("/network-server.csv")), ';');
    QCOMPARE(server.size(), 5);
    // The server's rows are in the same order as devices.csv, so the third row of each carries the
    // same device's key.
    QCOMPARE(server[2].value("f_nwk_s_int_key"), rows[2].value("nwk_s_key"));
}

void TestFleetCommand::aFullDiskHalfWayLeavesNothing()
{
#ifdef Q_OS_WIN
    QSKIP("the write path's system calls can be made to fail on Linux only");
#endif
    QTemporaryDir dir;
    const QString devices = dir.filePath(QStringLiteral("devices.csv"));
    QVERIFY(writeFile(devices, "name,node_id\ngw1,1\ngw2,2\ngw3,3\ngw4,4\n"));
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(out));
    const QMap<QString, QByteArray> before = treeOf(dir.path());
    // Each gateway takes eight writes; the disk fills up in the third one.
    write_faults::failCall(write_faults::Call::Write, 19, ENOSPC);
    const CliRun run = fleet({templateFolder(), devices, out});
    // Cleared at once so the snapshot below is taken with writes working again.
    write_faults::clear();
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains("No space left on device"), run.err);
    QVERIFY2(run.err.contains("gw3"), run.err);
    // The out folder existed before and is still there and empty: what gw1 and gw2 had written is
    // gone too.
    QCOMPARE(treeOf(dir.path()), before);
}

void TestFleetCommand::cancellingLeavesNothing()
{
    QTemporaryDir dir;
    const QString devices = dir.filePath(QStringLiteral("devices.csv"));
    QVERIFY(writeFile(devices, "name,node_id\ngw1,1\ngw2,2\ngw3,3\n"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QMap<QString, QByteArray> before = treeOf(dir.path());
    // Cancelled while checking, and while writing (the fifth step of six is the second write).
    for (const int stopAt : {2, 5}) {
        QList<std::pair<int, int>> steps;
        const Result<FleetResult> result =
            rollOutFleet(templateFolder(), devices, out, {}, [&](int done, int total) {
                steps.append({done, total});
                return done < stopAt;
            });
        QVERIFY(result);
        // Cancelling is a success with cancelled set, not a failure, and nothing is written.
        QVERIFY(result->cancelled);
        QCOMPARE(result->written, 0);
        // For stopAt 5 the calls are (1,6) to (5,6), the last of which cancels, so there are five
        // calls and no sixth.
        QCOMPARE(steps.size(), stopAt);
        QCOMPARE(steps.last(), std::make_pair(stopAt, 6));
        QCOMPARE(treeOf(dir.path()), before);
    }
}

void TestFleetCommand::helpAndWrongArguments()
{
    const CliRun help = fleet({QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("usage: swz8k20-cli fleet TEMPLATE DEVICES FOLDER"));
    // Two positional arguments instead of three is wrong usage, exit status 2.
    QCOMPARE(fleet({QStringLiteral("a"), QStringLiteral("b")}).code, 2);
    // An unknown option, here --keys rather than --generate-keys, is wrong usage as well.
    QCOMPARE(fleet({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                    QStringLiteral("--keys")})
                 .code,
             2);
    // The top-level help lists the fleet command's usage line.
    QVERIFY(cli({QStringLiteral("--help")}).out.contains("fleet TEMPLATE DEVICES FOLDER"));
}

QTEST_GUILESS_MAIN(TestFleetCommand)
#include "test_fleet_command.moc"
