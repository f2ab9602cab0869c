/*
 * Tests how the general parameter file is read and written through loadParGen, saveParGen and
 * parGenDocument: the exact bytes written, that a written document reads back into equal values,
 * and how each kind of stored text is matched, replaced or kept on load. QTest runs init before
 * every test, which sets m_path to the same file name inside one temporary folder, and cleanup
 * afterwards, which removes that file so no test sees another's fixture. Most tests write a
 * fixture, load it through loadFrom or loadParGen, and compare ParGen fields. The element-id and
 * compile-default tests only query the element table and touch no file.
 */
#include "core/params/par_gen.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace swz;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The document for the values of a new project with a few values changed, as written.
const QByteArray kExpectedDocument =
    "<Par_Gen>\n"
    "  <Eth_Conn_Device_Name>gw-01</Eth_Conn_Device_Name>\n"
    "  <Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>\n"
    "  <Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>\n"
    "  <Eth_Conn_Enable_DNS>0</Eth_Conn_Enable_DNS>\n"
    "  <Eth_Conn_Primary_DNS1>8</Eth_Conn_Primary_DNS1>\n"
    "  <Eth_Conn_Primary_DNS2>8</Eth_Conn_Primary_DNS2>\n"
    "  <Eth_Conn_Primary_DNS3>8</Eth_Conn_Primary_DNS3>\n"
    "  <Eth_Conn_Primary_DNS4>8</Eth_Conn_Primary_DNS4>\n"
    "  <Eth_Conn_Secondary_DNS1>8</Eth_Conn_Secondary_DNS1>\n"
    "  <Eth_Conn_Secondary_DNS2>8</Eth_Conn_Secondary_DNS2>\n"
    "  <Eth_Conn_Secondary_DNS3>4</Eth_Conn_Secondary_DNS3>\n"
    "  <Eth_Conn_Secondary_DNS4>4</Eth_Conn_Secondary_DNS4>\n"
    "  <LoRa_RF_Band>US915-Hybrid</LoRa_RF_Band>\n"
    "  <LoRa_Network_Type>Public</LoRa_Network_Type>\n"
    "  <LoRa_Adaptive_DataRate>1</LoRa_Adaptive_DataRate>\n"
    "  <LoRa_DataRate>3  - LoRa: SF7/125kHz 5470 [bit/s]</LoRa_DataRate>\n"
    "  <LoRa_Transmission_Type>Confirmed</LoRa_Transmission_Type>\n"
    "  <LoRa_Payload_Size>242</LoRa_Payload_Size>\n"
    "  <LoRa_Activation_Method>Over-the-Air Activation [OTAA]</LoRa_Activation_Method>\n"
    "  <LoRa_Device_Address>26011BDA</LoRa_Device_Address>\n"
    "  <LoRa_JoinEUI>70B3D57ED0000001</LoRa_JoinEUI>\n"
    "  <LoRa_Network_Session_Key></LoRa_Network_Session_Key>\n"
    "  <LoRa_Application_Session_Key>A1</LoRa_Application_Session_Key>\n"
    "  <LoRa_Application_Key>00112233445566778899AABBCCDDEEFF</LoRa_Application_Key>\n"
    "  <LoRa_FPort>Variable</LoRa_FPort>\n"
    "  <LoRa_Frequency_SubBand>2</LoRa_Frequency_SubBand>\n"
    "  <Ethernet_IP1>10</Ethernet_IP1>\n"
    "  <Ethernet_IP2>0</Ethernet_IP2>\n"
    "  <Ethernet_IP3>0</Ethernet_IP3>\n"
    "  <Ethernet_IP4>7</Ethernet_IP4>\n"
    "  <Ethernet_SM1>255</Ethernet_SM1>\n"
    "  <Ethernet_SM2>255</Ethernet_SM2>\n"
    "  <Ethernet_SM3>255</Ethernet_SM3>\n"
    "  <Ethernet_SM4>0</Ethernet_SM4>\n"
    "  <Ethernet_GAT1>192</Ethernet_GAT1>\n"
    "  <Ethernet_GAT2>168</Ethernet_GAT2>\n"
    "  <Ethernet_GAT3>0</Ethernet_GAT3>\n"
    "  <Ethernet_GAT4>1</Ethernet_GAT4>\n"
    "  <Ethernet_EN_GAT>1</Ethernet_EN_GAT>\n"
    "  <CANopen_IDDev>5</CANopen_IDDev>\n"
    "  <CANopen_BAUDRATE>8</CANopen_BAUDRATE>\n"
    "  <CANopen_Set_Operational>1</CANopen_Set_Operational>\n"
    "  <CANopen_Network_Start>1</CANopen_Network_Start>\n"
    "  <CANopen_Delay>300</CANopen_Delay>\n"
    "  <CANopen_SDO_TimeOut>10000</CANopen_SDO_TimeOut>\n"
    "</Par_Gen>\n"
    "<!--SW_VERSION = 1.000-->\n";

// Starts from the no-file defaults and sets only the fields that kExpectedDocument shows
// differently. Fields left alone here, such as the masks, gateway octets, DNS octets and SDO
// time-out, must therefore appear in the document with their default values.
ParGen changedValues()
{
    ParGen v = ParGen::noFileDefaults();
    v.ethConnDeviceName = QStringLiteral("gw-01");
    v.ethConnDhcpCable = true;
    v.loraRfBand = QStringLiteral("US915-Hybrid");
    v.loraNetworkType = QStringLiteral("Public");
    v.loraAdaptiveDataRate = true;
    v.loraDataRate = QStringLiteral("3  - LoRa: SF7/125kHz 5470 [bit/s]");
    v.loraTransmissionType = QStringLiteral("Confirmed");
    // Called after the band and data rate are set because it derives the payload from that pair.
    // For US915-Hybrid with data rate 3 the document shows 242, although the field is never set
    // directly.
    v.applyMaxPayloadSize();
    // The constant's text is the one the document shows, "Over-the-Air Activation [OTAA]".
    v.loraActivationMethod = QString::fromLatin1(kActivationOtaa);
    v.loraDeviceAddress = QStringLiteral("26011BDA");
    v.loraJoinEui = QStringLiteral("70B3D57ED0000001");
    v.loraApplicationSessionKey = QStringLiteral("A1");
    v.loraApplicationKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    v.loraFPort = QStringLiteral("Variable");
    v.loraFrequencySubBand = QStringLiteral("2");
    v.ethernetIp1 = QStringLiteral("10");
    v.ethernetIp2 = QStringLiteral("0");
    v.ethernetIp4 = QStringLiteral("7");
    v.ethernetEnGat = true;
    v.canopenIdDev = QStringLiteral("5");
    // The bit rate is held as an integer list position rather than as text, and it is written
    // under the element name CANopen_BAUDRATE.
    v.canopenBitRate = 8;
    v.canopenSetOperational = true;
    v.canopenNetworkStart = true;
    v.canopenDelay = QStringLiteral("300");
    return v;
}

} // namespace

// Each slot is run by QTest in declaration order. The _data slots fill the row tables that their
// same-named test slots fetch from.
class TestParGen : public QObject
{
    Q_OBJECT

private slots:
    // Fails the test if the temporary folder could not be created, because every path used in the
    // tests lives inside it.
    void init() { QVERIFY(m_dir.isValid()); m_path = m_dir.filePath(QStringLiteral("ParGen.xml")); }
    // Removes the fixture so that a later test, noFileDefaults in particular, starts with no file
    // at m_path.
    void cleanup() { QFile::remove(m_path); }

    void savesTheExactDocument();
    void roundTrip();
    void noFileDefaults();
    void missingElementsTakeTheirDefaults();
    void listMatching_data();
    void listMatching();
    void bitRatePosition_data();
    void bitRatePosition();
    void wiFiDhcpIsAlwaysOff();
    void storedPayloadIsRecomputed();
    void plainTextIsTakenUnchanged();
    void malformedFileLoadsNothing();
    void failedWriteKeepsTheOldFile();
    void elementsByIdInFileOrder();
    void compileDefaults_data();
    void compileDefaults();

private:
    // A failed fixture write aborts the whole run with qFatal. A load error or a missing file only
    // warns and returns the no-file defaults, so the calling test fails on its own comparisons
    // rather than here.
    ParGen loadFrom(const QByteArray &content)
    {
        if (!writeFile(m_path, content))
            qFatal("cannot write the fixture");
        const Result<ParGenLoad> load = loadParGen(m_path);
        if (!load) {
            qWarning() << "not loaded:" << load.error().reason;
            return ParGen::noFileDefaults();
        }
        // Only a warning, since a file has just been written at this path and should be found.
        if (load->missing)
            qWarning() << "not loaded: missing";
        return load->values;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

// Compares byte for byte, so element order, two-blank indentation, line ends and the trailing
// version comment all matter.
void TestParGen::savesTheExactDocument()
{
    QVERIFY(saveParGen(m_path, changedValues()));
    QCOMPARE(readFile(m_path), kExpectedDocument);
    // The 45 names match the 45 elements between the root tags of kExpectedDocument.
    QCOMPARE(parGenElementNames().size(), 45);
}

// Reading kExpectedDocument must give exactly changedValues(), and saving that result must give
// the same bytes again, so loading and saving are inverse for this document.
void TestParGen::roundTrip()
{
    QVERIFY(writeFile(m_path, kExpectedDocument));
    const Result<ParGenLoad> load = loadParGen(m_path);
    QVERIFY(load);
    // The file exists, so missing is false. Contrast noFileDefaults, where the same call succeeds
    // with missing set.
    QVERIFY(!load->missing);
    QCOMPARE(load->values, changedValues());
    QVERIFY(saveParGen(m_path, load->values));
    QCOMPARE(readFile(m_path), kExpectedDocument);
}

void TestParGen::noFileDefaults()
{
    // Nothing was written at m_path, yet the result is a success with missing set and default
    // values, not an error.
    const Result<ParGenLoad> load = loadParGen(m_path);
    QVERIFY(load);
    QVERIFY(load->missing);
    const ParGen &v = load->values;
    QCOMPARE(v.loraRfBand, QStringLiteral("AS923"));
    // The no-file data rate is entry 6 and is separated by a TAB. An empty file instead gets the
    // band's first entry, as the next test shows.
    QCOMPARE(v.loraDataRate, QStringLiteral("6\t- LoRa: SF7/250kHz 11000 [bit/s]"));
    QCOMPARE(v.loraPayloadSize, QStringLiteral("230"));
    QCOMPARE(v.loraActivationMethod, QStringLiteral("Activation by Personalization [ABP]"));
    QCOMPARE(v.ethernetIp1 + '.' + v.ethernetIp2 + '.' + v.ethernetIp3 + '.' + v.ethernetIp4,
             QStringLiteral("192.168.0.10"));
    QCOMPARE(v.ethConnSecondaryDns1 + v.ethConnSecondaryDns2 + v.ethConnSecondaryDns3
                 + v.ethConnSecondaryDns4,
             QStringLiteral("8844"));
    // Position 5 is also what unreadable CANopen_BAUDRATE text falls back to in bitRatePosition.
    QCOMPARE(v.canopenBitRate, 5);
    QCOMPARE(v.canopenSdoTimeOut, QStringLiteral("10000"));
}

void TestParGen::missingElementsTakeTheirDefaults()
{
    // An empty root: every value falls back to its default, the data rate to the band's first
    // entry (not the no-file entry 6).
    const ParGen v = loadFrom("<Par_Gen/>");
    // A default-constructed ParGen is not the same as noFileDefaults. Only the data rate and
    // payload are set here because the loader derives them from the band, and an empty root leaves
    // the band at its default, AS923, which gives entry 0 and payload 59.
    ParGen expected;
    expected.loraDataRate = QStringLiteral("0\t- LoRa: SF12/125kHz 250 [bit/s]");
    expected.loraPayloadSize = QStringLiteral("59");
    QCOMPARE(v, expected);

    // Another root name is read all the same; one element does not disturb the others.
    const ParGen other = loadFrom("<Other><LoRa_RF_Band>KR920</LoRa_RF_Band>"
                                  "<CANopen_IDDev>9</CANopen_IDDev></Other>");
    QCOMPARE(other.loraRfBand, QStringLiteral("KR920"));
    QCOMPARE(other.loraDataRate, QStringLiteral("0 - LoRa: SF12/125kHz 250 [bit/s]"));
    QCOMPARE(other.loraPayloadSize, QStringLiteral("51"));
    QCOMPARE(other.canopenIdDev, QStringLiteral("9"));
    QCOMPARE(other.ethernetIp4, QStringLiteral("10"));
}

// Each row gives element text and the values expected after loading. Elements not named in a row
// keep their defaults, which is why the band shows AS923 in the last two rows.
void TestParGen::listMatching_data()
{
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("dataRate");
    // Joins four list fields with '|' so one column compares them all. An empty field leaves an
    // empty slot, as in "|||".
    QTest::addColumn<QString>("other"); // activation | port | sub-band | network type
    QTest::addColumn<QString>("payload");

    // The band is matched without regard to case and stored in the list's own spelling. The data
    // rate is then looked up in that band's list.
    QTest::newRow("band in lower case")
        << QByteArray("<LoRa_RF_Band>us915-hybrid</LoRa_RF_Band>"
                      "<LoRa_DataRate>9  - LoRa: SF11/500kHz 1760 [bit/s]</LoRa_DataRate>")
        << "US915-Hybrid" << "9  - LoRa: SF11/500kHz 1760 [bit/s]"
        << "Activation by Personalization [ABP]|Fixed|1|Private" << "109";
    // An unknown band is left empty, and so is the data rate even though it matches another band's
    // text. With no pair, the payload maximum and the stored payload are 0.
    QTest::newRow("unknown band")
        << QByteArray("<LoRa_RF_Band>XX999</LoRa_RF_Band>"
                      "<LoRa_DataRate>0\t- LoRa: SF12/125kHz 250 [bit/s]</LoRa_DataRate>")
        << "" << "" << "Activation by Personalization [ABP]|Fixed|1|Private" << "0";
    // Blanks in place of the list's TAB do not match, so the band's first entry is taken instead,
    // giving payload 51.
    QTest::newRow("EU868 data rate with spaces for the TAB")
        << QByteArray("<LoRa_RF_Band>EU868</LoRa_RF_Band>"
                      "<LoRa_DataRate>5 -    LoRa: SF7/125kHz 5470 [bit/s]</LoRa_DataRate>")
        << "EU868" << "0 -\tLoRa: SF12/125kHz 250 [bit/s]"
        << "Activation by Personalization [ABP]|Fixed|1|Private" << "51";
    // The data rate is matched without regard to case and stored in the list's spelling, giving
    // payload 33 for AU915 entry 8.
    QTest::newRow("data rate in other case")
        << QByteArray("<LoRa_RF_Band>AU915</LoRa_RF_Band>"
                      "<LoRa_DataRate>8  - LORA: sf12/500KHZ 980 [BIT/S]</LoRa_DataRate>")
        << "AU915" << "8  - LoRa: SF12/500kHz 980 [bit/s]"
        << "Activation by Personalization [ABP]|Fixed|1|Private" << "33";
    // The activation, port, sub-band and network type lists are also matched without regard to
    // case.
    QTest::newRow("lists in other case")
        << QByteArray("<LoRa_Activation_Method>over-the-air activation [otaa]"
                      "</LoRa_Activation_Method><LoRa_FPort>VARIABLE</LoRa_FPort>"
                      "<LoRa_Frequency_SubBand>8</LoRa_Frequency_SubBand>"
                      "<LoRa_Network_Type>public</LoRa_Network_Type>")
        << "AS923" << "0\t- LoRa: SF12/125kHz 250 [bit/s]"
        << "Over-the-Air Activation [OTAA]|Variable|8|Public" << "59";
    // Present but unmatched text leaves a field empty, while an absent element gives its default
    // (ABP|Fixed|1|Private above). Neither the abbreviation "ABP" nor " Fixed" with a leading
    // blank counts as a match.
    QTest::newRow("unmatched lists are left empty")
        << QByteArray("<LoRa_Activation_Method>ABP</LoRa_Activation_Method>"
                      "<LoRa_FPort> Fixed</LoRa_FPort>"
                      "<LoRa_Frequency_SubBand>9</LoRa_Frequency_SubBand>"
                      "<LoRa_Network_Type></LoRa_Network_Type>")
        << "AS923" << "0\t- LoRa: SF12/125kHz 250 [bit/s]" << "|||" << "59";
}

void TestParGen::listMatching()
{
    QFETCH(QByteArray, elements);
    QFETCH(QString, band);
    QFETCH(QString, dataRate);
    QFETCH(QString, other);
    QFETCH(QString, payload);

    const ParGen v = loadFrom("<Par_Gen>" + elements + "</Par_Gen>");
    QCOMPARE(v.loraRfBand, band);
    QCOMPARE(v.loraDataRate, dataRate);
    QCOMPARE(QStringList({v.loraActivationMethod, v.loraFPort, v.loraFrequencySubBand,
                          v.loraNetworkType})
                 .join(u'|'),
             other);
    QCOMPARE(v.loraPayloadSize, payload);
}

// Text that is not a number falls back to position 5, and "$" marks hexadecimal. Numbers outside 0
// to 9 become -1 rather than being clamped.
void TestParGen::bitRatePosition_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("position");
    QTest::newRow("letters") << QByteArray("abc") << 5;
    QTest::newRow("empty") << QByteArray("") << 5;
    QTest::newRow("8") << QByteArray("8") << 8;
    QTest::newRow("9, the empty entry") << QByteArray("9") << 9;
    QTest::newRow("hexadecimal") << QByteArray("$3") << 3;
    QTest::newRow("outside the list") << QByteArray("10") << -1;
    QTest::newRow("negative") << QByteArray("-2") << -1;
}

void TestParGen::bitRatePosition()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, position);
    // The stored text is placed into an otherwise empty root, so every other field keeps its
    // default.
    const ParGen v = loadFrom("<Par_Gen><CANopen_BAUDRATE>" + stored + "</CANopen_BAUDRATE></Par_Gen>");
    QCOMPARE(v.canopenBitRate, position);
    // The document writes the position as a number, -1 included, so whatever was loaded is saved
    // as it is.
    QVERIFY(parGenDocument(v).contains("<CANopen_BAUDRATE>" + QByteArray::number(position) + "<"));
}

void TestParGen::wiFiDhcpIsAlwaysOff()
{
    // The WiFi DHCP flag is off after loading even when the file says 1, while the cable flag is
    // read from the file.
    const ParGen v = loadFrom("<Par_Gen><Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
                              "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>"
                              "<Eth_Conn_Enable_DNS>yes</Eth_Conn_Enable_DNS></Par_Gen>");
    QVERIFY(!v.ethConnDhcpWiFi);
    QVERIFY(v.ethConnDhcpCable);
    // Any text other than exactly "1" reads as off, "yes" included.
    QVERIFY(!v.ethConnEnableDns); // only exactly "1" is on
    // The WiFi flag is also written as 0.
    QVERIFY(parGenDocument(v).contains("<Eth_Conn_DHCP_WiFi>0</Eth_Conn_DHCP_WiFi>"));
}

void TestParGen::storedPayloadIsRecomputed()
{
    // The stored 200 is ignored. The payload is recomputed from the band and data rate, and US915
    // entry 0 gives 11.
    const ParGen v = loadFrom("<Par_Gen><LoRa_RF_Band>US915</LoRa_RF_Band>"
                              "<LoRa_DataRate>0  -\tLoRa: SF10/125kHz 980 [bit/s]</LoRa_DataRate>"
                              "<LoRa_Payload_Size>200</LoRa_Payload_Size></Par_Gen>");
    QCOMPARE(v.loraPayloadSize, QStringLiteral("11"));
    QVERIFY(parGenDocument(v).contains("<LoRa_Payload_Size>11</LoRa_Payload_Size>"));
}

void TestParGen::plainTextIsTakenUnchanged()
{
    // 100000 characters of one digit, used to show that the loader sets no length limit on element
    // text.
    const QString huge(100000, u'7');
    // The device name mixes leading and trailing blanks, a UTF-8 "ä" and three XML entities. The
    // last element is empty.
    const ParGen v = loadFrom("<Par_Gen><Eth_Conn_Device_Name>  Ger\xc3\xa4t &amp; &lt;1&gt; "
                              "</Eth_Conn_Device_Name><Ethernet_IP1>"
                              + huge.toLatin1() + "</Ethernet_IP1><CANopen_Delay></CANopen_Delay>"
                              "</Par_Gen>");
    // Blanks are kept, entities are decoded, and the bytes are read as UTF-8.
    QCOMPARE(v.ethConnDeviceName, QStringLiteral("  Ger\u00e4t & <1> "));
    QCOMPARE(v.ethernetIp1, huge);
    // An empty element gives an empty string, not the field's default.
    QCOMPARE(v.canopenDelay, QString());

    // Whatever the fields hold is written back so that it reads the same.
    QVERIFY(saveParGen(m_path, v));
    QCOMPARE(loadParGen(m_path)->values, v);
}

void TestParGen::malformedFileLoadsNothing()
{
    // The second <Par_Gen> is never closed, so the XML is not well formed.
    const QByteArray broken = "<Par_Gen><LoRa_RF_Band>EU868</LoRa_RF_Band><Par_Gen>";
    QVERIFY(writeFile(m_path, broken));
    const Result<ParGenLoad> load = loadParGen(m_path);
    // Unlike an absent file, a malformed one makes the load fail.
    QVERIFY(!load);
    QCOMPARE(load.error().file, m_path);
    QCOMPARE(load.error().action, Failure::Action::Read);
    QVERIFY(!load.error().reason.isEmpty());
    // The load does not touch the broken file.
    QCOMPARE(readFile(m_path), broken);
}

void TestParGen::failedWriteKeepsTheOldFile()
{
    // A folder in the file's place cannot be replaced.
    const QString path = m_dir.filePath(QStringLiteral("Blocked/ParGen.xml"));
    // mkpath creates a folder whose own name is ParGen.xml, so the save target exists but is not a
    // file.
    QVERIFY(QDir().mkpath(path));
    const Result<void> saved = saveParGen(path, changedValues());
    QVERIFY(!saved);
    QCOMPARE(saved.error().file, path);
    QVERIFY(!saved.error().reason.isEmpty());
    // The folder is still there after the failed save.
    QVERIFY(QFileInfo(path).isDir());
}

void TestParGen::elementsByIdInFileOrder()
{
    // Each id names the element at its place in the written file.
    const QStringList written = parGenElementNames();
    // Element ids 0 to WrittenCount - 1 are the written elements, in file order.
    QCOMPARE(written.size(), int(pargen::WrittenCount));
    for (int id = 0; id < pargen::WrittenCount; ++id)
        QCOMPARE(parGenElementName(pargen::Element(id)), written.at(id));
    // The element name differs from the member name canopenBitRate.
    QCOMPARE(parGenElementName(pargen::CanopenBitRate), QStringLiteral("CANopen_BAUDRATE"));
    // Read by the compiler only: never written.
    QVERIFY(!written.contains(parGenElementName(pargen::LoRaTransmitInterval)));
    // The element has no ParGen member, so loading and saving never handle it.
    QVERIFY(!parGenElementMember(pargen::LoRaTransmitInterval));
}

// parGenCompileDefault gives each element an integer default. The rows cover both the cases where
// it differs from the window's value and the cases where it equals it.
void TestParGen::compileDefaults_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<qint64>("expected");
    // The compiler's own where it differs from the window's default.
    QTest::newRow("bit rate: 1000K, not the window's 250K") << int(pargen::CanopenBitRate) << qint64(8);
    QTest::newRow("start delay") << int(pargen::CanopenDelay) << qint64(10);
    QTest::newRow("payload size") << int(pargen::LoRaPayloadSize) << qint64(1);
    QTest::newRow("transmit interval") << int(pargen::LoRaTransmitInterval) << qint64(1);
    // Otherwise the window's.
    QTest::newRow("node ID") << int(pargen::CanopenIdDev) << qint64(1);
    QTest::newRow("SDO time-out") << int(pargen::CanopenSdoTimeOut) << qint64(10000);
    QTest::newRow("IP address, first octet") << int(pargen::EthernetIp1) << qint64(192);
    QTest::newRow("secondary DNS, last octet") << int(pargen::EthConnSecondaryDns4) << qint64(4);
    QTest::newRow("adaptive data rate off") << int(pargen::LoRaAdaptiveDataRate) << qint64(0);
    QTest::newRow("sub-band") << int(pargen::LoRaFrequencySubBand) << qint64(1);
}

void TestParGen::compileDefaults()
{
    QFETCH(int, element);
    QFETCH(qint64, expected);
    // The column holds an int, so it is cast back to the enum type.
    QCOMPARE(parGenCompileDefault(pargen::Element(element)), expected);
}

// No QApplication is created. These tests need neither an event loop nor widgets.
QTEST_APPLESS_MAIN(TestParGen)
#include "test_par_gen.moc"
