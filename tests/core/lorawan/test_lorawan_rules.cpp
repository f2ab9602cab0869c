/*
 * Tests the LoRaWAN rule table through its core calls. readLoRaLimits turns ParGen.xml into a
 * payload size and an FPort mode, and applyLoRaLimits shapes the two lists of a RuleTable from
 * those limits. checkLoRaWanRules returns the faults of the enabled rules, and load and document
 * read and write the rules file. Every test builds its table from loRaWanRulesDefinition with a
 * scratch string buffer. It applies limits before setting, checking, loading or saving rows, since
 * the row count and the hidden FPort column follow the limits.
 */
#include "core/text/text_table.h"
#include "core/lorawan/lorawan_rules.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// One cell to set: list (0 uplink, 1 downlink), grid row, grid column, text.
struct Cell
{
    int list;
    // Grid row counted from 1, the first rule, as the grid numbers it.
    int row;
    // Column 0 holds the row number, so rule cells start at column 1; savesExactDocument fills
    // uplink columns 1 to 9.
    int column;
    QString text;
};
using Cells = QList<Cell>;

// An enabled uplink rule with valid values in both FPort modes.
Cells goodUplink(int row)
{
    // Enable is left at its default "Y", so the rule counts as enabled. Start 0 with 10 bytes fits
    // any payload of at least 12 (bound payload - 2), and FPort 1 lies inside 1..223.
    return {{0, row, lora::kStartByte, "0"}, {0, row, lora::kNumByte, "10"},
            {0, row, lora::kUpFPort, "1"}};
}

// Downlink counterpart of goodUplink, with the same start, count and FPort written into the
// downlink's own FPort column.
Cells goodDownlink(int row)
{
    return {{1, row, lora::kStartByte, "0"}, {1, row, lora::kNumByte, "10"},
            {1, row, lora::kDownFPort, "1"}};
}

} // namespace

// Lets QTest carry a Cells list as a data column in checks_data.
Q_DECLARE_METATYPE(Cells)

class TestLoRaWanRules : public QObject
{
    Q_OBJECT

private slots:
    // Loads the built-in UI texts once, before any test in this class builds a table.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void readsFPortModeAndPayload_data();
    void readsFPortModeAndPayload();
    void fPortModeSetsRowsAndHiddenColumns();
    void checks_data();
    void checks();
    void savesExactDocument();
    void loadsDefaultsForMissingAttributes();
    void oversizeFileKeepsWhatFits();
};

void TestLoRaWanRules::readsFPortModeAndPayload_data()
{
    QTest::addColumn<QByteArray>("parGen"); // empty: no file
    QTest::addColumn<int>("payload");
    QTest::addColumn<bool>("fixed");
    // A missing ParGen.xml still reads successfully, as payload 0 in fixed FPort mode.
    QTest::newRow("no file") << QByteArray() << 0 << true;
    QTest::newRow("variable")
        << QByteArray("<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size>"
                      "<LoRa_FPort>Variable</LoRa_FPort></ParGen>")
        << 51 << false;
    // FPort text is trimmed and compared without case, so this reads as variable; with no payload
    // element the size stays 0.
    QTest::newRow("variable, blanks and case")
        << QByteArray("<X><LoRa_FPort> \tvARIABLE\n</LoRa_FPort></X>") << 0 << false;
    // The payload accepts a 0x hex prefix: 0x40 reads as 64.
    QTest::newRow("fixed")
        << QByteArray("<X><LoRa_Payload_Size>0x40</LoRa_Payload_Size><LoRa_FPort>Fixed</LoRa_FPort></X>")
        << 64 << true;
    // Any FPort text other than variable, here a misspelling, means fixed.
    QTest::newRow("other text is fixed")
        << QByteArray("<X><LoRa_FPort>Variabel</LoRa_FPort></X>") << 0 << true;
    // A trailing blank makes the payload no integer, which leaves it at 0 instead of failing the
    // read.
    QTest::newRow("payload no integer")
        << QByteArray("<X><LoRa_Payload_Size>51 </LoRa_Payload_Size></X>") << 0 << true;
    // Elements one level deeper are ignored, so both values keep their defaults.
    QTest::newRow("only direct children count")
        << QByteArray("<X><G><LoRa_Payload_Size>51</LoRa_Payload_Size>"
                      "<LoRa_FPort>Variable</LoRa_FPort></G></X>")
        << 0 << true;
}

void TestLoRaWanRules::readsFPortModeAndPayload()
{
    QFETCH(QByteArray, parGen);
    QFETCH(int, payload);
    QFETCH(bool, fixed);
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    // An empty parGen leaves the file absent, which covers the no-file row.
    if (!parGen.isEmpty())
        QVERIFY(writeFile(path, parGen));
    // Every row here must read successfully; only malformed XML fails the read.
    const Result<LoRaWanLimits> read = readLoRaLimits(path);
    QVERIFY(read);
    QCOMPARE(read->maxPayloadSize, payload);
    QCOMPARE(read->fPortFixed, fixed);
}

void TestLoRaWanRules::fPortModeSetsRowsAndHiddenColumns()
{
    QStringList buffer;
    RuleTable table(loRaWanRulesDefinition(), buffer);
    applyLoRaLimits(table, {51, true});
    // Fixed mode gives 256 rules plus grid row 0, so 257 grid rows in each list.
    QCOMPARE(table.list(0).gridRowCount(), 257);
    QCOMPARE(table.list(1).gridRowCount(), 257);
    // The FPort columns are hidden in fixed mode, but their cells are still loaded and saved (see
    // loadsDefaultsForMissingAttributes).
    QVERIFY(table.list(0).isColumnHidden(lora::kUpFPort));
    QVERIFY(table.list(1).isColumnHidden(lora::kDownFPort));
    // Numbered from 1, as every grid: the number shown is the row its messages name.
    QCOMPARE(table.list(0).cell(1, 0), QString("1"));
    QCOMPARE(table.list(0).cell(256, 0), QString("256"));
    // An untouched uplink row has nine cells, Enable defaulting to Y and the rest empty; downlink
    // rows have five.
    QCOMPARE(table.list(0).rowTexts(256), QStringList({"Y", "", "", "", "", "", "", "", ""}));
    QCOMPARE(table.list(1).rowTexts(1), QStringList({"Y", "", "", "", ""}));

    // Applying limits again to the same table switches modes: variable mode caps rules at 223, the
    // top of the FPort range, so 224 grid rows.
    applyLoRaLimits(table, {51, false});
    QCOMPARE(table.list(0).gridRowCount(), 224);
    QCOMPARE(table.list(1).cell(223, 0), QString("223"));
    QVERIFY(!table.list(0).isColumnHidden(lora::kUpFPort));
    QVERIFY(!table.list(1).isColumnHidden(lora::kDownFPort));

    // The invalid ParGen.xml stops with the parser's text.
    QTemporaryDir dir;
    // An element left open is malformed XML.
    QVERIFY(writeFile(dir.filePath("ParGen.xml"), "<ParGen><LoRa_FPort>"));
    const Result<LoRaWanLimits> bad = readLoRaLimits(dir.filePath("ParGen.xml"));
    QVERIFY(!bad);
    // The error names the file path and carries a non-empty parser reason.
    QCOMPARE(bad.error().file, dir.filePath("ParGen.xml"));
    QVERIFY(!bad.error().reason.isEmpty());
}

void TestLoRaWanRules::checks_data()
{
    QTest::addColumn<int>("payload");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QStringList>("messages");

    // The Number Byte bound is appended per case because it is the payload size minus 2.
    const QString upStart = "!! [LoraWAN Uplink] Start Byte must be between 0 and 1536";
    const QString upNum = "!! [LoraWAN Uplink] Number Byte must be between 0 and ";
    const QString upTime = "!! [LoraWAN Uplink] Time (s) must be between 30 and 86400";
    const QString upPort = "!! [LoraWAN Uplink] FPort must be between 1 and 223";
    const QString downStart = "!! [LoraWAN Downlink] Start Byte must be between 0 and 1536";
    const QString downNum = "!! [LoraWAN Downlink] Number Byte must be between 0 and ";
    const QString downPort = "!! [LoraWAN Downlink] FPort must be between 1 and 223";
    // Prefixes a message with its grid row, joined with no space; e.g. row(2, upStart) gives
    // "Error row 2!! [LoraWAN Uplink] Start Byte ...".
    auto row = [](int r, const QString &text) { return "Error row " + QString::number(r) + text; };

    QTest::newRow("empty lists pass") << 0 << true << Cells{} << QStringList();
    // Payload 0 gives the bound 0 - 2 = -2, so even 10 bytes fail.
    QTest::newRow("no payload: enabled rule fails with -2")
        << 0 << true << goodUplink(1) << QStringList({row(1, upNum + "-2")});
    // Enable "N" and an empty Enable both disable a rule, so nothing is checked.
    QTest::newRow("no payload: disabled rules pass")
        << 0 << true << goodUplink(1) + Cells{{0, 1, lora::kEnable, "N"}} + goodDownlink(1)
                                            + Cells{{1, 1, lora::kEnable, ""}}
        << QStringList();
    // 0x601 is 1537, one past the Start Byte limit.
    QTest::newRow("start byte 1536 passes, 1537 fails")
        << 51 << true
        << goodUplink(1) + goodUplink(2) + Cells{{0, 1, lora::kStartByte, "1536"},
                                                {0, 2, lora::kStartByte, "0x601"}}
        << QStringList({row(2, upStart)});
    // At payload 51 the bound is 49; the downlink's $32 is hex 50, one over.
    QTest::newRow("num byte 49 passes, 50 fails at payload 51")
        << 51 << true
        << goodUplink(1) + goodUplink(2) + goodDownlink(1)
               + Cells{{0, 1, lora::kNumByte, "49"}, {0, 2, lora::kNumByte, "50"},
                       {1, 1, lora::kNumByte, "$32"}}
        << QStringList({row(2, upNum + "49"), row(1, downNum + "49")});
    // Time is checked only when On Timer is Y after trimming. Row 1 has no timer, so its 29
    // passes. Row 2's " Y " counts, and 86400 is the top. Row 3's 29 is below 30, and row 4's "30
    // " is no integer.
    QTest::newRow("time only with on timer")
        << 51 << true
        << goodUplink(1) + goodUplink(2) + goodUplink(3) + goodUplink(4)
               + Cells{{0, 1, lora::kUpTime, "29"},
                       {0, 2, lora::kUpOnTimer, " Y "}, {0, 2, lora::kUpTime, "86400"},
                       {0, 3, lora::kUpOnTimer, "Y"}, {0, 3, lora::kUpTime, "29"},
                       {0, 4, lora::kUpOnTimer, "Y"}, {0, 4, lora::kUpTime, "30 "}}
        << QStringList({row(3, upTime), row(4, upTime)});
    // Hidden FPort cells are not checked in fixed mode, even when they hold 0 or are empty.
    QTest::newRow("fixed mode ignores a hidden FPort 0")
        << 51 << true
        << goodUplink(1) + goodDownlink(1)
               + Cells{{0, 1, lora::kUpFPort, "0"}, {1, 1, lora::kDownFPort, ""}}
        << QStringList();
    // In variable mode 223 passes, while 0 and 224 fail, and " 1" with a leading blank fails as no
    // integer.
    QTest::newRow("variable mode checks FPort")
        << 51 << false
        << goodUplink(1) + goodUplink(2) + goodDownlink(1) + goodDownlink(2)
               + Cells{{0, 1, lora::kUpFPort, "223"}, {0, 2, lora::kUpFPort, "0"},
                       {1, 1, lora::kDownFPort, "224"}, {1, 2, lora::kDownFPort, " 1"}}
        << QStringList({row(2, upPort), row(1, downPort)});
    // Only "Y" enables a rule: lower-case "y" leaves it disabled, so its out-of-range start is not
    // checked.
    QTest::newRow("disabled rule with start 5000 passes")
        << 51 << true
        << goodUplink(1) + Cells{{0, 1, lora::kEnable, "y"}, {0, 1, lora::kStartByte, "5000"}}
        << QStringList();
    // Row 1 is enabled but has an empty Start Byte, which ends the list, so row 2's 9999 is never
    // checked.
    QTest::newRow("enabled rule with empty start ends the list")
        << 51 << true
        << goodUplink(2) + Cells{{0, 2, lora::kStartByte, "9999"}} << QStringList();
    // The downlink cells are set first, yet the uplink faults come first. Within a rule the order
    // is Start Byte, Number Byte, Time, FPort. Payload 10 gives the bound 8, so 9 fails. -1, abc
    // and x fail, and the empty Time fails once On Timer is Y.
    QTest::newRow("all faults in check order, uplink first")
        << 10 << false
        << goodDownlink(1) + Cells{{1, 1, lora::kStartByte, "-1"}, {1, 1, lora::kNumByte, "9"},
                                   {1, 1, lora::kDownFPort, "x"}}
               + goodUplink(1) + Cells{{0, 1, lora::kStartByte, "abc"},
                                       {0, 1, lora::kNumByte, "9"},
                                       {0, 1, lora::kUpOnTimer, "Y"},
                                       {0, 1, lora::kUpFPort, ""}}
        << QStringList({row(1, upStart), row(1, upNum + "8"), row(1, upTime), row(1, upPort),
                        row(1, downStart), row(1, downNum + "8"), row(1, downPort)});
}

void TestLoRaWanRules::checks()
{
    QFETCH(int, payload);
    QFETCH(bool, fixed);
    QFETCH(Cells, cells);
    QFETCH(QStringList, messages);
    QStringList buffer;
    RuleTable table(loRaWanRulesDefinition(), buffer);
    const LoRaWanLimits limits{payload, fixed};
    // Limits go on before the cells are set, since they set the row count the cells are written
    // into.
    applyLoRaLimits(table, limits);
    for (const Cell &cell : cells)
        table.list(cell.list).setCell(cell.row, cell.column, cell.text);
    QStringList actual;
    // Only the message texts are compared, with the same limits passed to the check as were
    // applied.
    for (const Fault &fault : checkLoRaWanRules(table, limits))
        actual.append(fault.message);
    QCOMPARE(actual, messages);
}

void TestLoRaWanRules::savesExactDocument()
{
    QStringList buffer;
    RuleTable table(loRaWanRulesDefinition(), buffer);
    applyLoRaLimits(table, {51, true});
    RuleList &up = table.list(0);
    // Row 1 values for uplink columns 1 to 9, in the order the attributes are written: Enable,
    // StartByte, NumByte, OnChange, OnCMD, OnTimer, Time, FPort, Mnemonic.
    const QStringList first = {"Y", "0", "10", "Y", "N", "Y", "60", "0", "Tank level"};
    for (int c = 1; c <= first.size(); ++c)
        up.setCell(1, c, first[c - 1]);
    // A disabled row with an out-of-range start is still saved, its untouched cells written as
    // empty attributes.
    up.setCell(2, lora::kEnable, "N");
    up.setCell(2, lora::kStartByte, "5000");
    table.list(1).setCell(1, lora::kStartByte, "20");
    table.list(1).setCell(1, lora::kNumByte, "2");
    // The table must check clean: FPort 0 is hidden in fixed mode and the disabled row is skipped.
    QCOMPARE(checkLoRaWanRules(table, {51, true}), Faults());
    // Rows stop at the first empty Start Byte, so only two uplink rows and one downlink row
    // appear, and the document ends with the version comment.
    const QByteArray expected =
        "<LoRaWAN_Set_Access>\n"
        "    <LoRaWAN_Uplink>\n"
        "        <row Enable=\"Y\" StartByte=\"0\" NumByte=\"10\" OnChange=\"Y\" OnCMD=\"N\" "
        "OnTimer=\"Y\" Time=\"60\" FPort=\"0\" Mnemonic=\"Tank level\"/>\n"
        "        <row Enable=\"N\" StartByte=\"5000\" NumByte=\"\" OnChange=\"\" OnCMD=\"\" "
        "OnTimer=\"\" Time=\"\" FPort=\"\" Mnemonic=\"\"/>\n"
        "    </LoRaWAN_Uplink>\n"
        "    <LoRaWAN_Downlink>\n"
        "        <row Enable=\"Y\" StartByte=\"20\" NumByte=\"2\" FPort=\"\" Mnemonic=\"\"/>\n"
        "    </LoRaWAN_Downlink>\n"
        "</LoRaWAN_Set_Access>\n"
        "<!--SW_VERSION = 1.000-->\n";
    QCOMPARE(table.document(), expected);
}

void TestLoRaWanRules::loadsDefaultsForMissingAttributes()
{
    QStringList buffer;
    RuleTable table(loRaWanRulesDefinition(), buffer);
    applyLoRaLimits(table, {51, true});
    QTemporaryDir dir;
    const QString path = dir.filePath("LoRaWAN_SetAccess.xml");
    QVERIFY(writeFile(path, "<LoRaWAN_Set_Access><LoRaWAN_Uplink>"
                            "<row StartByte=\"3\"/>"
                            "<row Enable=\"N\" StartByte=\"4\" OnTimer=\"Y\" FPort=\"7\" Bogus=\"1\"/>"
                            "</LoRaWAN_Uplink></LoRaWAN_Set_Access>"));
    QVERIFY(table.load(path));
    // A missing Enable loads as Y, and missing OnChange, OnCMD and OnTimer load as N. Other
    // missing attributes are empty, and the unknown Bogus attribute is dropped.
    QCOMPARE(table.list(0).rowTexts(1), QStringList({"Y", "3", "", "N", "N", "N", "", "", ""}));
    QCOMPARE(table.list(0).rowTexts(2), QStringList({"N", "4", "", "N", "N", "Y", "", "7", ""}));
    // Row 3 is not in the file and stays at the empty-row default.
    QCOMPARE(table.list(0).rowTexts(3), QStringList({"Y", "", "", "", "", "", "", "", ""}));
    // With no downlink element, that list has no rules.
    QCOMPARE(table.list(1).ruleCount(), 0);
    // Written back as loaded, the hidden FPort included, and an empty downlink list.
    QVERIFY(table.document().contains("<row Enable=\"N\" StartByte=\"4\" NumByte=\"\" OnChange=\"N\" "
                                      "OnCMD=\"N\" OnTimer=\"Y\" Time=\"\" FPort=\"7\" Mnemonic=\"\"/>"));
    QVERIFY(table.document().contains("<LoRaWAN_Downlink/>"));
}

void TestLoRaWanRules::oversizeFileKeepsWhatFits()
{
    QByteArray file = "<LoRaWAN_Set_Access><LoRaWAN_Uplink>";
    // 300 disabled rows with StartByte 0 to 299, more than either mode holds.
    for (int i = 0; i < 300; ++i)
        file += "<row Enable=\"N\" StartByte=\"" + QByteArray::number(i) + "\"/>";
    file += "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>";
    QTemporaryDir dir;
    const QString path = dir.filePath("LoRaWAN_SetAccess.xml");
    QVERIFY(writeFile(path, file));
    QStringList buffer;
    RuleTable table(loRaWanRulesDefinition(), buffer);
    // The same table is reloaded after each mode change: fixed mode keeps the first 256 rules and
    // variable mode the first 223.
    for (const auto &[fixed, rules] : {std::pair{true, 256}, std::pair{false, 223}}) {
        applyLoRaLimits(table, {51, fixed});
        QVERIFY(table.load(path));
        QCOMPARE(table.list(0).ruleCount(), rules);
        QCOMPARE(table.document().count("<row "), rules);
        // Rule n holds StartByte n-1, so the last kept rule shows 255 in fixed mode and 222 in
        // variable mode, proving the file order was kept up to the cap.
        QCOMPARE(table.list(0).cell(rules, lora::kStartByte), QString::number(rules - 1));
    }
}

QTEST_APPLESS_MAIN(TestLoRaWanRules)
#include "test_lorawan_rules.moc"
