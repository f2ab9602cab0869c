/*
 * Tests checkPayloadSizes, which reads the payload size from ParGen.xml and the uplink rules from
 * the LoRaWAN access file of a project folder. It refuses each enabled uplink rule whose byte
 * count is above the payload size minus 2. Each case writes only the files it needs into a
 * temporary folder named through ProjectFiles::of, then inspects passed, faults and readFailure in
 * the PayloadGateResult. Malformed XML comes back as a read failure, not as refused rules.
 */
#include "core/lorawan/payload_gate.h"
#include "core/text/text_table.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::writeFile;

namespace {

// The version comment sits before the payload element and does not hide it.
QByteArray parGen(const QByteArray &payload)
{
    return "<ParGen><!--SW_VERSION = 1.000--><LoRa_Payload_Size>" + payload
           + "</LoRa_Payload_Size></ParGen>";
}

// The downlink row carries 900 bytes, far over any payload here, so each passing case shows the
// downlink list is not checked.
QByteArray access(const QByteArray &uplinkRows)
{
    return "<LoRaWAN_SetAccess><LoRaWAN_Uplink>" + uplinkRows
           + "</LoRaWAN_Uplink><LoRaWAN_Downlink><row Enable=\"Y\" NumByte=\"900\"/>"
             "</LoRaWAN_Downlink></LoRaWAN_SetAccess>";
}

} // namespace

class TestPayloadGate : public QObject
{
    Q_OBJECT

private slots:
    void gate_data();
    void gate();
    void listsEveryRefusedRule();
    void malformedFilesStopWithParserText_data();
    void malformedFilesStopWithParserText();
};

void TestPayloadGate::gate_data()
{
    QTest::addColumn<QByteArray>("parGenFile");   // empty: no file
    QTest::addColumn<QByteArray>("accessFile");   // empty: no file
    QTest::addColumn<bool>("passes");

    // Payload 11 allows at most 11 - 2 = 9 bytes per enabled uplink rule.
    const QByteArray p11 = parGen("11");
    QTest::newRow("fits") << p11 << access("<row Enable=\"Y\" NumByte=\"9\"/>") << true;
    QTest::newRow("one too many") << p11 << access("<row Enable=\"Y\" NumByte=\"10\"/>") << false;
    QTest::newRow("zero bytes") << p11 << access("<row Enable=\"Y\" NumByte=\"0\"/>") << true;
    // A negative count is refused like an oversized one.
    QTest::newRow("negative") << p11 << access("<row Enable=\"Y\" NumByte=\"-1\"/>") << false;
    // 0x0B is 11 and $9 is 9, so both hex forms are read.
    QTest::newRow("hex within") << parGen("0x0B") << access("<row Enable=\"Y\" NumByte=\"$9\"/>")
                                << true;
    QTest::newRow("disabled N") << p11 << access("<row Enable=\"N\" NumByte=\"200\"/>") << true;
    // Only an exact Y enables a rule: lower case, a trailing blank, or no Enable at all leaves the
    // rule unchecked.
    QTest::newRow("disabled lower-case y")
        << p11 << access("<row Enable=\"y\" NumByte=\"200\"/>") << true;
    QTest::newRow("Enable with blank") << p11 << access("<row Enable=\"Y \" NumByte=\"200\"/>")
                                       << true;
    QTest::newRow("no Enable") << p11 << access("<row NumByte=\"200\"/>") << true;
    // An enabled rule with a missing or non-integer count is refused.
    QTest::newRow("no NumByte") << p11 << access("<row Enable=\"Y\"/>") << false;
    QTest::newRow("NumByte no integer") << p11 << access("<row Enable=\"Y\" NumByte=\"9 \"/>")
                                        << false;
    // Every row is checked, not just the first, and the disabled middle row is skipped.
    QTest::newRow("later rule fails")
        << p11 << access("<row Enable=\"Y\" NumByte=\"1\"/><row Enable=\"N\" NumByte=\"99\"/>"
                         "<row Enable=\"Y\" NumByte=\"10\"/>")
        << false;
    // With no readable payload size even a zero-byte enabled rule is refused, yet the read itself
    // succeeds.
    QTest::newRow("no ParGen") << QByteArray() << access("<row Enable=\"Y\" NumByte=\"0\"/>")
                               << false;
    QTest::newRow("no payload element") << QByteArray("<ParGen/>")
                                        << access("<row Enable=\"Y\" NumByte=\"0\"/>") << false;
    QTest::newRow("payload no integer") << parGen("eleven")
                                        << access("<row Enable=\"Y\" NumByte=\"0\"/>") << false;
    // At the int limits, 2147483647 - 2 is exactly 2147483645, which fits; at -2147483648 nothing
    // fits, not even 0.
    QTest::newRow("huge payload") << parGen("2147483647")
                                  << access("<row Enable=\"Y\" NumByte=\"2147483645\"/>") << true;
    QTest::newRow("smallest payload") << parGen("-2147483648")
                                      << access("<row Enable=\"Y\" NumByte=\"0\"/>") << false;
    // With no access file, or no uplink element, there is nothing to refuse, whatever ParGen
    // holds.
    QTest::newRow("no access file") << QByteArray() << QByteArray() << true;
    QTest::newRow("no uplink element")
        << QByteArray() << QByteArray("<LoRaWAN_SetAccess><LoRaWAN_Downlink/></LoRaWAN_SetAccess>")
        << true;
    // Neither the root name nor the row element name matters; the children of the uplink element
    // are read as rules.
    QTest::newRow("root of any name")
        << p11 << QByteArray("<X><LoRaWAN_Uplink><r Enable=\"Y\" NumByte=\"10\"/></LoRaWAN_Uplink></X>")
        << false;
    QTest::newRow("no rules") << QByteArray() << access("") << true;
}

void TestPayloadGate::gate()
{
    QFETCH(QByteArray, parGenFile);
    QFETCH(QByteArray, accessFile);
    QFETCH(bool, passes);

    QTemporaryDir dir;
    const ProjectFiles files = ProjectFiles::of(dir.path());
    if (!parGenFile.isEmpty())
        QVERIFY(writeFile(files.parGen, parGenFile));
    if (!accessFile.isEmpty())
        QVERIFY(writeFile(files.loRaWanRules, accessFile));

    const PayloadGateResult result = checkPayloadSizes(files);
    // No case here may fail to read; if one does, the reason is shown.
    QVERIFY2(!result.readFailed(), qPrintable(result.readFailed() ? result.readFailure->reason : QString()));
    QCOMPARE(result.passed, passes);
}

void TestPayloadGate::listsEveryRefusedRule()
{
    QTemporaryDir dir;
    const ProjectFiles files = ProjectFiles::of(dir.path());
    QVERIFY(writeFile(files.parGen, parGen("11")));
    // Rules 1 (10 bytes) and 4 (x) are refused; row numbers count every row, the disabled one
    // included.
    QVERIFY(writeFile(files.loRaWanRules,
                      access("<row Enable=\"Y\" NumByte=\"10\"/><row Enable=\"Y\" NumByte=\"9\"/>"
                             "<row Enable=\"N\" NumByte=\"99\"/><row Enable=\"Y\" NumByte=\"x\"/>")));
    // Loaded here so that the expected text and the fault's text both come from the built-in
    // table.
    uiTexts().loadBuiltin();
    const PayloadGateResult result = checkPayloadSizes(files);
    QVERIFY(!result.passed);
    const QString text = uiText(text::kMainPayloadTooLarge);
    // The disabled third rule and the fitting second one are not refused; downlink is not checked.
    // Each fault names its cell, the rule's Num. Byte.
    QCOMPARE(result.faults, (Faults{{"LoRaWAN_Uplink", 1, text, "NumByte"},
                                    {"LoRaWAN_Uplink", 4, text, "NumByte"}}));
}

void TestPayloadGate::malformedFilesStopWithParserText_data()
{
    QTest::addColumn<QByteArray>("parGenFile");
    QTest::addColumn<QByteArray>("accessFile");
    QTest::addColumn<QString>("badFile");

    QTest::newRow("ParGen") << QByteArray("<ParGen><LoRa_Payload_Size>11</ParGen>")
                            << access("<row Enable=\"Y\" NumByte=\"1\"/>") << "ParGen.xml";
    // The access file ends with its elements still open.
    QTest::newRow("access") << parGen("11") << QByteArray("<LoRaWAN_SetAccess><LoRaWAN_Uplink>")
                            << "LoRaWAN_SetAccess.xml";
}

void TestPayloadGate::malformedFilesStopWithParserText()
{
    QFETCH(QByteArray, parGenFile);
    QFETCH(QByteArray, accessFile);
    QFETCH(QString, badFile);

    QTemporaryDir dir;
    const ProjectFiles files = ProjectFiles::of(dir.path());
    QVERIFY(writeFile(files.parGen, parGenFile));
    QVERIFY(writeFile(files.loRaWanRules, accessFile));
    // Whichever file is malformed, the gate does not pass and reports a read failure.
    const PayloadGateResult result = checkPayloadSizes(files);
    QVERIFY(!result.passed);
    QVERIFY(result.readFailed());
    QVERIFY(result.readFailed());
    // The formatted failure must name the failing file and its line.
    const QString message = fileFailureMessage(*result.readFailure);
    QVERIFY2(message.contains(badFile), qPrintable(message));
    QVERIFY2(message.contains("line 1"), qPrintable(message));
}

QTEST_APPLESS_MAIN(TestPayloadGate)
#include "test_payload_gate.moc"
