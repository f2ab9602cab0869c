#include "core/params/par_gen.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/project/model_profile.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <variant>

namespace swz {

namespace {

// How one element is read and written.
enum class Kind { Text, Switch, List, BaudRate };

using ListOf = QStringList (*)(const ParGen &);

struct Element
{
    const char *name;
    Kind kind;
    std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*> member;
    ListOf list = nullptr;
};

QStringList bandList(const ParGen &) { return loRaBandNames(); }
QStringList networkTypeList(const ParGen &) { return parGenNetworkTypes(); }
QStringList dataRateList(const ParGen &values) { return loRaDataRateTexts(values.loraRfBand); }
QStringList transmissionList(const ParGen &) { return parGenTransmissionTypes(); }
QStringList activationList(const ParGen &) { return parGenActivationMethods(); }
QStringList portFieldList(const ParGen &) { return parGenPortFields(); }
QStringList subBandList(const ParGen &) { return loRaSubBands(); }

#define SWZ_TEXT(element, member) Element{element, Kind::Text, &ParGen::member}
#define SWZ_SWITCH(element, member) Element{element, Kind::Switch, &ParGen::member}
#define SWZ_LIST(element, member, list) Element{element, Kind::List, &ParGen::member, list}

const Element kElements[] = {
    SWZ_TEXT("Eth_Conn_Device_Name", ethConnDeviceName),
    SWZ_SWITCH("Eth_Conn_DHCP_Cable", ethConnDhcpCable),
    SWZ_SWITCH("Eth_Conn_DHCP_WiFi", ethConnDhcpWiFi),
    SWZ_SWITCH("Eth_Conn_Enable_DNS", ethConnEnableDns),
    SWZ_TEXT("Eth_Conn_Primary_DNS1", ethConnPrimaryDns1),
    SWZ_TEXT("Eth_Conn_Primary_DNS2", ethConnPrimaryDns2),
    SWZ_TEXT("Eth_Conn_Primary_DNS3", ethConnPrimaryDns3),
    SWZ_TEXT("Eth_Conn_Primary_DNS4", ethConnPrimaryDns4),
    SWZ_TEXT("Eth_Conn_Secondary_DNS1", ethConnSecondaryDns1),
    SWZ_TEXT("Eth_Conn_Secondary_DNS2", ethConnSecondaryDns2),
    SWZ_TEXT("Eth_Conn_Secondary_DNS3", ethConnSecondaryDns3),
    SWZ_TEXT("Eth_Conn_Secondary_DNS4", ethConnSecondaryDns4),
    SWZ_LIST("LoRa_RF_Band", loraRfBand, bandList),
    SWZ_LIST("LoRa_Network_Type", loraNetworkType, networkTypeList),
    SWZ_SWITCH("LoRa_Adaptive_DataRate", loraAdaptiveDataRate),
    SWZ_LIST("LoRa_DataRate", loraDataRate, dataRateList),
    SWZ_LIST("LoRa_Transmission_Type", loraTransmissionType, transmissionList),
    SWZ_TEXT("LoRa_Payload_Size", loraPayloadSize),
    SWZ_LIST("LoRa_Activation_Method", loraActivationMethod, activationList),
    SWZ_TEXT("LoRa_Device_Address", loraDeviceAddress),
    SWZ_TEXT("LoRa_JoinEUI", loraJoinEui),
    SWZ_TEXT("LoRa_Network_Session_Key", loraNetworkSessionKey),
    SWZ_TEXT("LoRa_Application_Session_Key", loraApplicationSessionKey),
    SWZ_TEXT("LoRa_Application_Key", loraApplicationKey),
    SWZ_LIST("LoRa_FPort", loraFPort, portFieldList),
    SWZ_LIST("LoRa_Frequency_SubBand", loraFrequencySubBand, subBandList),
    SWZ_TEXT("Ethernet_IP1", ethernetIp1),
    SWZ_TEXT("Ethernet_IP2", ethernetIp2),
    SWZ_TEXT("Ethernet_IP3", ethernetIp3),
    SWZ_TEXT("Ethernet_IP4", ethernetIp4),
    SWZ_TEXT("Ethernet_SM1", ethernetSm1),
    SWZ_TEXT("Ethernet_SM2", ethernetSm2),
    SWZ_TEXT("Ethernet_SM3", ethernetSm3),
    SWZ_TEXT("Ethernet_SM4", ethernetSm4),
    SWZ_TEXT("Ethernet_GAT1", ethernetGat1),
    SWZ_TEXT("Ethernet_GAT2", ethernetGat2),
    SWZ_TEXT("Ethernet_GAT3", ethernetGat3),
    SWZ_TEXT("Ethernet_GAT4", ethernetGat4),
    SWZ_SWITCH("Ethernet_EN_GAT", ethernetEnGat),
    SWZ_TEXT("CANopen_IDDev", canopenIdDev),
    Element{"CANopen_BAUDRATE", Kind::BaudRate, &ParGen::canopenBaudrate},
    SWZ_SWITCH("CANopen_Set_Operational", canopenSetOperational),
    SWZ_SWITCH("CANopen_Network_Start", canopenNetworkStart),
    SWZ_TEXT("CANopen_Delay", canopenDelay),
    SWZ_TEXT("CANopen_SDO_TimeOut", canopenSdoTimeOut),
};

#undef SWZ_TEXT
#undef SWZ_SWITCH
#undef SWZ_LIST

static_assert(std::size(kElements) == 45);

constexpr int kDefaultBaudRate = 5;     // 250K
constexpr int kNoFileDataRate = 6;      // SF7/250kHz of the default band

void readElement(const Element &element, const QDomElement &node, ParGen &values)
{
    const QString text = node.text();
    switch (element.kind) {
    case Kind::Text:
        values.*std::get<QString ParGen::*>(element.member) = text;
        break;
    case Kind::Switch:
        values.*std::get<bool ParGen::*>(element.member) = text == QLatin1String("1");
        break;
    case Kind::List:
        values.*std::get<QString ParGen::*>(element.member)
            = matchListEntry(element.list(values), text);
        break;
    case Kind::BaudRate: {
        const int position = readInteger(text).value_or(kDefaultBaudRate);
        // A position outside the list chooses nothing, as a list does.
        values.canopenBaudrate
            = position >= 0 && position < canOpenBaudRates().size() ? position : -1;
        break;
    }
    }
}

QString writtenText(const Element &element, const ParGen &values)
{
    switch (element.kind) {
    case Kind::Text:
    case Kind::List:
        return values.*std::get<QString ParGen::*>(element.member);
    case Kind::Switch:
        return values.*std::get<bool ParGen::*>(element.member) ? QStringLiteral("1")
                                                                : QStringLiteral("0");
    case Kind::BaudRate:
        return QString::number(values.canopenBaudrate);
    }
    return {};
}

ParGen valuesFrom(const QDomElement &root)
{
    ParGen values;
    for (const Element &element : kElements) {
        const QString name = QString::fromLatin1(element.name);
        // The Wi-Fi DHCP option does not exist on this model: it is always off.
        if (name == QLatin1String("Eth_Conn_DHCP_WiFi"))
            continue;
        const QDomElement node = childElement(root, name);
        if (!node.isNull())
            readElement(element, node, values);
        if (name == QLatin1String("LoRa_RF_Band")) {
            values.changeDataRate();
        } else if (name == QLatin1String("LoRa_DataRate") && values.loraDataRate.isEmpty()) {
            values.loraDataRate = loRaDataRateTexts(values.loraRfBand).value(0);
        }
    }
    values.ethConnDhcpWiFi = false;
    values.applyMaxPayloadSize();
    return values;
}

} // namespace

ParGen ParGen::noFileDefaults()
{
    ParGen values;
    values.loraDataRate = loRaDataRateTexts(values.loraRfBand).value(kNoFileDataRate);
    values.applyMaxPayloadSize();
    return values;
}

void ParGen::changeDataRate()
{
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

QStringList canOpenBaudRates()
{
    return {QStringLiteral("10K"),  QStringLiteral("20K"),  QStringLiteral("50K"),
            QStringLiteral("100K"), QStringLiteral("125K"), QStringLiteral("250K"),
            QStringLiteral("500K"), QStringLiteral("800K"), QStringLiteral("1000K"),
            QString()};
}

QStringList parGenElementNames()
{
    QStringList names;
    for (const Element &element : kElements)
        names.append(QString::fromLatin1(element.name));
    return names;
}

std::optional<std::variant<QString ParGen::*, bool ParGen::*, int ParGen::*>>
parGenElementMember(QStringView element)
{
    for (const Element &e : kElements) {
        if (element == QLatin1String(e.name))
            return e.member;
    }
    return std::nullopt;
}

QString matchListEntry(const QStringList &list, const QString &text)
{
    for (const QString &entry : list) {
        if (entry.compare(text, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

ParGenLoad loadParGen(const QString &path)
{
    return loadParGen(loadXmlFile(path));
}

ParGenLoad loadParGen(const XmlLoad &xml)
{
    ParGenLoad result;
    result.values = ParGen::noFileDefaults();
    switch (xml.status) {
    case XmlLoad::Status::Missing:
        result.status = ParGenLoad::Status::Missing;
        break;
    case XmlLoad::Status::Malformed:
    case XmlLoad::Status::Unreadable:
        result.status = ParGenLoad::Status::Failed;
        result.error = xml.failure->reason;
        break;
    case XmlLoad::Status::Loaded:
        result.status = ParGenLoad::Status::Loaded;
        result.values = valuesFrom(xml.root());
        break;
    }
    return result;
}

QByteArray parGenDocument(const ParGen &values)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(QStringLiteral("Par_Gen"));
    for (const Element &element : kElements)
        xml.writeTextElement(QString::fromLatin1(element.name), writtenText(element, values));
    xml.writeEndElement();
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
