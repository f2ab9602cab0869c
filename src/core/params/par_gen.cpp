/*
 * Reads and writes the gateway's general parameters file, root element Par_Gen, through a single
 * table, kElements, that ties each pargen::Element to its XML name, its ParGen member through a
 * member pointer, how its text is converted, its list of choices and, where given, the compiler's
 * default. Loading walks the table in order, so LoRa_RF_Band is read before LoRa_DataRate and the
 * rate is matched against that band's rates; the payload size is then recomputed from band and
 * rate. Saving writes every row in table order and a version comment. Lookups by enum value index
 * the table directly, which relies on its order matching pargen::Element.
 */
#include "core/params/par_gen.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/project/model_profile.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <optional>
#include <variant>

namespace swz {

namespace {

// How one element is read and written.
enum class Kind { Text, Switch, List, BitRate };

using ListOf = QStringList (*)(const ParGen &);

// One row per written element; the variant's alternative follows the kind: QString for Text and
// List, bool for Switch, int for BitRate.
struct ElementRow
{
    pargen::Element id;
    const char *name;
    Kind kind;
    std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*> member;
    // The choices may depend on the values already read, which is why the function takes them.
    ListOf list = nullptr;
    // The compiler's number for the element missing, where it is not the window's default.
    std::optional<qint64> compileDefault = std::nullopt;
};

QStringList bandList(const ParGen &) { return loRaBandNames(); }
QStringList networkTypeList(const ParGen &) { return parGenNetworkTypes(); }
// The only list that changes with other values: its entries follow the current band.
QStringList dataRateList(const ParGen &values) { return loRaDataRateTexts(values.loraRfBand); }
QStringList transmissionList(const ParGen &) { return parGenTransmissionTypes(); }
QStringList activationList(const ParGen &) { return parGenActivationMethods(); }
QStringList portFieldList(const ParGen &) { return parGenPortFields(); }
QStringList subBandList(const ParGen &) { return loRaSubBands(); }

using namespace pargen;

// The extra arguments of SWZ_TEXT become compileDefault; without them it stays empty, as for the
// switches and lists.
#define SWZ_TEXT(id, element, member, ...) ElementRow{pargen::id, element, Kind::Text, &ParGen::member, nullptr, __VA_ARGS__}
#define SWZ_SWITCH(id, element, member) ElementRow{pargen::id, element, Kind::Switch, &ParGen::member}
#define SWZ_LIST(id, element, member, list) ElementRow{pargen::id, element, Kind::List, &ParGen::member, list}

// Element, member, and the compiler's own default where it differs from the window's: a file
// without the element is one an earlier configurator wrote, and the device image keeps what the
// gateway did with such a file, while the window proposes what a new project starts with.
const ElementRow kElements[] = {
    SWZ_TEXT(EthConnDeviceName, "Eth_Conn_Device_Name", ethConnDeviceName),
    SWZ_SWITCH(EthConnDhcpCable, "Eth_Conn_DHCP_Cable", ethConnDhcpCable),
    SWZ_SWITCH(EthConnDhcpWiFi, "Eth_Conn_DHCP_WiFi", ethConnDhcpWiFi),
    SWZ_SWITCH(EthConnEnableDns, "Eth_Conn_Enable_DNS", ethConnEnableDns),
    SWZ_TEXT(EthConnPrimaryDns1, "Eth_Conn_Primary_DNS1", ethConnPrimaryDns1),
    SWZ_TEXT(EthConnPrimaryDns2, "Eth_Conn_Primary_DNS2", ethConnPrimaryDns2),
    SWZ_TEXT(EthConnPrimaryDns3, "Eth_Conn_Primary_DNS3", ethConnPrimaryDns3),
    SWZ_TEXT(EthConnPrimaryDns4, "Eth_Conn_Primary_DNS4", ethConnPrimaryDns4),
    SWZ_TEXT(EthConnSecondaryDns1, "Eth_Conn_Secondary_DNS1", ethConnSecondaryDns1),
    SWZ_TEXT(EthConnSecondaryDns2, "Eth_Conn_Secondary_DNS2", ethConnSecondaryDns2),
    SWZ_TEXT(EthConnSecondaryDns3, "Eth_Conn_Secondary_DNS3", ethConnSecondaryDns3),
    SWZ_TEXT(EthConnSecondaryDns4, "Eth_Conn_Secondary_DNS4", ethConnSecondaryDns4),
    SWZ_LIST(LoRaRfBand, "LoRa_RF_Band", loraRfBand, bandList),
    SWZ_LIST(LoRaNetworkType, "LoRa_Network_Type", loraNetworkType, networkTypeList),
    SWZ_SWITCH(LoRaAdaptiveDataRate, "LoRa_Adaptive_DataRate", loraAdaptiveDataRate),
    SWZ_LIST(LoRaDataRate, "LoRa_DataRate", loraDataRate, dataRateList),
    SWZ_LIST(LoRaTransmissionType, "LoRa_Transmission_Type", loraTransmissionType, transmissionList),
    SWZ_TEXT(LoRaPayloadSize, "LoRa_Payload_Size", loraPayloadSize, 1),
    SWZ_LIST(LoRaActivationMethod, "LoRa_Activation_Method", loraActivationMethod, activationList),
    SWZ_TEXT(LoRaDeviceAddress, "LoRa_Device_Address", loraDeviceAddress),
    SWZ_TEXT(LoRaJoinEui, "LoRa_JoinEUI", loraJoinEui),
    SWZ_TEXT(LoRaNetworkSessionKey, "LoRa_Network_Session_Key", loraNetworkSessionKey),
    SWZ_TEXT(LoRaApplicationSessionKey, "LoRa_Application_Session_Key", loraApplicationSessionKey),
    SWZ_TEXT(LoRaApplicationKey, "LoRa_Application_Key", loraApplicationKey),
    SWZ_LIST(LoRaFPort, "LoRa_FPort", loraFPort, portFieldList),
    SWZ_LIST(LoRaFrequencySubBand, "LoRa_Frequency_SubBand", loraFrequencySubBand, subBandList),
    SWZ_TEXT(EthernetIp1, "Ethernet_IP1", ethernetIp1),
    SWZ_TEXT(EthernetIp2, "Ethernet_IP2", ethernetIp2),
    SWZ_TEXT(EthernetIp3, "Ethernet_IP3", ethernetIp3),
    SWZ_TEXT(EthernetIp4, "Ethernet_IP4", ethernetIp4),
    SWZ_TEXT(EthernetSm1, "Ethernet_SM1", ethernetSm1),
    SWZ_TEXT(EthernetSm2, "Ethernet_SM2", ethernetSm2),
    SWZ_TEXT(EthernetSm3, "Ethernet_SM3", ethernetSm3),
    SWZ_TEXT(EthernetSm4, "Ethernet_SM4", ethernetSm4),
    SWZ_TEXT(EthernetGat1, "Ethernet_GAT1", ethernetGat1),
    SWZ_TEXT(EthernetGat2, "Ethernet_GAT2", ethernetGat2),
    SWZ_TEXT(EthernetGat3, "Ethernet_GAT3", ethernetGat3),
    SWZ_TEXT(EthernetGat4, "Ethernet_GAT4", ethernetGat4),
    SWZ_SWITCH(EthernetEnGat, "Ethernet_EN_GAT", ethernetEnGat),
    SWZ_TEXT(CanopenIdDev, "CANopen_IDDev", canopenIdDev),
    // 8 is 1000K, the window's default 5 is 250K.
    ElementRow{pargen::CanopenBitRate, "CANopen_BAUDRATE", Kind::BitRate, &ParGen::canopenBitRate, nullptr, 8},
    SWZ_SWITCH(CanopenSetOperational, "CANopen_Set_Operational", canopenSetOperational),
    SWZ_SWITCH(CanopenNetworkStart, "CANopen_Network_Start", canopenNetworkStart),
    SWZ_TEXT(CanopenDelay, "CANopen_Delay", canopenDelay, 10),
    SWZ_TEXT(CanopenSdoTimeOut, "CANopen_SDO_TimeOut", canopenSdoTimeOut),
};

#undef SWZ_TEXT
#undef SWZ_SWITCH
#undef SWZ_LIST

// Together with the id check in elementOf, this keeps kElements[id] the row for id.
static_assert(std::size(kElements) == WrittenCount);

// The element the compiler reads though no window writes it: the transmit interval of the
// LoRaWAN header, 1 when absent.
const char *const kTransmitIntervalName = "LoRa_Transmit_Interval";
constexpr qint64 kTransmitIntervalDefault = 1;

const ElementRow &elementOf(pargen::Element id)
{
    // A row out of its enum order would make every lookup by id return another element's row.
    Q_ASSERT(id >= 0 && id < WrittenCount && kElements[id].id == id);
    return kElements[id];
}

constexpr int kNoFileDataRate = 6;      // SF7/250kHz of the default band

void readElement(const ElementRow &element, const QDomElement &node, ParGen &values)
{
    const QString text = node.text();
    switch (element.kind) {
    case Kind::Text:
        values.*std::get<QString ParGen::*>(element.member) = text;
        break;
    case Kind::Switch:
        // Only the exact text "1" turns a switch on; "true" or " 1" read as off.
        values.*std::get<bool ParGen::*>(element.member) = text == QLatin1String("1");
        break;
    case Kind::List:
        // The list's own spelling is kept ("public" becomes "Public"); text matching no entry
        // leaves the value empty.
        values.*std::get<QString ParGen::*>(element.member)
            = matchListEntry(element.list(values), text);
        break;
    case Kind::BitRate: {
        // Text that is not an integer falls back to the bit rate of a default ParGen.
        const int position = readInteger(text).value_or(ParGen().canopenBitRate);
        // A position outside the list chooses nothing, as a list does.
        values.canopenBitRate
            = position >= 0 && position < canopenBitRates().size() ? position : -1;
        break;
    }
    }
}

QString writtenText(const ElementRow &element, const ParGen &values)
{
    switch (element.kind) {
    case Kind::Text:
    case Kind::List:
        // Lists are stored as the chosen entry's text and written back unchanged.
        return values.*std::get<QString ParGen::*>(element.member);
    case Kind::Switch:
        return values.*std::get<bool ParGen::*>(element.member) ? QStringLiteral("1")
                                                                : QStringLiteral("0");
    case Kind::BitRate:
        // The list position is written as a number, so an unchosen rate is written as "-1".
        return QString::number(values.canopenBitRate);
    }
    return {};
}

ParGen valuesFrom(const QDomElement &root)
{
    ParGen values;
    for (const ElementRow &element : kElements) {
        // The Wi-Fi DHCP option does not exist on this model: it is always off.
        if (element.id == EthConnDhcpWiFi)
            continue;
        const QDomElement node = childElement(root, QString::fromLatin1(element.name));
        // A missing element keeps the default of a fresh ParGen.
        if (!node.isNull())
            readElement(element, node, values);
        if (element.id == LoRaRfBand) {
            // Reading the band, or finding it missing, resets the rate to that band's first; the
            // LoRa_DataRate row later in the table then overrides it from the file.
            values.changeDataRate();
        } else if (element.id == pargen::LoRaDataRate && values.loraDataRate.isEmpty()) {
            values.loraDataRate = loRaDataRateTexts(values.loraRfBand).value(0);
        }
    }
    values.ethConnDhcpWiFi = false;
    // The payload size is recomputed from band and rate, so the file's LoRa_Payload_Size is
    // replaced rather than kept.
    values.applyMaxPayloadSize();
    return values;
}

} // namespace

ParGen ParGen::noFileDefaults()
{
    ParGen values;
    // value() gives an empty rate if the default band has fewer than seven rates.
    values.loraDataRate = loRaDataRateTexts(values.loraRfBand).value(kNoFileDataRate);
    values.applyMaxPayloadSize();
    return values;
}

void ParGen::changeDataRate()
{
    // Called when the band changes: the previous rate may not exist on the new band.
    loraDataRate = loRaDataRateTexts(loraRfBand).value(0);
}

quint8 ParGen::maxPayloadSize() const
{
    return maxLoRaPayload(loraRfBand, loraDataRate);
}

void ParGen::applyMaxPayloadSize()
{
    loraPayloadSize = QString::number(maxPayloadSize());
}

QStringList parGenNetworkTypes()
{
    return {QStringLiteral("Private"), QStringLiteral("Public")};
}

QStringList parGenTransmissionTypes()
{
    return {QStringLiteral("Unconfirmed"), QStringLiteral("Confirmed")};
}

QStringList parGenActivationMethods()
{
    return {QString::fromLatin1(kActivationAbp), QString::fromLatin1(kActivationOtaa)};
}

QStringList parGenPortFields()
{
    return {QStringLiteral("Fixed"), QStringLiteral("Variable")};
}

QStringList canopenBitRates()
{
    // The setting is stored as a position in this list; the final empty entry is position 9.
    return {QStringLiteral("10K"),  QStringLiteral("20K"),  QStringLiteral("50K"),
            QStringLiteral("100K"), QStringLiteral("125K"), QStringLiteral("250K"),
            QStringLiteral("500K"), QStringLiteral("800K"), QStringLiteral("1000K"),
            QString()};
}

QString parGenElementName(pargen::Element element)
{
    // The transmit interval has no table row, so it is answered before elementOf is reached.
    if (element == LoRaTransmitInterval)
        return QString::fromLatin1(kTransmitIntervalName);
    return QString::fromLatin1(elementOf(element).name);
}

// In order: the transmit interval's fixed value, then a row's explicit compileDefault, then the
// default ParGen's written text read as an integer: a switch that is on gives 1, a non-numeric
// text gives 0.
qint64 parGenCompileDefault(pargen::Element element)
{
    if (element == LoRaTransmitInterval)
        return kTransmitIntervalDefault;
    const ElementRow &e = elementOf(element);
    if (e.compileDefault)
        return *e.compileDefault;
    return readInteger(writtenText(e, ParGen())).value_or(0);
}

QStringList parGenElementNames()
{
    QStringList names;
    for (const ElementRow &element : kElements)
        names.append(QString::fromLatin1(element.name));
    return names;
}

std::optional<std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*>>
parGenElementMember(QStringView element)
{
    for (const ElementRow &e : kElements) {
        // Exact, case-sensitive comparison with the XML name; no match gives nullopt.
        if (element == QLatin1String(e.name))
            return e.member;
    }
    return std::nullopt;
}

std::optional<std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*>>
parGenElementMember(pargen::Element element)
{
    // Checked here because elementOf only asserts the range.
    if (element < 0 || element >= WrittenCount)
        return std::nullopt;
    return elementOf(element).member;
}

QStringList parGenElementEntries(pargen::Element element, const ParGen &values)
{
    // Elements without a list of choices, and ids outside the table, give an empty list.
    if (element < 0 || element >= WrittenCount || !elementOf(element).list)
        return {};
    return elementOf(element).list(values);
}

QString matchListEntry(const QStringList &list, const QString &text)
{
    // The first entry equal to the text, ignoring case, wins; no match gives an empty string.
    for (const QString &entry : list) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

Result<ParGenLoad> loadParGen(const QString &path)
{
    return loadParGen(loadXmlFile(path), path);
}

Result<ParGenLoad> loadParGen(const XmlLoad &xml, const QString &path)
{
    // A file that exists but could not be read becomes a reading failure for this path.
    if (xml.failed())
        return Failure::reading(path, xml.failure->reason);
    // Nothing loaded and no failure: the project starts from the no-file defaults, with the flag
    // set to true.
    if (!xml.loaded())
        return ParGenLoad{ParGen::noFileDefaults(), true};
    return ParGenLoad{valuesFrom(xml.root()), false};
}

QByteArray parGenDocument(const ParGen &values)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(QStringLiteral("Par_Gen"));
    // Every row is written, including the Wi-Fi DHCP switch that loading always forces off.
    for (const ElementRow &element : kElements)
        xml.writeTextElement(QString::fromLatin1(element.name), writtenText(element, values));
    xml.writeEndElement();
    // The version comment follows the root element, after its closing tag.
    xml.writeComment(QStringLiteral("SW_VERSION = ") + profile::softwareVersion);
    xml.writeEndDocument();
    // The writer starts a top-level element on a new line; nothing may precede the root.
    if (out.startsWith('\n'))
        out.remove(0, 1);
    return out;
}

Result<void> saveParGen(const QString &path, const ParGen &values)
{
    return saveFileAtomically(path, parGenDocument(values));
}

} // namespace swz
