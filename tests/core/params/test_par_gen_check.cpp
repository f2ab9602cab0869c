/*
 * Tests checkParGen, which returns a ParGen's faults in a fixed check order, keyWarnings, which
 * names the key fields the device will receive padded or cut, and keyDigits with normaliseKeys,
 * which reduce a key to its digits. Each data-driven test starts from valid values, applies one
 * Change lambda carried through the QTest row table, and compares the exact message texts.
 * initTestCase loads the built-in texts once before any test runs. Checks that depend on a switch
 * (DNS, gateway, network start) are switched on by allChecksOn so they can be seen to fail.
 */
#include "core/text/text_table.h"
#include "core/image/key_warnings.h"
#include "core/params/par_gen_check.h"

#include <QTest>

#include <functional>

using namespace swz;

namespace {

using Change = std::function<void(ParGen &)>;

// Valid values with every optional check switched on, so that each check can fail.
ParGen allChecksOn()
{
    // The no-file defaults alone pass every check, as validValuesPass confirms.
    ParGen v = ParGen::noFileDefaults();
    // Each of these three switches enables a check that is otherwise skipped, as the edge-case
    // rows with a switch off show.
    v.ethConnEnableDns = true;
    v.ethernetEnGat = true;
    v.canopenNetworkStart = true;
    return v;
}

// Reduces faults to their message texts in order. A fault carrying a list or a non-zero row adds a
// marker text, so any such fault fails the comparison.
QStringList messagesOf(const Faults &faults)
{
    QStringList texts;
    for (const Fault &fault : faults) {
        texts.append(fault.message);
        if (!fault.list.isEmpty() || fault.row != 0)
            texts.append(QStringLiteral("unexpected list or row"));
    }
    return texts;
}

} // namespace

// Registers the std::function type so it can be used as a QTest data column and fetched with
// QFETCH.
Q_DECLARE_METATYPE(Change)

class TestParGenCheck : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so the messages compared in every row use the built-in wording.
    void initTestCase() { uiTexts().loadBuiltin(); }
    void validValuesPass();
    void eachCheckFails_data();
    void eachCheckFails();
    void edgeCases_data();
    void edgeCases();
    void faultsComeInCheckOrder();
    void keyWarnings_data();
    void keyWarnings();
    void keyForms_data();
    void keyForms();
};

// The defaults must pass both with and without the optional checks.
void TestParGenCheck::validValuesPass()
{
    QVERIFY(checkParGen(ParGen::noFileDefaults()).isEmpty());
    QVERIFY(checkParGen(allChecksOn()).isEmpty());
}

// One row per check, named in check order from 1 to 29. Each row breaks exactly one field of
// otherwise valid values.
void TestParGenCheck::eachCheckFails_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("messages");

    // Without a band or a data rate the payload has no maximum, so that check fails as well.
    const QString noMaximum = QStringLiteral("Error LoRa!! Payload Size must be between 1 and 0");
    // The extra payload message is chosen by comparing the row's name, so renaming either of those
    // two rows loses it.
    auto row = [&](const char *name, Change change, const char *message) {
        QStringList messages{QString::fromUtf8(message)};
        if (QByteArray(name) == "9 band" || QByteArray(name) == "11 data rate")
            messages.append(noMaximum);
        QTest::newRow(name) << change << messages;
    };
    // 256 is one above the octet range 0 to 255.
    row("1 primary DNS 1", [](ParGen &v) { v.ethConnPrimaryDns1 = "256"; },
        "Error Primary DNS!! DNS 1 must be between 0 and 255");
    row("2 primary DNS 2", [](ParGen &v) { v.ethConnPrimaryDns2 = "-1"; },
        "Error Primary DNS!! DNS 2 must be between 0 and 255");
    row("3 primary DNS 3", [](ParGen &v) { v.ethConnPrimaryDns3 = "a"; },
        "Error Primary DNS!! DNS 3 must be between 0 and 255");
    row("4 primary DNS 4", [](ParGen &v) { v.ethConnPrimaryDns4 = ""; },
        "Error Primary DNS!! DNS 4 must be between 0 and 255");
    row("5 secondary DNS 1", [](ParGen &v) { v.ethConnSecondaryDns1 = "999"; },
        "Error Secondary DNS!! DNS 1 must be between 0 and 255");
    // A trailing blank makes the text fail, while leading blanks are skipped (see edgeCases).
    row("6 secondary DNS 2", [](ParGen &v) { v.ethConnSecondaryDns2 = "8 "; },
        "Error Secondary DNS!! DNS 2 must be between 0 and 255");
    // "$" is read as hexadecimal, so $100 is 256 and out of range.
    row("7 secondary DNS 3", [](ParGen &v) { v.ethConnSecondaryDns3 = "$100"; },
        "Error Secondary DNS!! DNS 3 must be between 0 and 255");
    row("8 secondary DNS 4", [](ParGen &v) { v.ethConnSecondaryDns4 = "1.5"; },
        "Error Secondary DNS!! DNS 4 must be between 0 and 255");
    // The payload is left at 230 here, yet the "between 1 and 0" fault still appears. The check
    // derives the maximum from the band and data rate itself, not from the stored payload.
    row("9 band", [](ParGen &v) { v.loraRfBand.clear(); },
        "Error LoRa!! RF Band cannot be empty");
    row("10 network type", [](ParGen &v) { v.loraNetworkType.clear(); },
        "Error LoRa!! Network Type cannot be empty");
    row("11 data rate", [](ParGen &v) { v.loraDataRate.clear(); v.applyMaxPayloadSize(); },
        "Error LoRa!! DataRate cannot be empty");
    row("12 transmission type", [](ParGen &v) { v.loraTransmissionType.clear(); },
        "Error LoRa!! Transmission Type cannot be empty");
    // 230 is the maximum for the default band and data rate, so 231 is one above it.
    row("13 payload above the maximum", [](ParGen &v) { v.loraPayloadSize = "231"; },
        "Error LoRa!! Payload Size must be between 1 and 230");
    row("14 activation", [](ParGen &v) { v.loraActivationMethod.clear(); },
        "Error LoRa!! Activation Method cannot be empty");
    row("15 IP 1", [](ParGen &v) { v.ethernetIp1 = "300"; },
        "Error Ethernet!! IP Address 1 must be between 0 and 255");
    row("16 IP 2", [](ParGen &v) { v.ethernetIp2 = ""; },
        "Error Ethernet!! IP Address 2 must be between 0 and 255");
    row("17 IP 3", [](ParGen &v) { v.ethernetIp3 = "x"; },
        "Error Ethernet!! IP Address 3 must be between 0 and 255");
    // A negative hexadecimal value is rejected even though it parses as a number.
    row("18 IP 4", [](ParGen &v) { v.ethernetIp4 = "-0x1"; },
        "Error Ethernet!! IP Address 4 must be between 0 and 255");
    // 0x100 is 256.
    row("19 mask 1", [](ParGen &v) { v.ethernetSm1 = "0x100"; },
        "Error Ethernet!! SubNet Mask 1 must be between 0 and 255");
    row("20 mask 2", [](ParGen &v) { v.ethernetSm2 = "2550"; },
        "Error Ethernet!! SubNet Mask 2 must be between 0 and 255");
    row("21 mask 3", [](ParGen &v) { v.ethernetSm3 = "255 "; },
        "Error Ethernet!! SubNet Mask 3 must be between 0 and 255");
    // A superscript two is not accepted as a digit.
    row("22 mask 4", [](ParGen &v) { v.ethernetSm4 = "\xc2\xb2"; },
        "Error Ethernet!! SubNet Mask 4 must be between 0 and 255");
    row("23 gateway 1", [](ParGen &v) { v.ethernetGat1 = "abc"; },
        "Error Ethernet!! GATEWAY IP 1 must be between 0 and 255");
    row("24 gateway 2", [](ParGen &v) { v.ethernetGat2 = "256"; },
        "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255");
    row("25 gateway 3", [](ParGen &v) { v.ethernetGat3 = ""; },
        "Error Ethernet!! GATEWAY IP 3 must be between 0 and 255");
    // Too large for the range, which also covers a value beyond 32-bit integers.
    row("26 gateway 4", [](ParGen &v) { v.ethernetGat4 = "99999999999"; },
        "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255");
    // The node ID range starts at 1, not 0.
    row("27 node ID 0", [](ParGen &v) { v.canopenIdDev = "0"; },
        "Error CANopen!! ID Device must be between 1 and 127");
    row("28 delay", [](ParGen &v) { v.canopenDelay = "256"; },
        "Error CANopen!! Delay must be between 0 and 255");
    row("29 SDO time-out", [](ParGen &v) { v.canopenSdoTimeOut = "100001"; },
        "Error CANopen!! SDO Client TimeOut must be between 0 and 100000");
}

// Exactly the expected messages are required, so an extra fault caused by the change would fail
// the row.
void TestParGenCheck::eachCheckFails()
{
    QFETCH(Change, change);
    QFETCH(QStringList, messages);
    ParGen v = allChecksOn();
    change(v);
    QCOMPARE(messagesOf(checkParGen(v)), messages);
}

// Each row is applied to allChecksOn values. An empty message list means the changed values must
// pass.
void TestParGenCheck::edgeCases_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("messages");

    auto row = [](const char *name, Change change, QStringList messages) {
        QTest::newRow(name) << change << messages;
    };
    const ParGen base = allChecksOn();
    // With its switch off, a check ignores its fields completely, even values far outside the
    // range.
    row("DNS off: DNS 999 passes",
        [](ParGen &v) { v.ethConnEnableDns = false; v.ethConnPrimaryDns1 = "999"; }, {});
    row("gateway off: abc passes",
        [](ParGen &v) { v.ethernetEnGat = false; v.ethernetGat1 = v.ethernetGat4 = "abc"; }, {});
    row("network start off: delay 300 passes",
        [](ParGen &v) { v.canopenNetworkStart = false; v.canopenDelay = "300"; }, {});
    // Cable DHCP does not switch off the IP address check.
    row("DHCP on: IP 300 still checked",
        [](ParGen &v) { v.ethConnDhcpCable = true; v.ethernetIp1 = "300"; },
        {"Error Ethernet!! IP Address 1 must be between 0 and 255"});
    row("node ID 1 and bounds", [](ParGen &v) { v.canopenIdDev = "1"; }, {});
    row("node ID 127", [](ParGen &v) { v.canopenIdDev = "127"; }, {});
    row("node ID 128", [](ParGen &v) { v.canopenIdDev = "128"; },
        {"Error CANopen!! ID Device must be between 1 and 127"});
    // 0x7F is 127, the upper bound.
    row("node ID in hexadecimal", [](ParGen &v) { v.canopenIdDev = "0x7F"; }, {});
    row("leading blanks are skipped", [](ParGen &v) { v.canopenIdDev = "  5"; }, {});
    row("SDO time-out 100000", [](ParGen &v) { v.canopenSdoTimeOut = "100000"; }, {});
    row("delay 255", [](ParGen &v) { v.canopenDelay = "255"; }, {});
    // changeDataRate on an empty band leaves the data rate empty, so three faults follow: band,
    // data rate, and the payload with maximum 0.
    row("unknown band: payload 0",
        [](ParGen &v) { v.loraRfBand.clear(); v.changeDataRate(); v.applyMaxPayloadSize(); },
        {"Error LoRa!! RF Band cannot be empty", "Error LoRa!! DataRate cannot be empty",
         "Error LoRa!! Payload Size must be between 1 and 0"});
    // 0 is below the minimum of 1 even when the maximum is known.
    row("payload 0 for a known pair",
        [](ParGen &v) { v.loraPayloadSize = "0"; },
        {"Error LoRa!! Payload Size must be between 1 and 230"});
    row("payload below the maximum passes",
        [](ParGen &v) { v.loraPayloadSize = "1"; }, {});
    // None of these fields is checked by checkParGen: empty keys, a 300-character name and
    // bit-rate position -1 all pass.
    row("empty keys pass",
        [](ParGen &v) { v.loraDeviceAddress.clear(); v.loraApplicationKey.clear();
                        v.ethConnDeviceName = QString(300, u'x'); v.canopenBitRate = -1; },
        {});
    // Text of only blanks and tabs counts as empty.
    row("blank list text counts as empty",
        [](ParGen &v) { v.loraNetworkType = " \t"; },
        {"Error LoRa!! Network Type cannot be empty"});
}

void TestParGenCheck::edgeCases()
{
    QFETCH(Change, change);
    QFETCH(QStringList, messages);
    ParGen v = allChecksOn();
    change(v);
    QCOMPARE(messagesOf(checkParGen(v)), messages);
}

// The fields are broken in reverse check order, but the faults come out in check order. The band
// fault brings its payload fault right after it.
void TestParGenCheck::faultsComeInCheckOrder()
{
    ParGen v = allChecksOn();
    v.canopenSdoTimeOut = "x";
    v.ethernetGat2 = "x";
    v.loraRfBand.clear();
    v.ethConnSecondaryDns3 = "x";
    const Faults faults = checkParGen(v);
    QCOMPARE(messagesOf(faults),
             (QStringList{"Error Secondary DNS!! DNS 3 must be between 0 and 255",
                          "Error LoRa!! RF Band cannot be empty",
                          "Error LoRa!! Payload Size must be between 1 and 0",
                          "Error Ethernet!! GATEWAY IP 2 must be between 0 and 255",
                          "Error CANopen!! SDO Client TimeOut must be between 0 and 100000"}));
}

// Full-length keys for both activation methods: no warning, so each row shows its own.
ParGen fullKeys(const char *activation)
{
    ParGen v = ParGen::noFileDefaults();
    v.loraActivationMethod = QString::fromLatin1(activation);
    // 8 digits for the address, 16 for the JoinEUI and 32 for each key are the lengths that
    // produce no warning.
    v.loraDeviceAddress = "260B1A2F";
    v.loraJoinEui = "70B3D57ED0001234";
    v.loraNetworkSessionKey = QString(32, u'A');
    v.loraApplicationSessionKey = QString(32, u'B');
    v.loraApplicationKey = QString(32, u'C');
    return v;
}

void TestParGenCheck::keyWarnings_data()
{
    QTest::addColumn<QString>("activation");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("messages");

    const QString abp = QString::fromLatin1(kActivationAbp);
    const QString otaa = QString::fromLatin1(kActivationOtaa);
    // With full-length keys no warning is produced, so every other row shows only its own warning.
    QTest::newRow("full length") << abp << Change([](ParGen &) {}) << QStringList()
                                 << QStringList();
    // A short value is padded with zeros on the left up to 16 digits.
    QTest::newRow("JoinEUI 14 digits")
        << otaa << Change([](ParGen &v) { v.loraJoinEui = "70B3D57ED00012"; })
        << QStringList{"E_LoRa_JoinEUI"}
        << QStringList{"JoinEUI has 14 of 16 digits: it will be sent as 0070B3D57ED00012"};
    // An odd digit count is named in the message. The value is still padded on the left, here to 8
    // digits.
    QTest::newRow("odd device address")
        << abp << Change([](ParGen &v) { v.loraDeviceAddress = "1A2B3"; })
        << QStringList{"E_LoRa_Device_Address"}
        << QStringList{"Device Address has 5 of 8 digits, an odd number: it will be sent as "
                       "0001A2B3"};
    // An empty key is sent as all zeros.
    QTest::newRow("empty application key")
        << otaa << Change([](ParGen &v) { v.loraApplicationKey.clear(); })
        << QStringList{"E_LoRa_Application_Key"}
        << QStringList{"Application Key has 0 of 32 digits: it will be sent as "
                       + QString(32, u'0')};
    // Separators and a leading 0x are no digits: only the digits are counted and sent.
    QTest::newRow("blank inside")
        << abp << Change([](ParGen &v) { v.loraJoinEui = "70B3 57ED0001234"; })
        << QStringList{"E_LoRa_JoinEUI"}
        << QStringList{"JoinEUI has 15 of 16 digits, an odd number: it will be sent as "
                       "070B357ED0001234"};
    // The "0x" prefix, blanks, hyphens and colons are removed, and a lower-case "d" counts as a
    // digit. The 16 digits that remain need no warning.
    QTest::newRow("spaced, whole")
        << abp << Change([](ParGen &v) { v.loraJoinEui = "0x70 B3-D5:7E d0 00 12 34"; })
        << QStringList() << QStringList();
    // Written outside the window: the device gets the first 8 digits.
    QTest::newRow("too long")
        << abp << Change([](ParGen &v) { v.loraDeviceAddress = "260B1A2F99"; })
        << QStringList{"E_LoRa_Device_Address"}
        << QStringList{"Device Address has 10 digits, more than 8: it will be sent as 260B1A2F"};
    // Only what the activation method sends: the OTAA key is not sent with ABP, and the other
    // way round.
    QTest::newRow("ABP leaves out the application key")
        << abp << Change([](ParGen &v) { v.loraApplicationKey = "1"; }) << QStringList()
        << QStringList();
    // With OTAA, the device address and the network session key produce no warnings, whatever they
    // hold.
    QTest::newRow("OTAA leaves out the session keys")
        << otaa
        << Change([](ParGen &v) {
               v.loraDeviceAddress.clear();
               v.loraNetworkSessionKey = "12";
           })
        << QStringList() << QStringList();
    // With ABP, the JoinEUI is checked as well, and the warnings come in this field order, each
    // named by its control.
    QTest::newRow("every ABP field, in the window's order")
        << abp
        << Change([](ParGen &v) {
               v.loraDeviceAddress.clear();
               v.loraJoinEui.clear();
               v.loraNetworkSessionKey.clear();
               v.loraApplicationSessionKey.clear();
           })
        << QStringList{"E_LoRa_JoinEUI", "E_LoRa_Device_Address", "E_LoRa_Network_Session_Key",
                       "E_LoRa_Application_Session_Key"}
        << QStringList{"JoinEUI has 0 of 16 digits: it will be sent as " + QString(16, u'0'),
                       "Device Address has 0 of 8 digits: it will be sent as 00000000",
                       "Network Session Key has 0 of 32 digits: it will be sent as "
                           + QString(32, u'0'),
                       "Application Session Key has 0 of 32 digits: it will be sent as "
                           + QString(32, u'0')};
}

void TestParGenCheck::keyWarnings()
{
    QFETCH(QString, activation);
    QFETCH(Change, change);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, messages);
    ParGen v = fullKeys(activation.toLatin1().constData());
    change(v);
    QStringList gotFields;
    QStringList gotMessages;
    // Qualified because the slot keyWarnings would otherwise hide the free function inside this
    // member.
    for (const KeyWarning &warning : swz::keyWarnings(v)) {
        gotFields.append(warning.field);
        gotMessages.append(warning.message);
    }
    QCOMPARE(gotMessages, messages);
    QCOMPARE(gotFields, fields);
    // Saved values are never refused for it.
    QVERIFY(checkParGen(v).isEmpty());
}

void TestParGenCheck::keyForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("digits"); // as the window saves it and the compiler reads it
    QTest::addColumn<QString>("fault");  // of the check; empty: none

    // 32 hexadecimal digits, the full length of a session key.
    const QString key = "000102030405060708090A0B0C0D0E0F";
    QTest::newRow("digits") << key << key << "";
    QTest::newRow("spaced") << "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F" << key << "";
    QTest::newRow("hyphens") << "00-01-02-03-04-05-06-07-08-09-0a-0b-0c-0d-0e-0f" << key << "";
    QTest::newRow("colons") << "00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:0F" << key << "";
    // An upper-case "0X" prefix, a tab and a line end are removed as well.
    QTest::newRow("0x, tab and line end") << "0X0001020304050607\t08090A0B0C0D0E0F\n" << key << "";
    // A leading "0x" still counts after leading blanks.
    QTest::newRow("0x after blanks") << "  0x 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"
                                     << key << "";
    // A stray character is named with its place in the text as written, separators counted.
    QTest::newRow("letter O for zero")
        << "00 01 02 O3 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"
        << "000102O30405060708090A0B0C0D0E0F"
        << "Network Session Key: the character \"O\" at place 10 is no hexadecimal digit. Write "
           "only 0 to 9 and A to F; blanks, hyphens and colons between them and a leading 0x "
           "are left out.";
    // "0x" is removed only at the start, so an x after "000" stays and is reported at place 4.
    QTest::newRow("x inside") << "000x0102030405060708090A0B0C0D0E0F"
                              << "000x0102030405060708090A0B0C0D0E0F"
                              << "Network Session Key: the character \"x\" at place 4 is no "
                                 "hexadecimal digit. Write only 0 to 9 and A to F; blanks, "
                                 "hyphens and colons between them and a leading 0x are left out.";
    // A dot is not a separator, so it is kept and reported at place 3.
    QTest::newRow("dot") << "00.01" << "00.01"
                         << "Network Session Key: the character \".\" at place 3 is no "
                            "hexadecimal digit. Write only 0 to 9 and A to F; blanks, hyphens "
                            "and colons between them and a leading 0x are left out.";
}

// What a key field holds as people copy it: one reading for the window's save, the check and
// the compiler, so that what passes the check is what the device gets.
void TestParGenCheck::keyForms()
{
    QFETCH(QString, stored);
    QFETCH(QString, digits);
    QFETCH(QString, fault);

    ParGen v = fullKeys(kActivationAbp);
    v.loraNetworkSessionKey = stored;
    // The same reduction is used by the check and by normaliseKeys below, so both see the same
    // digits.
    QCOMPARE(keyDigits(stored), digits);
    const Faults faults = checkParGen(v);
    if (fault.isEmpty()) {
        QVERIFY(faults.isEmpty());
    } else {
        // A stray character gives exactly one fault, tied to the network session key control.
        QCOMPARE(faults.size(), 1);
        QCOMPARE(faults.first().message, fault);
        QCOMPARE(faults.first().control, QStringLiteral("E_LoRa_Network_Session_Key"));
        // Not a warning besides: the fault says it.
        QVERIFY(swz::keyWarnings(v).isEmpty());
    }
    // A key the activation does not send is not checked: with OTAA the session keys stay
    // in the file unsent.
    v.loraActivationMethod = QString::fromLatin1(kActivationOtaa);
    QVERIFY(checkParGen(v).isEmpty());

    ParGen saved = fullKeys(kActivationAbp);
    saved.loraNetworkSessionKey = stored;
    // Rewrites the key field to its keyDigits form. Stray characters stay in it, as the "letter O"
    // row shows.
    normaliseKeys(saved);
    QCOMPARE(saved.loraNetworkSessionKey, digits);
}

// Runs without a QApplication. The texts and checks need no event loop.
QTEST_APPLESS_MAIN(TestParGenCheck)
#include "test_par_gen_check.moc"
