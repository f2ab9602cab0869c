#include "cli_run.h"

#include "core/lorawan/payload_gate.h"
#include "core/canopen/canopen_rules.h"
#include "core/image/image_support.h"
#include "core/text/text_table.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/params/par_gen_check.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace swz;
using image_support::makeProject;

class TestCheckCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void listsEveryFaultInWindowOrder();
    void exitStatuses_data();
    void exitStatuses();
    void refusesWhatCompileAndEdsRefuse_data();
    void refusesWhatCompileAndEdsRefuse();
    void listsKeysSentOtherThanTyped();
    void keysAsPeopleCopyThem_data();
    void keysAsPeopleCopyThem();
};

namespace {

// What each window's own check (the function its OK button calls) finds in a file, read the
// way the window reads it.
Faults windowFaults(const ProjectFiles &files, const QString &file)
{
    QStringList buffer;
    auto rules = [&](const RuleTableDefinition &definition, const QString &path,
                     Faults (*check)(const RuleTable &, qint32, qint32)) {
        RuleTable table(definition, buffer);
        table.prepare();
        (void)table.load(path); // a file that cannot be read leaves the grids as prepared
        return check(table, kCanopenArrayBytes, kCanopenArrayBytes);
    };
    if (file == "ParGen.xml")
        return checkParGen(loadParGen(files.parGen)->values);
    if (file == "LoRaWAN_SetAccess.xml") {
        const LoRaWanLimits limits = *readLoRaLimits(files.parGen);
        RuleTable table(loRaWanRulesDefinition(), buffer);
        applyLoRaLimits(table, limits);
        (void)table.load(files.loRaWanRules);
        // Step 8's payload check comes after the window's.
        return checkLoRaWanRules(table, limits) + checkPayloadSizes(files).faults;
    }
    if (file == "SDO_Server_CANopen.xml")
        return rules(sdoServerDefinition(), files.sdoServer, &checkSdoServer);
    if (file == "SDO_Client_CANopen.xml")
        return rules(sdoClientDefinition(), files.sdoClient, &checkSdoClient);
    return rules(pdoDefinition(), files.pdo, &checkPdo);
}

// Every file under root (hidden ones included) with its bytes.
QMap<QString, QByteArray> folderContent(const QString &root)
{
    QMap<QString, QByteArray> content;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        content.insert(path, testing_support::readFile(path));
    }
    return content;
}

// A section file with one list: `sound` copies of a rule every reader accepts, then `rows`.
QByteArray sectionFile(const char *root, const char *list, int sound, const QByteArray &soundRow,
                       const QByteArray &rows)
{
    QByteArray rules;
    for (int i = 0; i < sound; ++i)
        rules += "    " + soundRow + "\n";
    return QByteArray("<") + root + ">\n  <" + list + ">\n" + rules + rows + "  </" + list
           + ">\n</" + root + ">\n";
}

const QByteArray kSdoServerRow = R"(<row Index="0x2100" SubIndex="1" NByte="1" Address_B1="0" )"
                                 R"(Address_B2="" Address_B3="" Address_B4="" Mnemonic=""/>)";
const QByteArray kReceivePdoRow = R"(<row COB-ID="0x181" Dimension="1" Address_B1="0" )"
                                  R"(Address_B2="" Address_B3="" Address_B4="" Address_B5="" )"
                                  R"(Address_B6="" Address_B7="" Address_B8="" TimeOut="100" )"
                                  R"(Mnemonic=""/>)";

// What a command said when it refused: its one message line, without the program name.
QString refusal(const CliRun &run)
{
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    QByteArray line = lines.last();
    if (line.startsWith("swz8k20-cli: "))
        line = line.mid(int(qstrlen("swz8k20-cli: ")));
    return QString::fromUtf8(line);
}

} // namespace

void TestCheckCommand::listsEveryFaultInWindowOrder()
{
    QTemporaryDir dir;
    const QString folder = makeProject(dir, "Faulty", "cli/faulty");
    const CliRun json = cli({"check", folder, "--json"});
    QCOMPARE(json.code, 1);
    QVERIFY2(json.err.isEmpty(), json.err.constData());

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());

    QMap<QString, Faults> listed;
    QStringList order;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject object = value.toObject();
        QCOMPARE(object.keys(), (QStringList{"file", "list", "message", "row"}));
        const QString file = object["file"].toString();
        if (!order.contains(file))
            order.append(file);
        else
            QCOMPARE(order.last(), file); // the faults of one file stay together
        listed[file].append({object["list"].toString(), object["row"].toInt(),
                             object["message"].toString()});
    }
    QCOMPARE(order, (QStringList{"ParGen.xml", "LoRaWAN_SetAccess.xml", "SDO_Server_CANopen.xml",
                                 "SDO_Client_CANopen.xml", "PDO_CANopen.xml"}));

    // The fixture has several faults in every file; the payload check adds two uplink rows.
    // The compile and the EDS writer both stop at the receive PDO of Dimension 9 (the compile at
    // its fourth address, which is empty, the EDS writer at the Dimension itself), a row the
    // window names already: they add nothing.
    const QMap<QString, int> expectedCounts{{"ParGen.xml", 4}, {"LoRaWAN_SetAccess.xml", 8},
                                            {"SDO_Server_CANopen.xml", 3},
                                            {"SDO_Client_CANopen.xml", 3}, {"PDO_CANopen.xml", 8}};
    const ProjectFiles files = ProjectFiles::of(folder);
    for (const QString &file : order) {
        Faults window = windowFaults(files, file);
        // The listing names list, row and message; the column or field a window goes to is
        // not part of it.
        for (Fault &fault : window) {
            fault.attribute.clear();
            fault.control.clear();
        }
        QCOMPARE(listed[file].size(), expectedCounts[file]);
        // What the window shows at OK is the first fault listed for its file.
        QCOMPARE(listed[file].first().message, window.first().message);
        QCOMPARE(listed[file], window);
    }
    QVERIFY(std::any_of(listed["PDO_CANopen.xml"].cbegin(), listed["PDO_CANopen.xml"].cend(),
                        [](const Fault &fault) { return fault.list == "Receive_PDO" && fault.row == 1; }));

    // The text form has one line per fault, with the same message.
    const CliRun text = cli({"check", folder});
    QCOMPARE(text.code, 1);
    const QList<QByteArray> lines = text.out.trimmed().split('\n');
    QCOMPARE(lines.size(), document.array().size());
    QCOMPARE(lines.first(), ("ParGen.xml: " + listed["ParGen.xml"].first().message).toUtf8());
    QCOMPARE(lines.at(4), ("LoRaWAN_SetAccess.xml: LoRaWAN_Uplink: row 1: "
                           + listed["LoRaWAN_SetAccess.xml"].first().message)
                              .toUtf8());
}

void TestCheckCommand::exitStatuses_data()
{
    QTest::addColumn<QString>("fixture");     // empty: an empty project
    QTest::addColumn<QString>("replaceFile"); // a file replaced by malformed XML
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("errContains");
    QTest::addColumn<QString>("outContains");

    QTest::newRow("sound project") << "image/full" << "" << QStringList{} << 0
                                   << "ParGen.xml and 4 rule files: no faults, 8 warnings\n" << "";
    QTest::newRow("empty project") << "" << "" << QStringList{} << 0
                                   << "0 rule files: no faults, 0 warnings\n" << "";
    QTest::newRow("empty project json") << "" << "" << QStringList{"--json"} << 0 << "" << "[";
    QTest::newRow("malformed ParGen") << "cli/faulty" << "ParGen.xml" << QStringList{} << 2
                                      << "Error! Cannot read the file " << "SDO_Server_CANopen.xml";
    QTest::newRow("malformed PDO") << "cli/faulty" << "PDO_CANopen.xml" << QStringList{} << 2
                                   << "PDO_CANopen.xml: " << "ParGen.xml: Error Ethernet";
    QTest::newRow("missing folder") << "-" << "" << QStringList{} << 2 << "not a project folder"
                                    << "";
    QTest::newRow("two folders") << "" << "" << QStringList{"other"} << 2 << "usage:" << "";
    QTest::newRow("help") << "" << "" << QStringList{"--help"} << 0 << "" << "usage:";
}

void TestCheckCommand::exitStatuses()
{
    QFETCH(QString, fixture);
    QFETCH(QString, replaceFile);
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    QFETCH(QString, errContains);
    QFETCH(QString, outContains);

    QTemporaryDir dir;
    QString folder = makeProject(dir, "P", fixture == "-" ? QString() : fixture);
    if (fixture == "-")
        folder = dir.filePath("Nowhere");
    if (!replaceFile.isEmpty())
        QVERIFY(testing_support::writeFile(folder + '/' + replaceFile, "<Root><open></Root>"));

    const CliRun run = cli(QStringList{"check", folder} + extra);
    QCOMPARE(run.code, code);
    QVERIFY2(run.err.contains(errContains.toUtf8()), run.err.constData());
    QVERIFY2(run.out.contains(outContains.toUtf8()), run.out.constData());
    if (code == 2 && !replaceFile.isEmpty()) // the parser's message names the line
        QVERIFY2(run.err.contains("line"), run.err.constData());
    if (extra.contains("--json") && code != 2)
        QVERIFY(QJsonDocument::fromJson(run.out).isArray());
}

void TestCheckCommand::refusesWhatCompileAndEdsRefuse_data()
{
    QTest::addColumn<QString>("file");       // the section file replaced; empty: none
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("list");       // where compile and eds stop
    QTest::addColumn<int>("compileRow");     // -1: compile accepts; 0: refuses without a row
    QTest::addColumn<int>("edsRow");         // the same for eds
    QTest::addColumn<QStringList>("listed"); // the refusals check lists beside the window's faults
    QTest::addColumn<int>("code");

    const char *sdo = "SDO_Server_CANopen.xml";
    const char *pdo = "PDO_CANopen.xml";
    QTest::newRow("sound project") << QString() << QByteArray() << QString() << -1 << -1 << QStringList{} << 0;
    // Both stop at the missing Index of row 1: the cell is listed once, with the compile's
    // message.
    QTest::newRow("SDO server rule without Index")
        << sdo
        << sectionFile("SDO_Server_CANopen", "SDO_Read", 0, {},
                       R"(    <row SubIndex="1" NByte="1" Address_B1="0" Address_B2="" )"
                       R"(Address_B3="" Address_B4="" Mnemonic=""/>)" "\n")
        << "SDO_Read" << 1 << 1 << QStringList{"compile"} << 1;
    QTest::newRow("empty Index before more rules")
        << sdo
        << sectionFile("SDO_Server_CANopen", "SDO_Read", 0, {},
                       R"(    <row Index="" SubIndex="1" NByte="1" Address_B1="0" Address_B2="" )"
                       R"(Address_B3="" Address_B4="" Mnemonic=""/>)" "\n    "
                       + kSdoServerRow + "\n    " + kSdoServerRow + "\n")
        << "SDO_Read" << 1 << 1 << QStringList{"compile"} << 1;
    QTest::newRow("element that is no rule in the PDO list")
        << pdo
        << sectionFile("PDO_CANopen", "Receive_PDO", 0, {},
                       "    <note/>\n    " + kReceivePdoRow + "\n")
        << "Receive_PDO" << 1 << -1 << QStringList{"compile"} << 1;
    QTest::newRow("PDO Dimension 0 after a rule without COB-ID")
        << pdo
        << sectionFile("PDO_CANopen", "Transmit_PDO", 0, {},
                       R"(    <row COB-ID="" Dimension="1" Address_B1="0" Address_B2="" )"
                       R"(Address_B3="" Address_B4="" Address_B5="" Address_B6="" Address_B7="" )"
                       R"(Address_B8="" Send_Time="0" On_Change="N" Mnemonic=""/>)" "\n"
                       R"(    <row COB-ID="0x202" Dimension="0" Address_B1="0" Address_B2="" )"
                       R"(Address_B3="" Address_B4="" Address_B5="" Address_B6="" Address_B7="" )"
                       R"(Address_B8="" Send_Time="0" On_Change="N" Mnemonic=""/>)" "\n")
        << "Transmit_PDO" << 1 << 2 << QStringList{"compile", "eds"} << 1;
    // The window names the Dimension; the compile stops in the same row at an empty address
    // and the EDS writer at the Dimension itself: the window's fault stands alone.
    QTest::newRow("PDO Dimension 9")
        << pdo
        << sectionFile("PDO_CANopen", "Receive_PDO", 0, {},
                       R"(    <row COB-ID="0x181" Dimension="9" Address_B1="0" Address_B2="1" )"
                       R"(Address_B3="2" Address_B4="" Address_B5="" Address_B6="" Address_B7="" )"
                       R"(Address_B8="" TimeOut="100" Mnemonic=""/>)" "\n")
        << "Receive_PDO" << 1 << 1 << QStringList{} << 1;
    QTest::newRow("SDO client rule with an empty Device ID")
        << "SDO_Client_CANopen.xml"
        << sectionFile("SDO_Client_CANopen", "SDO_Write", 0, {},
                       R"(    <row Device_ID="" Index="0x6200" SubIndex="2" NByte="1" )"
                       R"(Poll_Time="1000" On_Change="N" Address_B1="40" Address_B2="" )"
                       R"(Address_B3="" Address_B4="" Mnemonic=""/>)" "\n")
        << "SDO_Write" << 1 << -1 << QStringList{"compile"} << 1;
    // The SDO server window holds 500 rules, the compile 512 per list, the EDS writer all.
    QTest::newRow("SDO server Index out of range beyond the window's rows")
        << sdo
        << sectionFile("SDO_Server_CANopen", "SDO_Read", 500, kSdoServerRow,
                       R"(    <row Index="0x1000" SubIndex="1" NByte="1" Address_B1="0" )"
                       R"(Address_B2="" Address_B3="" Address_B4="" Mnemonic=""/>)" "\n")
        << "SDO_Read" << -1 << 501 << QStringList{"eds"} << 1;
    QTest::newRow("SDO server SubIndex 256 beyond the window's rows")
        << sdo
        << sectionFile("SDO_Server_CANopen", "SDO_Read", 500, kSdoServerRow,
                       R"(    <row Index="0x2100" SubIndex="256" NByte="1" Address_B1="0" )"
                       R"(Address_B2="" Address_B3="" Address_B4="" Mnemonic=""/>)" "\n")
        << "SDO_Read" << -1 << 501 << QStringList{"eds"} << 1;
    // The PDO window and the EDS writer take 30 rules per list, the compile 128.
    QTest::newRow("PDO rule without COB-ID beyond the window's rows")
        << pdo
        << sectionFile("PDO_CANopen", "Receive_PDO", 30, kReceivePdoRow,
                       R"(    <row Dimension="1" Address_B1="0" Address_B2="" Address_B3="" )"
                       R"(Address_B4="" Address_B5="" Address_B6="" Address_B7="" Address_B8="" )"
                       R"(TimeOut="100" Mnemonic=""/>)" "\n")
        << "Receive_PDO" << 31 << -1 << QStringList{"compile"} << 1;
    // Step 8's payload check reads every uplink rule, also those the window never shows.
    QTest::newRow("uplink too large after an empty Start Byte")
        << "LoRaWAN_SetAccess.xml"
        << sectionFile("LoRaWAN_Set_Access", "LoRaWAN_Uplink", 0, {},
                       R"(    <row Enable="Y" StartByte="" NumByte="1" OnChange="Y" OnCMD="N" )"
                       R"(OnTimer="N" Time="60" FPort="10" Mnemonic=""/>)" "\n"
                       R"(    <row Enable="Y" StartByte="0" NumByte="500" OnChange="Y" OnCMD="N" )"
                       R"(OnTimer="N" Time="60" FPort="10" Mnemonic=""/>)" "\n")
        << "LoRaWAN_Uplink" << 2 << -1 << QStringList{} << 1;
    QTest::newRow("SDO server file not well-formed")
        << sdo << QByteArray("<SDO_Server_CANopen><SDO_Read>\n") << QString() << 0 << 0 << QStringList{} << 2;
}

void TestCheckCommand::refusesWhatCompileAndEdsRefuse()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, list);
    QFETCH(int, compileRow);
    QFETCH(int, edsRow);
    QFETCH(QStringList, listed);
    QFETCH(int, code);

    QTemporaryDir dir;
    const QString folder = makeProject(dir, "P", "cli/sound");
    if (!file.isEmpty())
        QVERIFY(testing_support::writeFile(folder + '/' + file, content));

    const QMap<QString, QByteArray> before = folderContent(dir.path());
    const CliRun json = cli({"check", folder, "--json"});
    const CliRun text = cli({"check", folder});
    // The check builds the image and the data sheet in memory only.
    QCOMPARE(folderContent(dir.path()), before);

    // What the two commands say of the same project (after the check: compile writes).
    const CliRun eds = cli({"eds", folder, dir.filePath("out.eds")});
    const CliRun compile = cli({"compile", folder});
    QCOMPARE(eds.code, edsRow < 0 ? 0 : 1);
    QCOMPARE(compile.code, compileRow < 0 ? 0 : 1);

    QCOMPARE(json.code, code);
    QCOMPARE(text.code, code);
    if (code == 0) {
        QCOMPARE(text.out, QByteArray());
        // One line says that it ran and what it found; --quiet leaves even that out.
        QCOMPARE(text.err, QByteArray("ParGen.xml and 4 rule files: no faults, 7 warnings\n"));
        QCOMPARE(json.err, text.err);
        const CliRun quiet = cli({"check", folder, "--quiet"});
        QCOMPARE(quiet.code, 0);
        QCOMPARE(quiet.err + quiet.out, QByteArray());
        QCOMPARE(QJsonDocument::fromJson(json.out).array(), QJsonArray());
        return;
    }
    if (code == 1)
        QVERIFY2(json.err.isEmpty(), json.err.constData());
    const QJsonArray faults = QJsonDocument::fromJson(json.out).array();

    const QList<std::pair<const CliRun *, int>> refused{{&compile, compileRow}, {&eds, edsRow}};
    if (code == 2) {
        // A file that cannot be read: the same message as a read error, once.
        for (const auto &[run, row] : refused) {
            const QString message = refusal(*run);
            QVERIFY(!message.isEmpty());
            QCOMPARE(json.err.count(message.toUtf8()), 1);
        }
        return;
    }

    // The window checks' faults of the file stand as they are; after them come the refusals
    // of rows they found nothing in, each cell once, with the file, list and row where the
    // command stopped.
    QJsonArray expected;
    for (const Fault &fault : windowFaults(ProjectFiles::of(folder), file))
        expected.append(QJsonObject{{"file", file}, {"list", fault.list}, {"row", fault.row},
                                    {"message", fault.message}});
    const QMap<QString, std::pair<const CliRun *, int>> commands{{"compile", refused[0]},
                                                                 {"eds", refused[1]}};
    QByteArray refusalLines;
    for (const QString &command : listed) {
        const auto &[run, row] = commands.value(command);
        QVERIFY2(row >= 0, qPrintable(command + " accepts the project"));
        const QString message = refusal(*run);
        expected.append(QJsonObject{{"file", file}, {"list", list}, {"row", row}, {"message", message}});
        refusalLines += QStringLiteral("%1: %2: row %3: %4\n").arg(file, list).arg(row).arg(message).toUtf8();
    }
    QJsonArray ofFile;
    for (const QJsonValue &fault : faults) {
        if (fault.toObject()["file"] == file)
            ofFile.append(fault);
    }
    QCOMPARE(ofFile, expected);
    QVERIFY2(text.out.contains(refusalLines), text.out.constData());
}

// Saved and compiled as they stand, so no fault: a warning with --warnings, counted without.
void TestCheckCommand::listsKeysSentOtherThanTyped()
{
    QTemporaryDir dir;
    const QString folder = makeProject(dir, "P", "cli/sound");
    QByteArray parGen = testing_support::readFile(folder + "/ParGen.xml");
    QVERIFY(parGen.contains("<LoRa_JoinEUI>70B3D57ED0001234<"));
    parGen.replace("<LoRa_JoinEUI>70B3D57ED0001234<", "<LoRa_JoinEUI>70B3D57ED00012<");
    QVERIFY(testing_support::writeFile(folder + "/ParGen.xml", parGen));

    const QByteArray line =
        "warning: ParGen.xml: JoinEUI has 14 of 16 digits: it will be sent as 0070B3D57ED00012\n";
    const CliRun plain = cli({"check", folder});
    QCOMPARE(plain.code, 0);
    QCOMPARE(plain.out, QByteArray());
    QCOMPARE(plain.err, QByteArray("ParGen.xml and 4 rule files: no faults, 8 warnings\n"));
    const CliRun warned = cli({"check", folder, "--warnings"});
    QCOMPARE(warned.code, 0);
    QVERIFY2(warned.out.startsWith(line), warned.out.constData());
    QCOMPARE(warned.out.count('\n'), 8);

    const CliRun json = cli({"check", folder, "--warnings", "--json"});
    const QJsonObject first = QJsonDocument::fromJson(json.out).array().first().toObject();
    QCOMPARE(first, (QJsonObject{{"severity", "warning"}, {"kind", "key"}, {"file", "ParGen.xml"},
                                 {"message", QString::fromUtf8(line.mid(21).chopped(1))}}));
}

void TestCheckCommand::keysAsPeopleCopyThem_data()
{
    QTest::addColumn<QByteArray>("key"); // the network session key as an editor left it
    QTest::addColumn<QByteArray>("fault"); // what check prints and compile stops at; empty: none

    QTest::newRow("spaced") << QByteArray("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F")
                            << QByteArray();
    QTest::newRow("0x and colons")
        << QByteArray("0x00:01:02:03:04:05:06:07:08:09:0a:0b:0c:0d:0e:0f") << QByteArray();
    QTest::newRow("letter O for zero")
        << QByteArray("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F").replace("0E", "OE")
        << QByteArray("Network Session Key: the character \"O\" at place 43 is no hexadecimal "
                      "digit.");
}

// A key edited outside the window means what the window would make of it: separators are left
// out alike by check and compile; a stray character stops both, and nothing is written.
void TestCheckCommand::keysAsPeopleCopyThem()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, fault);

    QTemporaryDir dir;
    const QString folder = makeProject(dir, "P", "cli/sound");
    QByteArray parGen = testing_support::readFile(folder + "/ParGen.xml");
    parGen.replace("000102030405060708090A0B0C0D0E0F", key);
    QVERIFY(testing_support::writeFile(folder + "/ParGen.xml", parGen));

    const CliRun check = cli({"check", folder});
    const CliRun compile = cli({"compile", folder});
    const QByteArray bank2 = testing_support::readFile(folder + "/bin/bank2.bin");
    if (fault.isEmpty()) {
        QCOMPARE(check.code, 0);
        QCOMPARE(compile.code, 0);
        const QByteArray banks = testing_support::readFile(folder + "/bin/bank1.bin") + bank2;
        QVERIFY(banks.contains(QByteArray::fromHex("000102030405060708090A0B0C0D0E0F")));
        return;
    }
    QCOMPARE(check.code, 1);
    QVERIFY2(check.out.contains("ParGen.xml: " + fault), check.out.constData());
    QCOMPARE(compile.code, 1);
    QVERIFY2((compile.out + compile.err).contains(fault), compile.err.constData());
    QVERIFY(!QFile::exists(folder + "/bin/bank1.bin"));
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "test_check_command.moc"
