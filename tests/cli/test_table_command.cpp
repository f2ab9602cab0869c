/*
 * Runs the "table export" and "table import" subcommands, which move one rule list of a project
 * file to or from CSV. init() runs before every test and rebuilds m_project with a fresh
 * SDO_Server_CANopen.xml from sdoServerFile, so each test starts from the same bytes and may
 * change them freely. Expected files are built directly with RuleTable and compared byte for byte,
 * and every refusal must leave the server file as it was.
 */
#include "core/canopen/canopen_rules.h"
#include "core/lorawan/lorawan_rules.h"
#include "cli/cli_run.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The UTF-8 byte order mark that export writes first; import also accepts files without it.
const QByteArray kBom("\xEF\xBB\xBF");

// An SDO server file as the window writes it: two read rules (one mnemonic with a comma and
// quotes) and one write rule.
QByteArray sdoServerFile(const QStringList &writeRule = {"0x3000", "2", "2", "10", "11", "", "",
                                                          "out"})
{
    QStringList buffer;
    RuleTable table(sdoServerDefinition(), buffer);
    // Rows count from 1; the cells follow the column order of the exported header, with the
    // mnemonic last. The mnemonic with a comma and quotes exercises CSV quoting.
    table.list(0).setRows(1, {{"0x2000", "1", "1", "7", "", "", "", "Temp, \"A\""},
                              {"0x2001", "0", "4", "0", "1", "2", "3", ""}});
    table.list(1).setRows(1, {writeRule});
    // The XML bytes that the server file is written with and later compared against.
    return table.document();
}

} // namespace

class TestTableCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void init();
    void exportThenImportIsByteIdentical_data();
    void exportThenImportIsByteIdentical();
    void exportToStandardOutput();
    void importReplacesTheList();
    void loRaListsFollowTheParameterFile();
    void importTakesCaptionsOfAnyLanguageAndHexadecimal();
    void refusals_data();
    void refusals();

private:
    // Lives for the whole test object; only the project folder inside it is rebuilt per test.
    QTemporaryDir m_dir;
    QString m_project;
    QString m_server;
};

void TestTableCommand::init()
{
    QVERIFY(m_dir.isValid());
    m_project = m_dir.filePath("project");
    // Removes files a previous test added, such as ParGen.xml or LoRaWAN_SetAccess.xml, before the
    // folder is made again.
    QDir(m_project).removeRecursively();
    QVERIFY(QDir().mkpath(m_project));
    m_server = m_project + "/SDO_Server_CANopen.xml";
    QVERIFY(writeFile(m_server, sdoServerFile()));
}

void TestTableCommand::exportThenImportIsByteIdentical_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("read list") << "SDO_Server_CANopen.xml:SDO_Read";
    QTest::newRow("write list") << "SDO_Server_CANopen.xml:SDO_Write";
}

void TestTableCommand::exportThenImportIsByteIdentical()
{
    QFETCH(QString, list);
    const QByteArray before = readFile(m_server);
    // section(':', 1) takes the list name after the colon, so "SDO_Server_CANopen.xml:SDO_Read"
    // gives SDO_Read.csv.
    const QString csv = m_dir.filePath(list.section(':', 1) + ".csv");
    CliRun run = cli({"table", "export", m_project, list, "--output", csv});
    QVERIFY2(run.code == 0, run.err.constData());
    // With --output nothing is written to standard output.
    QVERIFY(run.out.isEmpty());
    QVERIFY(readFile(csv).startsWith(kBom));

    run = cli({"table", "import", m_project, list, csv});
    QVERIFY2(run.code == 0, run.err.constData());
    // Export then import must give back the file byte for byte, quoted mnemonic included.
    QCOMPARE(readFile(m_server), before);
}

void TestTableCommand::exportToStandardOutput()
{
    const CliRun run = cli({"table", "export", m_project, "SDO_Server_CANopen.xml:SDO_Read"});
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.isEmpty());
    const QByteArray text = run.out.mid(kBom.size());
    QVERIFY(run.out.startsWith(kBom));
    // The separator follows the locale; the rest does not.
    const char sep = text.contains("Index;SubIndex") ? ';' : ',';
    QByteArray expected = "Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,Address_B4,"
                          "Mnemonic\r\n"
                          "0x2000,1,1,7,,,,\"Temp, \"\"A\"\"\"\r\n"
                          "0x2001,0,4,0,1,2,3,\r\n";
    if (sep == ';')
        expected.replace(',', ';').replace("Temp; ", "Temp, ");
    QCOMPARE(text, expected);

    // A list of another file, with no rules yet and no parameter file: the header alone.
    const CliRun empty = cli({"table", "export", m_project, "LoRaWAN_Downlink"});
    QCOMPARE(empty.code, 0);
    QVERIFY(empty.out.startsWith(kBom));
    QCOMPARE(empty.out.count("\r\n"), 1);
}

void TestTableCommand::importReplacesTheList()
{
    const QString csv = m_dir.filePath("new.csv");
    // Semicolons, other column order, no BOM, LF only.
    QVERIFY(writeFile(csv, "Mnemonic;Index;SubIndex;NByte;Address_B1;Address_B2;Address_B3;"
                           "Address_B4\nfirst;0x2100;0;1;5;;;\nsecond;0x2101;0;1;6;;;\n"));
    const CliRun run = cli({"table", "import", m_project, "SDO_Server_CANopen.xml:SDO_Read", csv});
    QVERIFY2(run.code == 0, run.err.constData());
    QStringList buffer;
    RuleTable table(sdoServerDefinition(), buffer);
    QVERIFY(table.load(m_server));
    QCOMPARE(table.list(0).ruleCount(), 2);
    // The new second row is stored in the list's own column order, with the mnemonic moved back to
    // last.
    QCOMPARE(table.list(0).rowTexts(2),
             (QStringList{"0x2101", "0", "1", "6", "", "", "", "second"}));
    // The other list is left as it was.
    QCOMPARE(table.list(1).ruleCount(), 1);
    QCOMPARE(table.list(1).cell(1, 1), QString("0x3000"));
}

void TestTableCommand::loRaListsFollowTheParameterFile()
{
    // A payload of 51 bytes and an FPort per rule, as the window reads them at each opening.
    QVERIFY(writeFile(m_project + "/ParGen.xml",
                      "<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size>"
                      "<LoRa_FPort>Variable</LoRa_FPort></ParGen>"));
    const Result<LoRaWanLimits> limits = readLoRaLimits(m_project + "/ParGen.xml");
    QVERIFY(limits);
    QStringList buffer;
    RuleTable table(loRaWanRulesDefinition(), buffer);
    // Applied before setRows so the table has the columns and limits that this parameter file
    // sets.
    applyLoRaLimits(table, *limits);
    table.list(0).setRows(1, {{"Y", "0", "4", "Y", "N", "N", "", "10", "Temperature"},
                              {"N", "4", "2", "N", "N", "Y", "60", "11", ""}});
    table.list(1).setRows(1, {{"Y", "100", "2", "12", "Set point"}});
    const QString path = m_project + "/LoRaWAN_SetAccess.xml";
    QVERIFY(table.save(path));
    // The starting rules pass the check, so the later refusal comes from the edited row alone.
    QVERIFY(checkLoRaWanRules(table, *limits).isEmpty());
    const QByteArray before = readFile(path);

    const QString csv = m_dir.filePath("uplink.csv");
    CliRun run = cli({"table", "export", m_project, "LoRaWAN_Uplink", "--output", csv});
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY(readFile(csv).contains("FPort"));
    // The file:list form here and the bare form below name the same list.
    run = cli({"table", "import", m_project, "LoRaWAN_SetAccess.xml:LoRaWAN_Uplink", csv});
    QVERIFY2(run.code == 0, run.err.constData());
    QCOMPARE(readFile(path), before);

    // 50 bytes do not fit a payload of 51 (two go to the header): refused with the window's
    // fault, and the file stays.
    QByteArray tooLong = readFile(csv);
    // Both separators are replaced because the locale decides which one the export used; 50 + 2
    // header bytes = 52 exceeds the payload of 51.
    tooLong.replace("Y,0,4,", "Y,0,50,").replace("Y;0;4;", "Y;0;50;");
    QVERIFY(writeFile(csv, tooLong));
    run = cli({"table", "import", m_project, "LoRaWAN_Uplink", csv});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.out.startsWith("LoRaWAN_SetAccess.xml: LoRaWAN_Uplink: row 1: Error row 1!!"),
             run.out.constData());
    // Exactly one fault line on standard output, and exit 1 leaves the file unchanged.
    QCOMPARE(run.out.count('\n'), 1);
    QCOMPARE(readFile(path), before);
}

// A German colleague's spreadsheet, the command line in English: the captions of any shipped
// language name the columns, "2000h" is saved as 0x2000, and in fixed FPort mode the hidden
// FPort may be left out.
void TestTableCommand::importTakesCaptionsOfAnyLanguageAndHexadecimal()
{
    const QString csv = m_dir.filePath("deutsch.csv");
    // Captions are matched regardless of case and surrounding spaces (INDEX, " Adr. Byte4 ");
    // "10H" is saved as 0x10 as well.
    QVERIFY(writeFile(csv, kBom + "Bezeichnung;INDEX;Subindex;Anz. Byte;Adr. Byte1;Adr. Byte2;"
                                  "Adr. Byte3; Adr. Byte4 \r\nerste;2000h;10H;1;5;;;\r\n"));
    CliRun run = cli({"table", "import", m_project, "SDO_Server_CANopen.xml:SDO_Read", csv});
    QVERIFY2(run.code == 0, run.err.constData());
    QVERIFY2(readFile(m_server).contains("Index=\"0x2000\" SubIndex=\"0x10\""),
             readFile(m_server).constData());

    QVERIFY(writeFile(m_project + "/ParGen.xml",
                      "<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size>"
                      "<LoRa_FPort>Fixed</LoRa_FPort></ParGen>"));
    // No FPort column here; in fixed mode the rule is saved with an empty FPort.
    QVERIFY(writeFile(csv, "Aktiv,Startbyte,Anz. Bytes,Bei \u00c4nderung,Bei Befehl,Zyklisch,"
                           "Zeit (s),Bezeichnung\nY,0,4,Y,N,N,,Temperatur\n"));
    run = cli({"table", "import", m_project, "LoRaWAN_Uplink", csv});
    // On failure both standard error and standard output are shown.
    QVERIFY2(run.code == 0, run.err.constData() + run.out);
    QVERIFY2(readFile(m_project + "/LoRaWAN_SetAccess.xml").contains("FPort=\"\""),
             readFile(m_project + "/LoRaWAN_SetAccess.xml").constData());
}

void TestTableCommand::refusals_data()
{
    QTest::addColumn<QStringList>("arguments"); // @ the project, # the CSV file
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QByteArray header = "Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,"
                              "Address_B4,Mnemonic\n";
    // A bare name held by two files is refused with exit 2, listing both qualified names.
    QTest::newRow("ambiguous bare name")
        << QStringList{"export", "@", "SDO_Read"} << QByteArray() << 2 << ""
        << "two files have a list SDO_Read: name one of SDO_Server_CANopen.xml:SDO_Read, "
           "SDO_Client_CANopen.xml:SDO_Read";
    // A misspelt name is answered with the lists that exist.
    QTest::newRow("unknown list") << QStringList{"export", "@", "SDO_Reed"} << QByteArray() << 2
                                  << "" << "no list SDO_Reed; the lists are LoRaWAN_SetAccess.xml";
    QTest::newRow("list of another file")
        << QStringList{"import", "@", "PDO_CANopen.xml:SDO_Read", "#"} << header << 2 << ""
        << "no list PDO_CANopen.xml:SDO_Read";
    QTest::newRow("no project folder") << QStringList{"export", "@/nothing", "Receive_PDO"}
                                       << QByteArray() << 2 << "" << "not a project folder";
    QTest::newRow("no subcommand") << QStringList{"@"} << QByteArray() << 2 << "" << "usage:";
    QTest::newRow("import without a file") << QStringList{"import", "@", "Receive_PDO"}
                                           << QByteArray() << 2 << "" << "usage:";
    QTest::newRow("import with --output")
        << QStringList{"import", "@", "Receive_PDO", "#", "--output", "x"} << header << 2 << ""
        << "usage:";
    // A faulty row gives exit 1, one line per fault on standard output and a note on standard
    // error that the file is kept.
    QTest::newRow("fault in the imported rules")
        << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Read", "#"}
        << header + "0x2000,1,1,7,,,,\n0x1000,1,1,8,,,,\n" << 1
        << "SDO_Server_CANopen.xml: SDO_Read: row 2: Error row 2!! [SDO in Read] Index must be "
           "between 0x2000 and 0x5FFF\n"
        << "is left as it was";
    // A hexadecimal column read as decimal gets a hint with both accepted hexadecimal spellings.
    QTest::newRow("decimal in a hexadecimal column")
        << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Read", "#"}
        << header + "2000,1,1,7,,,,\n" << 1
        << "SDO_Server_CANopen.xml: SDO_Read: row 1: Error row 1!! [SDO in Read] Index must be "
           "between 0x2000 and 0x5FFF (2000 was read as the decimal number 2000; write 0x2000 "
           "or 2000h)\n"
        << "is left as it was";
    // Column faults print nothing on standard output; the message says nothing was imported.
    QTest::newRow("unknown column")
        << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Write", "#"}
                                    << QByteArray("Index,Sub,NByte\n") << 1 << ""
                                    << "Error! The file has the column Sub, which this list does "
                                       "not have. Nothing was imported.";
    QTest::newRow("missing column")
        << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Write", "#"}
        << QByteArray("Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,Address_B4\n") << 1
        << ""
        << "Error! The file has no column Mnemonic. Nothing was imported.";
    QTest::newRow("not CSV") << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Write", "#"}
                             << QByteArray("PK\x03\x04\0\0\x14", 7) << 1 << ""
                             << "Error! The file is not a CSV file: the text is not UTF-8";
    QByteArray tooMany = header;
    // 501 rows, one more than the list can hold.
    for (int i = 0; i < 501; ++i)
        tooMany += "0x2000,1,1,7,,,,\n";
    QTest::newRow("too many rows")
        << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Write", "#"} << tooMany << 1
        << "" << "Error! The file has 501 rules, but this list holds at most 500.";
    // "@/none.csv" becomes a path in the project folder that does not exist; this gives exit 1,
    // not 2.
    QTest::newRow("missing CSV file")
        << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Write", "@/none.csv"}
        << QByteArray() << 1 << "" << "Error! Cannot read the file";
    QTest::newRow("CSV file too large")
        << QStringList{"import", "@", "SDO_Server_CANopen.xml:SDO_Write", "#"}
        << header + QByteArray(5 * 1024 * 1024, ',') << 1 << "" << "larger than";
}

void TestTableCommand::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, csv);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const QString csvPath = m_dir.filePath("in.csv");
    // Written for every row, even when the arguments never use '#'.
    QVERIFY(writeFile(csvPath, csv));
    QStringList args{"table"};
    // Taken by value so the replacements do not change the fetched data; '@' is replaced before
    // '#'.
    for (QString argument : arguments) {
        argument.replace('@', m_project);
        argument.replace('#', csvPath);
        args.append(argument);
    }
    const QByteArray before = readFile(m_server);
    const CliRun run = cli(args);
    QCOMPARE(run.code, code);
    QCOMPARE(QString::fromUtf8(run.out), out);
    QVERIFY2(run.err.contains(err.toUtf8()), run.err.constData());
    // Every refusal, whatever its exit code, must leave the server file byte-identical.
    QCOMPARE(readFile(m_server), before);
}

// No application object is created for these tests.
QTEST_APPLESS_MAIN(TestTableCommand)
#include "test_table_command.moc"
