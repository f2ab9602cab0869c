// The data-array map on small projects: which way each list moves data, which rules are
// taken, and what the findings say.
#include "core/map/map_support.h"

#include "core/text/text_table.h"
#include "core/map/data_array_map.h"
#include "core/map/map_report.h"
#include "core/project/project_model.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace swz;
using namespace map_support;

// Each test writes a small project with map_support and reads it through mapOf.
class TestDataArrayMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { uiTexts().loadBuiltin(); }
    void directionsAndRows_data();
    void directionsAndRows();
    void whichRulesAreMapped_data();
    void whichRulesAreMapped();
    void findings_data();
    void findings();
    void sizeFollowsTheLastByteUsed();
    void unreadableFileIsReported();
};

namespace {

// Reads the folder's files into a ProjectModel and builds the map from that model.
DataArrayMap mapOf(const QString &folder)
{
    return DataArrayMap::of(ProjectModel(ProjectFiles::of(folder)));
}

// The four file contents every data table starts with, in writeProject's order after ParGen.
void fileColumns()
{
    QTest::addColumn<QByteArray>("loRa");
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<QByteArray>("client");
    QTest::addColumn<QByteArray>("pdos");
}

} // namespace

void TestDataArrayMap::directionsAndRows_data()
{
    fileColumns();
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("writes");
    QTest::addColumn<int>("firstRow"); // the row the messages give the first rule
    QTest::addColumn<QList<int>>("positions"); // of the second rule

    const QByteArray none;
    // The second uplink reads 3 bytes from StartByte 10, which gives positions 10, 11 and 12.
    QTest::newRow("LoRaWAN uplink reads")
        << loRaFile({uplink("0", "2"), uplink("10", "3")}, {}) << none << none << none << 0
        << false << 1 << QList<int>{10, 11, 12};
    // $20 is hex 32, so the second downlink writes 32 and 33.
    QTest::newRow("LoRaWAN downlink writes")
        << loRaFile({}, {downlink("0", "1"), downlink("$20", "2")}) << none << none << none << 1
        << true << 1 << QList<int>{32, 33};
    // SDO positions keep their address order, 8 before 7, not sorted.
    QTest::newRow("SDO server, SDO in Read, reads")
        << none << sdoServerFile({sdoServer("0x2000", 1, {0}), sdoServer("0x2001", 1, {8, 7})}, {})
        << none << none << 0 << false << 1 << QList<int>{8, 7};
    // 8193 is the decimal form of 0x2001; list 1 is SDO_Write.
    QTest::newRow("SDO server, SDO in Write, writes")
        << none << sdoServerFile({}, {sdoServer("0x2000", 1, {0}), sdoServer("8193", 0, {5, 6})})
        << none << none << 1 << true << 1 << QList<int>{5, 6};
    // The client's directions are the reverse of the server's: its Read list writes the array.
    QTest::newRow("SDO client, SDO Read, writes")
        << none << none << sdoClientFile({sdoClient(false, {0}), sdoClient(false, {5, 6, 7, 1499})}, {})
        << none << 0 << true << 1 << QList<int>{5, 6, 7, 1499};
    QTest::newRow("SDO client, SDO Write, reads")
        << none << none << sdoClientFile({}, {sdoClient(true, {0}), sdoClient(true, {9})}) << none
        << 1 << false << 1 << QList<int>{9};
    // A receive PDO with eight addresses fills all eight columns.
    QTest::newRow("receive PDO writes")
        << none << none << none
        << pdoFile({pdo(false, "0x181", {0}), pdo(false, "0x182", {1, 2, 3, 4, 5, 6, 7, 8})}, {})
        << 0 << true << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("transmit PDO reads")
        << none << none << none << pdoFile({}, {pdo(true, "0x201", {0}), pdo(true, "0x202", {40})})
        << 1 << false << 1 << QList<int>{40};
}

// Each list's direction, its rows as its grid numbers them, and every byte where it belongs.
void TestDataArrayMap::directionsAndRows()
{
    QFETCH(QByteArray, loRa);
    QFETCH(QByteArray, server);
    QFETCH(QByteArray, client);
    QFETCH(QByteArray, pdos);
    QFETCH(int, list);
    QFETCH(bool, writes);
    QFETCH(int, firstRow);
    QFETCH(QList<int>, positions);

    QTemporaryDir dir;
    const DataArrayMap map = mapOf(writeProject(dir, loRa, server, client, pdos));
    QCOMPARE(map.notMapped(), 0);
    QCOMPARE(map.rules().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Rules appear in file order; gridRow is the grid's row and row is the number messages
        // give.
        const MapRule &rule = map.rules()[i];
        QCOMPARE(rule.list, list);
        QCOMPARE(rule.gridRow, i + 1);
        QCOMPARE(rule.row, firstRow + i);
        QCOMPARE(rule.access, writes ? ArrayAccess::Write : ArrayAccess::Read);
    }
    // positionsOf takes an index into rules(), here the second rule.
    const std::span<const int> placed = map.positionsOf(1);
    QCOMPARE(QList<int>(placed.begin(), placed.end()), positions);
    // Each position must list a use by that rule with the 1-based byte within the rule; e.g. in
    // the uplink case byte 2 of rule 1 sits at position 11.
    for (int byte = 1; byte <= positions.size(); ++byte) {
        const std::span<const ByteUse> uses = map.uses(positions[byte - 1]);
        QVERIFY(std::any_of(uses.begin(), uses.end(), [byte](const ByteUse &use) {
            return use.rule == 1 && use.byte == byte;
        }));
    }
}

void TestDataArrayMap::whichRulesAreMapped_data()
{
    fileColumns();
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<int>("mapped");
    QTest::addColumn<int>("notMapped");

    const QByteArray none;
    // "Y" and " Y " are enabled, as is the row with no Enable, which loads as Y. N, empty and
    // lower-case y are disabled and counted nowhere, giving 3 mapped and 0 not mapped.
    QTest::newRow("only enabled LoRaWAN rules, Enable read as a flag")
        << loRaFile({uplink("0", "2"), uplink("10", "2", "N"), uplink("20", "2", ""),
                     uplink("30", "2", " Y "), "<row StartByte=\"40\" NumByte=\"1\"/>"},
                    {downlink("50", "1", "y")})
        << none << none << none << parGen() << 3 << 0;
    // A blank StartByte ends the uplink list, so the rule after it is neither mapped nor counted
    // as not mapped.
    QTest::newRow("a blank key ends a list")
        << loRaFile({uplink("0", "1"), uplink(" \t", "1"), uplink("5", "1")}, {}) << none << none
        << none << parGen() << 1 << 0;
    // The row without a COB-ID ends the receive list the same way.
    QTest::newRow("a missing key ends a list")
        << none << none << none
        << pdoFile({pdo(false, "0x181", {0}), "<row Dimension=\"1\" Address_B1=\"1\"/>",
                    pdo(false, "0x183", {2})}, {})
        << parGen() << 1 << 0;
    // At payload 51, 1537 is past the start limit and 50 bytes is over 49. "x" and "1 " are no
    // integers and -1 is below 0, so five rules are not mapped.
    QTest::newRow("LoRaWAN ranges")
        << loRaFile({uplink("1536", "49"), uplink("1537", "1"), uplink("0", "50"), uplink("x", "1"),
                     uplink("0", "1 ")}, {downlink("-1", "1")})
        << none << none << none << parGen(51) << 1 << 5;
    // 253 bytes is the most taken even at the largest payload size; 254 and the huge downlink
    // count are not mapped.
    QTest::newRow("no more than a LoRaWAN frame holds, whatever the payload size")
        << loRaFile({uplink("0", "253"), uplink("0", "254")}, {downlink("0", "2147483647")}) << none
        << none << none << parGen(2147483647) << 1 << 2;
    // At the lowest payload size even a zero-byte rule does not fit.
    QTest::newRow("the lowest payload size")
        << loRaFile({uplink("0", "0")}, {}) << none << none << none << parGen(-2147483647 - 1) << 0 << 1;
    // An empty parameters argument leaves ParGen.xml out, so no size is read and both rules are
    // not mapped.
    QTest::newRow("no payload size: no enabled rule fits")
        << loRaFile({uplink("0", "0"), uplink("1", "1")}, {}) << none << none << none << QByteArray()
        << 0 << 2;
    // Failing in turn: Index below 0x2000, SubIndex 256, three bytes, address 1500, and a two-byte
    // write rule with one address. 0x5FFF, 255 and 1499 are upper edges that still map.
    QTest::newRow("SDO server cells out of range")
        << none
        << sdoServerFile({sdoServer("0x1FFF", 1, {0}), sdoServer("0x2000", 256, {0}),
                          sdoServer("0x2000", 1, {0, 1, 2}), sdoServer("0x2000", 1, {1500}),
                          sdoServer("0x5FFF", 255, {1499})},
                         {"<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"3\"/>"})
        << none << none << parGen() << 1 << 5;
    // Not mapped: three client bytes, address -1, COB-ID 0x800, a PDO of no bytes and one of nine.
    // The two-byte transmit PDO 0x7FF maps.
    QTest::newRow("SDO client and PDO cells out of range")
        << none << none
        << sdoClientFile({sdoClient(false, {0, 1, 2})}, {sdoClient(true, {-1})})
        << pdoFile({pdo(false, "0x800", {0}), pdo(false, "0x181", {}),
                    pdo(false, "0x182", {0, 1, 2, 3, 4, 5, 6, 7, 8})},
                   {pdo(true, "0x7FF", {0, 1})})
        << parGen() << 1 << 5;
    QByteArrayList receive;
    // 31 receive PDOs, one byte each, with COB-IDs counting up from 0x181.
    for (int i = 0; i < 31; ++i)
        receive.append(pdo(false, QByteArray::number(0x181 + i), {i}));
    // The 31st rule lies past the grid's 30 rows, so it is neither mapped nor counted.
    QTest::newRow("rules beyond a grid's 30 rows") << none << none << none << pdoFile(receive, {})
                                                   << parGen() << 30 << 0;
    QByteArrayList uplinks;
    // 224 uplinks, one more than variable mode holds.
    for (int i = 0; i < 224; ++i)
        uplinks.append(uplink(QByteArray::number(i), "1"));
    // FPort text is trimmed and read without case, so " variable " selects variable mode and only
    // 223 rules map.
    QTest::newRow("variable FPort mode: 223 rules") << loRaFile(uplinks, {}) << none << none << none
                                                    << parGen(51, " variable ") << 223 << 0;
    QTest::newRow("fixed FPort mode: up to 256 rules") << loRaFile(uplinks, {}) << none << none << none
                                                 << parGen(51, "Fixed") << 224 << 0;
}

// Rules the windows would take are on the map when their cells place them; the others are
// counted as not mapped. Rules the windows never show are neither.
void TestDataArrayMap::whichRulesAreMapped()
{
    QFETCH(QByteArray, loRa);
    QFETCH(QByteArray, server);
    QFETCH(QByteArray, client);
    QFETCH(QByteArray, pdos);
    QFETCH(QByteArray, parameters);
    QFETCH(int, mapped);
    QFETCH(int, notMapped);

    QTemporaryDir dir;
    const DataArrayMap map = mapOf(writeProject(dir, loRa, server, client, pdos, parameters));
    QVERIFY(map.readFailures().isEmpty());
    QCOMPARE(map.rules().size(), mapped);
    QCOMPARE(map.notMapped(), notMapped);
}

void TestDataArrayMap::findings_data()
{
    fileColumns();
    QTest::addColumn<QStringList>("lines");

    const QByteArray none;
    // Byte 11 is written by both the client and the PDO. Bytes 10 and 12 each have one writer and
    // are read by the uplink, so they raise nothing.
    QTest::newRow("written twice, read by an uplink")
        << loRaFile({uplink("10", "3")}, {}) << none << sdoClientFile({sdoClient(false, {11, 12})}, {})
        << pdoFile({pdo(false, "0x181", {10, 11})}, {})
        << QStringList{"written-twice: byte 11: SDO_Client_CANopen.xml SDO_Read row 1, "
                       "PDO_CANopen.xml Receive_PDO row 1"};
    // One rule naming byte 5 twice is listed once as the writer.
    QTest::newRow("one rule writing a byte twice")
        << loRaFile({uplink("5", "1")}, {}) << none << none << pdoFile({pdo(false, "1", {5, 5})}, {})
        << QStringList{"written-twice: byte 5: PDO_CANopen.xml Receive_PDO row 1"};
    // Bytes 100 and 102 are reported apart, since byte 101 between them is written.
    QTest::newRow("read, never written")
        << none << none << none << pdoFile({pdo(false, "0x181", {101})}, {pdo(true, "0x201", {100, 101, 102})})
        << QStringList{"read-never-written: byte 100: PDO_CANopen.xml Transmit_PDO row 1",
                       "read-never-written: byte 102: PDO_CANopen.xml Transmit_PDO row 1"};
    // Adjacent bytes with the same finding and rules form one range, 200-201.
    QTest::newRow("written, never read")
        << loRaFile({}, {downlink("200", "2")}) << none << none << none
        << QStringList{"written-never-read: bytes 200-201: LoRaWAN_SetAccess.xml LoRaWAN_Downlink row 1"};
    // 8192 is 0x2000, so SDO_Read rows 1 and 2 name one object, and the range covers both rules'
    // bytes. The SDO_Write row on the same object is in another list and is not reported.
    QTest::newRow("one object twice in one SDO server list, not across lists")
        << loRaFile({uplink("2", "1")}, {downlink("0", "2")})
        << sdoServerFile({sdoServer("0x2000", 1, {0}), sdoServer("8192", 1, {1})},
                         {sdoServer("0x2000", 1, {2})})
        << none << none
        << QStringList{"duplicate-object: bytes 0-1: SDO_Server_CANopen.xml SDO_Read row 1, "
                       "SDO_Server_CANopen.xml SDO_Read row 2"};
    // 385 is 0x181 and 400 is 0x190, and each finding's range spans the bytes of its rules.
    QTest::newRow("one COB-ID received and transmitted, or twice received")
        << loRaFile({uplink("3", "2")}, {}) << none << none
        << pdoFile({pdo(false, "0x181", {0}), pdo(false, "0x190", {3}), pdo(false, "400", {4})},
                   {pdo(true, "385", {0})})
        << QStringList{"duplicate-cob-id: byte 0: PDO_CANopen.xml Receive_PDO row 1, "
                       "PDO_CANopen.xml Transmit_PDO row 1",
                       "duplicate-cob-id: bytes 3-4: PDO_CANopen.xml Receive_PDO row 2, "
                       "PDO_CANopen.xml Receive_PDO row 3"};
    // Kinds come in this order: written-twice, duplicate-object, duplicate-cob-id,
    // read-never-written, written-never-read. The COB-ID range runs from the lowest byte of its
    // rules, 10, to the highest, 31, with the bytes between included. Byte 20 is written twice
    // and, having no reader, is also never read.
    QTest::newRow("every kind, in order")
        << loRaFile({uplink("30", "2")}, {downlink("20", "1"), downlink("40", "1")})
        << sdoServerFile({sdoServer("0x2100", 0, {30}), sdoServer("0x2100", 0, {31})}, {})
        << sdoClientFile({sdoClient(false, {20})}, {})
        << pdoFile({pdo(false, "0x181", {30, 31})}, {pdo(true, "0x181", {10})})
        << QStringList{"written-twice: byte 20: LoRaWAN_SetAccess.xml LoRaWAN_Downlink row 1, "
                       "SDO_Client_CANopen.xml SDO_Read row 1",
                       "duplicate-object: bytes 30-31: SDO_Server_CANopen.xml SDO_Read row 1, "
                       "SDO_Server_CANopen.xml SDO_Read row 2",
                       "duplicate-cob-id: bytes 10-31: PDO_CANopen.xml Receive_PDO row 1, "
                       "PDO_CANopen.xml Transmit_PDO row 1",
                       "read-never-written: byte 10: PDO_CANopen.xml Transmit_PDO row 1",
                       "written-never-read: byte 20: LoRaWAN_SetAccess.xml LoRaWAN_Downlink row 1, "
                       "SDO_Client_CANopen.xml SDO_Read row 1",
                       "written-never-read: byte 40: LoRaWAN_SetAccess.xml LoRaWAN_Downlink row 2"};
}

void TestDataArrayMap::findings()
{
    QFETCH(QByteArray, loRa);
    QFETCH(QByteArray, server);
    QFETCH(QByteArray, client);
    QFETCH(QByteArray, pdos);
    QFETCH(QStringList, lines);

    QTemporaryDir dir;
    const DataArrayMap map = mapOf(writeProject(dir, loRa, server, client, pdos));
    QStringList found;
    // Each finding is turned into its report line against the same map.
    for (const MapFinding &finding : findFindings(map))
        found.append(mapFindingLine(map, finding));
    QCOMPARE(found, lines);
}

void TestDataArrayMap::sizeFollowsTheLastByteUsed()
{
    QTemporaryDir dir;
    // An empty project gets the minimum size.
    QCOMPARE(mapOf(writeProject(dir, {}, {}, {}, {})).size(), kMapMinimumSize);
    const DataArrayMap map = mapOf(writeProject(dir, loRaFile({uplink("1536", "49")}, {}), {}, {}, {}));
    // StartByte 1536 with 49 bytes ends at byte 1584, so the size is 1585, the last byte used plus
    // one.
    QCOMPARE(map.size(), 1536 + 49);
    QCOMPARE(int(map.uses(1584).size()), 1);
    // The position one past the end has no uses.
    QCOMPARE(int(map.uses(1585).size()), 0);
    // The uplink reads byte 1584 and nothing writes it.
    QCOMPARE(map.category(1584), ByteCategory::ReadNotWritten);
}

void TestDataArrayMap::unreadableFileIsReported()
{
    QTemporaryDir dir;
    // The PDO file is malformed XML, while the LoRaWAN file is valid.
    const QString folder = writeProject(dir, loRaFile({uplink("0", "1")}, {}), {}, {},
                                        "<PDO_CANopen><Receive_PDO>");
    const DataArrayMap map = mapOf(folder);
    QCOMPARE(map.readFailures().size(), 1);
    // The message must name the failing file.
    const QString message = fileFailureMessage(map.readFailures().first());
    QVERIFY2(message.contains("PDO_CANopen.xml"), qPrintable(message));
    QCOMPARE(map.rules().size(), 1); // the other files are still read
}

QTEST_APPLESS_MAIN(TestDataArrayMap)
#include "test_data_array_map.moc"
