/*
 * Tests the CANopen rule tables of three editors: SDO server, SDO client and PDO. The tests cover
 * the declared grid sizes and columns, the fault messages the checks produce and their order, the
 * exact XML each table saves, and loading with absent attributes and more rows than fit. Helpers
 * map an Editor value to its definition and check function, write rules into a list by 1-based row
 * and column, and copy valid base rules with one cell changed. Every table is built over a local
 * QStringList buffer.
 */
#include "core/canopen/canopen_rules.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::writeFile;

namespace {

// Editor is a plain enum so its values can travel as int in the data columns.
enum Editor { SdoServer, SdoClient, Pdo };

// Any value other than SdoServer or SdoClient selects the PDO definition.
const RuleTableDefinition &definitionOf(int editor)
{
    switch (editor) {
    case SdoServer:
        return sdoServerDefinition();
    case SdoClient:
        return sdoClientDefinition();
    default:
        return pdoDefinition();
    }
}

// Every editor is checked with the same two limits of 1500. Under them, the expected messages give
// the address range as 0 to 1499.
Faults check(int editor, const RuleTable &table)
{
    switch (editor) {
    case SdoServer:
        return checkSdoServer(table, 1500, 1500);
    case SdoClient:
        return checkSdoClient(table, 1500, 1500);
    default:
        return checkPdo(table, 1500, 1500);
    }
}

// Rules of one list, each the texts of data columns 1 to n.
using Rules = QList<QStringList>;

// Rows and data columns both count from 1, while column 0 holds the row number, as the
// declarations test shows. A rule shorter than the list leaves its later cells as they were.
void fill(RuleList &list, const Rules &rules)
{
    for (int r = 1; r <= rules.size(); ++r) {
        for (int c = 1; c <= rules[r - 1].size(); ++c)
            list.setCell(r, c, rules[r - 1][c - 1]);
    }
}

// The text passed in begins with "!!", so the number and the message run together, as in "Error
// row 1!! [SDO in Read] ...".
QString row(int r, const QString &text)
{
    return "Error row " + QString::number(r) + text;
}

// Valid rules to start from.
const QStringList kServer = {"0x2000", "0", "4", "0", "1", "2", "1499", "m"};
// The base rules fill each list exactly. Client read has 10 columns and client write 11, with the
// On_Change check box in column 6. Receive PDO has 12 columns and transmit PDO 13, with On_Change
// in column 12.
const QStringList kClientRead = {"1", "0x1000", "0", "4", "1", "0", "1", "2", "3", "m"};
const QStringList kClientWrite = {"127", "0xFFFF", "255", "1", "0", "", "0", "", "", "", "m"};
const QStringList kReceive = {"0x181", "8", "0", "1", "2", "3", "4", "5", "6", "7", "65535", "m"};
const QStringList kTransmit = {"0", "1", "1499", "", "", "", "", "", "", "", "0", "N", "m"};

// The rule is taken by value, so the base list stays intact. column counts from 1, and nested
// calls change several cells.
QStringList with(QStringList rule, int column, const QString &text)
{
    rule[column - 1] = text;
    return rule;
}

} // namespace

class TestCanopenRules : public QObject
{
    Q_OBJECT

private slots:
    // The built-in texts are loaded once so that messages and uiText resolve to the English
    // strings the tests compare against.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void declarations();
    void checks_data();
    void checks();
    void savesExactDocuments_data();
    void savesExactDocuments();
    void loadsMissingAttributesEmptyAndStopsAtCapacity();
};

void TestCanopenRules::declarations()
{
    QStringList buffer;
    RuleTable server(sdoServerDefinition(), buffer);
    // The grid has one row more than the rule capacity: 501 rows for 500 server rules, 257 for the
    // client and 31 for PDO. cell(500, 0) shows column 0 numbering the rows.
    QCOMPARE(server.list(0).gridRowCount(), 501);
    QCOMPARE(server.list(1).cell(500, 0), QString("500"));
    // QStringList(8) is eight empty strings, so an untouched row reads back empty in all eight
    // data columns.
    QCOMPARE(server.list(0).rowTexts(1), QStringList(8));
    RuleTable client(sdoClientDefinition(), buffer);
    QCOMPARE(client.list(0).gridRowCount(), 257);
    QCOMPARE(client.list(0).dataColumnCount(), 10);
    QCOMPARE(client.list(1).dataColumnCount(), 11);
    QVERIFY(client.list(1).isCheckBoxColumn(6));
    RuleTable pdo(pdoDefinition(), buffer);
    QCOMPARE(pdo.list(1).gridRowCount(), 31);
    QCOMPARE(pdo.list(0).dataColumnCount(), 12);
    QCOMPARE(pdo.list(1).dataColumnCount(), 13);
    QVERIFY(pdo.list(1).isCheckBoxColumn(12));
    // The columns whose range the windows give in hexadecimal, and only they, take "2000h".
    for (const RuleTableDefinition *definition :
         {&sdoServerDefinition(), &sdoClientDefinition(), &pdoDefinition()}) {
        for (const RuleListDefinition &list : definition->lists) {
            for (const RuleColumn &column : list.columns) {
                // Only Index, SubIndex and COB-ID columns are hexadecimal. In them,
                // enteredCellText trims " 1a00h " to "0x1A00"; every other column keeps the text
                // unchanged, spaces included.
                const bool hexadecimal = column.attribute == canopen_names::kIndex
                                         || column.attribute == canopen_names::kSubIndex
                                         || column.attribute == canopen_names::kCobId;
                QVERIFY2(column.hexadecimal == hexadecimal, qPrintable(column.attribute));
                QCOMPARE(enteredCellText(column, " 1a00h "), hexadecimal ? "0x1A00" : " 1a00h ");
            }
        }
    }
    // Header and hint texts follow the columns.
    QVERIFY(pdoDefinition().lists[1].columns[9].headerText == text::kPdoTransmitAddress8Header);
    QVERIFY(pdoDefinition().lists[1].columns[12].hintText == text::kPdoTransmitMnemonicHint);
    QVERIFY(sdoClientDefinition().lists[1].columns[10].headerText == text::kSdoClientWriteMnemonicHeader);
    QVERIFY(sdoClientDefinition().lists[1].columns[10].hintText == text::kSdoClientWriteMnemonicHint);
    QVERIFY(sdoServerDefinition().lists[1].columns[7].hintText == text::kSdoServerWriteMnemonicHint);
    QCOMPARE(uiText(pdoDefinition().lists[0].columns[4].hintText),
             QString("Insert the position of array where put the byte 3 of CANopen PDO frame"));
}

// messages holds every fault message in the exact order the check returns it. The first list is
// Read or Receive, and the second is Write or Transmit.
void TestCanopenRules::checks_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<Rules>("first");
    QTest::addColumn<Rules>("second");
    QTest::addColumn<QStringList>("messages");

    const QString b = "1499";
    // SDO server
    QTest::newRow("server: valid, bounds")
        << int(SdoServer)
        << Rules{kServer, with(with(kServer, 1, "0x5FFF"), 2, "255"), with(kServer, 1, "8192")}
        << Rules{with(with(kServer, 3, "1"), 5, "")} << QStringList();
    // The index bounds are 0x2000 to 0x5FFF in both lists. 0x1FFF falls just below and 0x6000 just
    // above.
    QTest::newRow("server: index out of range")
        << int(SdoServer) << Rules{with(kServer, 1, "0x1FFF")}
        << Rules{kServer, with(kServer, 1, "0x6000")}
        << QStringList({row(1, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"),
                        row(2, "!! [SDO in Write] Index must be between 0x2000 and 0x5FFF")});
    // A row's faults are listed in column order, and all of them come before the next row's. Row
    // 1's N Byte of 3 is refused, and only Address Byte1 is reported after it. Row 2 has N Byte 2,
    // so only bytes 1 and 2 are checked. Row 3 has N Byte 4, so all four are checked.
    QTest::newRow("server: every read check in order")
        << int(SdoServer)
        << Rules{{"1", "256", "3", "1500", "", "", "", ""}, {"0x2000", "0", "2", "0", "x", "", "", ""},
                 {"0x2000", "0", "4", "0", "0", "-1", "1500", ""}}
        << Rules{}
        << QStringList({row(1, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF "
                               "(1 was read as the decimal number 1; write 0x1 or 1h)"),
                        row(1, "!! [SDO in Read] SubIndex must be between 0x00 and 0xFF "
                               "(256 was read as the decimal number 256; write 0x256 or 256h)"),
                        row(1, "!! [SDO in Read] N Byte must be 1 or 2 or 4"),
                        row(1, "!! [SDO in Read] Address Byte1 must be between 0 and " + b),
                        row(2, "!! [SDO in Read] Address Byte2 must be between 0 and " + b),
                        row(3, "!! [SDO in Read] Address Byte3 must be between 0 and " + b),
                        row(3, "!! [SDO in Read] Address Byte4 must be between 0 and " + b)});
    // A SubIndex of -1 gets no note about how it was read, because it carries a sign. An empty
    // address within N Byte counts as out of range. A hexadecimal text in an address column is
    // refused too.
    QTest::newRow("server: every write check")
        << int(SdoServer) << Rules{}
        << Rules{{"0x2000", "-1", "0", "", "", "", "", ""}, {"0x2000", "0", "4", "0", "1500", "0", "0x5DC", ""}}
        << QStringList({row(1, "!! [SDO in Write] SubIndex must be between 0x00 and 0xFF"),
                        row(1, "!! [SDO in Write] N Byte must be 1 or 2 or 4"),
                        row(1, "!! [SDO in Write] Address Byte1 must be between 0 and " + b),
                        row(2, "!! [SDO in Write] Address Byte2 must be between 0 and " + b),
                        row(2, "!! [SDO in Write] Address Byte4 must be between 0 and " + b)});
    // Hexadecimal columns say how a refused text was read and how to write hexadecimal; a text
    // read in hexadecimal or with a sign needs no such note, nor does a decimal column.
    QTest::newRow("hexadecimal: how a refused text was read")
        << int(SdoServer)
        << Rules{with(kServer, 1, "2000"), with(kServer, 1, "2000h"), with(kServer, 1, "20 00"),
                 with(kServer, 1, "0x2000h"), with(kServer, 1, "0x6000"),
                 with(kServer, 2, "-1"), with(kServer, 1, "0x2000")}
        << Rules{}
        << QStringList({row(1, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF "
                               "(2000 was read as the decimal number 2000; write 0x2000 or 2000h)"),
                        row(2, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF "
                               "(2000h in the file was not read as a number: the file must hold "
                               "0x2000; typed, pasted or imported, 2000h is saved as 0x2000)"),
                        row(3, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF "
                               "(20 00 was not read as a number; write hexadecimal as 0x2000 or "
                               "2000h)"),
                        row(4, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF "
                               "(0x2000h was not read as a number; write hexadecimal as 0x2000 or "
                               "2000h)"),
                        row(5, "!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"),
                        row(6, "!! [SDO in Read] SubIndex must be between 0x00 and 0xFF")});
    // COB-ID is a hexadecimal column, so decimal 2048 gets the note. Dimension is decimal, so 9
    // gets the plain message. "7FFh" read from the file is not taken as a number.
    QTest::newRow("hexadecimal: COB-ID; a decimal column without a note")
        << int(Pdo)
        << Rules{with(with(kReceive, 1, "2048"), 2, "9"), with(kReceive, 1, "7FFh")}
        << Rules{}
        << QStringList({row(1, "!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF "
                               "(2048 was read as the decimal number 2048; write 0x2048 or "
                               "2048h)"),
                        row(1, "!! [Receive PDO] Dimension must be between 1 and 8"),
                        row(2, "!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF "
                               "(7FFh in the file was not read as a number: the file must hold "
                               "0x7FF; typed, pasted or imported, 7FFh is saved as 0x7FF)")});
    // A row with an empty Index ends the list even though it holds other text. The following row
    // with Index "1" is never checked, so no message is expected.
    QTest::newRow("server: mnemonic without index ends the list")
        << int(SdoServer) << Rules{{"", "x", "x", "x", "", "", "", "note"}, {"1", "", "", "", "", "", "", ""}}
        << Rules{} << QStringList();

    // SDO client
    QTest::newRow("client: valid, bounds")
        << int(SdoClient)
        << Rules{kClientRead, with(with(kClientRead, 1, "127"), 5, "100000000"),
                 with(with(kClientRead, 4, "2"), 8, "junk")}
        << Rules{kClientWrite, with(kClientWrite, 5, "100000000")} << QStringList();
    // Read Poll Time must be at least 1, while Write allows 0. Row 1's refused N Byte again leaves
    // only Address Byte1 checked. Row 2's N Byte 4 checks bytes 2 to 4.
    QTest::newRow("client: every read check in order")
        << int(SdoClient)
        << Rules{{"0", "0x0FFF", "256", "3", "0", "1500", "", "", "", ""},
                 {"128", "0x10000", "0", "4", "100000001", "0", "1500", "1500", "1500", ""}}
        << Rules{}
        << QStringList({row(1, "!! [SDO Read] Device ID must be between 1 and 127"),
                        row(1, "!! [SDO Read] Index must be between 0x1000 and 0xFFFF"),
                        row(1, "!! [SDO Read] SubIndex must be between 0x00 and 0xFF "
                               "(256 was read as the decimal number 256; write 0x256 or 256h)"),
                        row(1, "!! [SDO Read] N Byte must be 1 or 2 or 4"),
                        row(1, "!! [SDO Read] Poll Time must be between 1 and 100000000"),
                        row(1, "!! [SDO Read] Address Byte1 must be between 0 and " + b),
                        row(2, "!! [SDO Read] Device ID must be between 1 and 127"),
                        row(2, "!! [SDO Read] Index must be between 0x1000 and 0xFFFF"),
                        row(2, "!! [SDO Read] Poll Time must be between 1 and 100000000"),
                        row(2, "!! [SDO Read] Address Byte2 must be between 0 and " + b),
                        row(2, "!! [SDO Read] Address Byte3 must be between 0 and " + b),
                        row(2, "!! [SDO Read] Address Byte4 must be between 0 and " + b)});
    // Row 1's N Byte 0 is refused, and only Address Byte1 follows. Row 2's N Byte 4 checks bytes 2
    // to 4, and its Poll Time of 0 passes in Write.
    QTest::newRow("client: every write check in order")
        << int(SdoClient) << Rules{kClientRead}
        << Rules{{"0", "0xFFF", "-1", "0", "100000001", "Y", "1500", "", "", "", ""},
                 {"1", "0x1000", "0", "4", "0", "", "0", "1500", "1500", "1500", ""}}
        << QStringList({row(1, "!! [SDO Write] Device ID must be between 1 and 127"),
                        row(1, "!! [SDO Write] Index must be between 0x1000 and 0xFFFF"),
                        row(1, "!! [SDO Write] SubIndex must be between 0x00 and 0xFF"),
                        row(1, "!! [SDO Write] N Byte must be 1 or 2 or 4"),
                        row(1, "!! [SDO Write] Poll Time must be between 0 and 100000000"),
                        row(1, "!! [SDO Write] Address Byte1 must be between 0 and " + b),
                        row(2, "!! [SDO Write] Address Byte2 must be between 0 and " + b),
                        row(2, "!! [SDO Write] Address Byte3 must be between 0 and " + b),
                        row(2, "!! [SDO Write] Address Byte4 must be between 0 and " + b)});

    // PDO
    QTest::newRow("pdo: valid, bounds")
        << int(Pdo)
        << Rules{kReceive, with(with(kReceive, 1, "0x7FF"), 2, "1"), with(kReceive, 1, "385")}
        << Rules{kTransmit, with(with(kTransmit, 11, "100000000"), 12, "Y")} << QStringList();
    // The address bytes checked follow the Dimension. Row 1's Dimension 0 checks none. Row 2's
    // Dimension 9 checks all eight. Row 3's Dimension 5 checks bytes 1 to 5 and reports 2 and 5.
    // Row 4's Dimension 8 reports only byte 8 and then the TimeOut of -1.
    QTest::newRow("pdo: receive checks, first bad bytes")
        << int(Pdo)
        << Rules{{"0x800", "0", "", "", "", "", "", "", "", "", "65536", ""},
                 {"1", "9", "0", "", "", "", "", "", "", "", "0", ""},
                 {"1", "5", "0", "1500", "0", "0", "1500", "", "", "", "0", ""},
                 {"1", "8", "0", "0", "0", "0", "0", "0", "0", "1500", "-1", ""}}
        << Rules{}
        << QStringList({row(1, "!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"),
                        row(1, "!! [Receive PDO] Dimension must be between 1 and 8"),
                        row(1, "!! [Receive PDO] TimeOut must be between 0 and 65535"),
                        row(2, "!! [Receive PDO] Dimension must be between 1 and 8"),
                        row(2, "!! [Receive PDO] Address Byte2 must be between 0 and " + b),
                        row(2, "!! [Receive PDO] Address Byte3 must be between 0 and " + b),
                        row(2, "!! [Receive PDO] Address Byte4 must be between 0 and " + b),
                        row(2, "!! [Receive PDO] Address Byte5 must be between 0 and " + b),
                        row(2, "!! [Receive PDO] Address Byte6 must be between 0 and " + b),
                        row(2, "!! [Receive PDO] Address Byte7 must be between 0 and " + b),
                        row(2, "!! [Receive PDO] Address Byte8 must be between 0 and " + b),
                        row(3, "!! [Receive PDO] Address Byte2 must be between 0 and " + b),
                        row(3, "!! [Receive PDO] Address Byte5 must be between 0 and " + b),
                        row(4, "!! [Receive PDO] Address Byte8 must be between 0 and " + b),
                        row(4, "!! [Receive PDO] TimeOut must be between 0 and 65535")});
    // Row 1's Dimension 9 checks all eight empty bytes, and its COB-ID of -1 gets no note because
    // of its sign. Row 2's Dimension 3 refuses 1500 and "x" but accepts 0. Its empty Send Time is
    // refused.
    QTest::newRow("pdo: transmit checks")
        << int(Pdo) << Rules{}
        << Rules{{"-1", "9", "", "", "", "", "", "", "", "", "100000001", "", ""},
                 {"1", "3", "1500", "0", "x", "", "", "", "", "", "", "", ""}}
        << QStringList({row(1, "!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"),
                        row(1, "!! [Transmit PDO] Dimension must be between 1 and 8"),
                        row(1, "!! [Transmit PDO] Address Byte1 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Address Byte2 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Address Byte3 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Address Byte4 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Address Byte5 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Address Byte6 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Address Byte7 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Address Byte8 must be between 0 and " + b),
                        row(1, "!! [Transmit PDO] Send Time must be between 0 and 100000000"),
                        row(2, "!! [Transmit PDO] Address Byte1 must be between 0 and " + b),
                        row(2, "!! [Transmit PDO] Address Byte3 must be between 0 and " + b),
                        row(2, "!! [Transmit PDO] Send Time must be between 0 and 100000000")});
}

// Only the message texts are compared, in order, so both a change in order and an extra fault fail
// the test.
void TestCanopenRules::checks()
{
    QFETCH(int, editor);
    QFETCH(Rules, first);
    QFETCH(Rules, second);
    QFETCH(QStringList, messages);
    QStringList buffer;
    RuleTable table(definitionOf(editor), buffer);
    fill(table.list(0), first);
    fill(table.list(1), second);
    QStringList actual;
    for (const Fault &fault : check(editor, table))
        actual.append(fault.message);
    QCOMPARE(actual, messages);
}

// Each document is four-space indented. Attributes appear in column order, empty cells are written
// as empty attributes, and an empty list becomes a self-closing element. A version comment closes
// the document.
void TestCanopenRules::savesExactDocuments_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<Rules>("first");
    QTest::addColumn<Rules>("second");
    QTest::addColumn<QByteArray>("document");
    // This server rule has N Byte 1, so its empty Address_B2 passes the check and is still saved
    // as an empty attribute.
    QTest::newRow("sdo server")
        << int(SdoServer) << Rules{with(with(kServer, 3, "1"), 5, "")} << Rules{}
        << QByteArray("<SDO_Server_CANopen>\n"
                      "    <SDO_Read>\n"
                      "        <row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"0\" "
                      "Address_B2=\"\" Address_B3=\"2\" Address_B4=\"1499\" Mnemonic=\"m\"/>\n"
                      "    </SDO_Read>\n"
                      "    <SDO_Write/>\n"
                      "</SDO_Server_CANopen>\n"
                      "<!--SW_VERSION = 1.000-->\n");
    QTest::newRow("sdo client")
        << int(SdoClient) << Rules{kClientRead} << Rules{kClientWrite}
        << QByteArray("<SDO_Client_CANopen>\n"
                      "    <SDO_Read>\n"
                      "        <row Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\" NByte=\"4\" "
                      "Poll_Time=\"1\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" "
                      "Address_B4=\"3\" Mnemonic=\"m\"/>\n"
                      "    </SDO_Read>\n"
                      "    <SDO_Write>\n"
                      "        <row Device_ID=\"127\" Index=\"0xFFFF\" SubIndex=\"255\" NByte=\"1\" "
                      "Poll_Time=\"0\" On_Change=\"\" Address_B1=\"0\" Address_B2=\"\" "
                      "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"m\"/>\n"
                      "    </SDO_Write>\n"
                      "</SDO_Client_CANopen>\n"
                      "<!--SW_VERSION = 1.000-->\n");
    QTest::newRow("pdo")
        << int(Pdo) << Rules{kReceive} << Rules{kTransmit}
        << QByteArray("<PDO_CANopen>\n"
                      "    <Receive_PDO>\n"
                      "        <row COB-ID=\"0x181\" Dimension=\"8\" Address_B1=\"0\" Address_B2=\"1\" "
                      "Address_B3=\"2\" Address_B4=\"3\" Address_B5=\"4\" Address_B6=\"5\" "
                      "Address_B7=\"6\" Address_B8=\"7\" TimeOut=\"65535\" Mnemonic=\"m\"/>\n"
                      "    </Receive_PDO>\n"
                      "    <Transmit_PDO>\n"
                      "        <row COB-ID=\"0\" Dimension=\"1\" Address_B1=\"1499\" Address_B2=\"\" "
                      "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
                      "Address_B7=\"\" Address_B8=\"\" Send_Time=\"0\" On_Change=\"N\" "
                      "Mnemonic=\"m\"/>\n"
                      "    </Transmit_PDO>\n"
                      "</PDO_CANopen>\n"
                      "<!--SW_VERSION = 1.000-->\n");
}

void TestCanopenRules::savesExactDocuments()
{
    QFETCH(int, editor);
    QFETCH(Rules, first);
    QFETCH(Rules, second);
    QFETCH(QByteArray, document);
    QStringList buffer;
    RuleTable table(definitionOf(editor), buffer);
    fill(table.list(0), first);
    fill(table.list(1), second);
    // The check must find no fault first, so the documents compared come only from valid tables.
    QCOMPARE(check(editor, table), Faults());
    QCOMPARE(table.document(), document);

    // Read back by a fresh table, the same document comes out.
    QTemporaryDir dir;
    // A second table, built on the same buffer, loads the saved file and must produce the same
    // bytes again.
    QVERIFY(table.save(dir.filePath("f.xml")));
    RuleTable again(definitionOf(editor), buffer);
    QVERIFY(again.load(dir.filePath("f.xml")));
    QCOMPARE(again.document(), document);
}

// The file gives one receive row without several attributes, and 40 transmit rows with COB-IDs
// written as decimal 512 and up. Loading keeps the first 30 transmit rows, so row 30 holds 512+29
// = 541. The saved document then holds 31 rows: 1 receive and 30 transmit.
void TestCanopenRules::loadsMissingAttributesEmptyAndStopsAtCapacity()
{
    QByteArray file = "<PDO_CANopen><Receive_PDO>"
                      "<row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"5\" TimeOut=\"0\"/>"
                      "</Receive_PDO><Transmit_PDO>";
    for (int i = 0; i < 40; ++i)
        file += "<row COB-ID=\"" + QByteArray::number(0x200 + i) + "\" Dimension=\"1\" "
                "Address_B1=\"0\" Send_Time=\"0\" On_Change=\"Y\" Mnemonic=\"\"/>";
    file += "</Transmit_PDO></PDO_CANopen>";
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("PDO_CANopen.xml"), file));
    QStringList buffer;
    RuleTable table(pdoDefinition(), buffer);
    QVERIFY(table.load(dir.filePath("PDO_CANopen.xml")));
    // The attributes not given load as empty cells in their columns.
    QCOMPARE(table.list(0).rowTexts(1),
             QStringList({"0x181", "2", "5", "", "", "", "", "", "", "", "0", ""}));
    QCOMPARE(table.list(1).ruleCount(), 30);
    QCOMPARE(table.list(1).cell(30, 1), QString::number(0x200 + 29));
    QCOMPARE(table.list(1).cell(30, 12), QString("Y"));
    // The empty Add B2 of a two-byte frame is what the check reports.
    const Faults faults = checkPdo(table, 1500, 1500);
    QCOMPARE(faults.size(), 1);
    QCOMPARE(faults.first().message,
             QString("Error row 1!! [Receive PDO] Address Byte2 must be between 0 and 1499"));
    QCOMPARE(table.document().count("<row "), 31);
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestCanopenRules)
#include "test_canopen_rules.moc"
