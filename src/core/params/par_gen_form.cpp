#include "core/params/par_gen_form.h"

#include "core/params/regional_rules.h"

namespace swz {

namespace {

using P = ParGenPanel;
using K = FieldKind;
using C = FieldCondition;

QStringList bandList(const ParGen &) { return loRaBandNames(); }
QStringList subBandList(const ParGen &) { return loRaSubBands(); }
QStringList networkTypeList(const ParGen &) { return parGenNetworkTypes(); }
QStringList dataRateList(const ParGen &values) { return loRaDataRateTexts(values.loraRfBand); }
QStringList transmissionList(const ParGen &) { return parGenTransmissionTypes(); }
QStringList activationList(const ParGen &) { return parGenActivationMethods(); }
QStringList portFieldList(const ParGen &) { return parGenPortFields(); }
QStringList baudRateList(const ParGen &) { return canOpenBaudRates(); }

constexpr ParGenPanelForm kPanels[] = {
    {P::EthernetConnection, "CP_Ethernet_Connection", 2906},
    {P::LoRaWan, "CP_LoRaWAN", 406},
    {P::CanOpen, "CP_CANopen", 754},
    {P::Ethernet, "CP_Ethernet", 436},
};

// One line per field; an address is four fields, the first carrying the row's label.
constexpr ParGenField kFields[] = {
    // 1. Ethernet connection
    {.panel = P::EthernetConnection, .row = 0, .kind = K::Text,
     .control = "E_EthConn_Device_Name", .label = "L_EthConn_Device_Name",
     .member = &ParGen::ethConnDeviceName, .caption = 2907, .hint = 2908, .maxLength = 31},
    {.panel = P::EthernetConnection, .row = 1, .kind = K::Switch,
     .control = "CB_EthConn_En_DHCP_Cable", .label = nullptr,
     .member = &ParGen::ethConnDhcpCable, .caption = 2909, .hint = 2910},
    // Wi-Fi is not fitted on this model.
    {.panel = P::EthernetConnection, .row = 2, .kind = K::Switch,
     .control = "CB_EthConn_En_DHCP_WiFi", .label = nullptr,
     .member = &ParGen::ethConnDhcpWiFi, .caption = 2911, .hint = 2912, .available = false},
    {.panel = P::EthernetConnection, .row = 3, .kind = K::Switch,
     .control = "CB_EthConn_Enable_DNS", .label = nullptr,
     .member = &ParGen::ethConnEnableDns, .caption = 2913, .hint = 2914},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP1",
     .label = "L_EthConn_Pri_DNS", .member = &ParGen::ethConnPrimaryDns1, .caption = 2915,
     .hint = 2916, .octet = 1},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP2",
     .label = nullptr, .member = &ParGen::ethConnPrimaryDns2, .caption = 2915, .hint = 2917,
     .octet = 2},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP3",
     .label = nullptr, .member = &ParGen::ethConnPrimaryDns3, .caption = 2915, .hint = 2918,
     .octet = 3},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP4",
     .label = nullptr, .member = &ParGen::ethConnPrimaryDns4, .caption = 2915, .hint = 2919,
     .octet = 4},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP1",
     .label = "L_EthConn_Sec_DNS", .member = &ParGen::ethConnSecondaryDns1, .caption = 2920,
     .hint = 2921, .octet = 1},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP2",
     .label = nullptr, .member = &ParGen::ethConnSecondaryDns2, .caption = 2920, .hint = 2922,
     .octet = 2},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP3",
     .label = nullptr, .member = &ParGen::ethConnSecondaryDns3, .caption = 2920, .hint = 2923,
     .octet = 3},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP4",
     .label = nullptr, .member = &ParGen::ethConnSecondaryDns4, .caption = 2920, .hint = 2924,
     .octet = 4},

    // 2. LoRaWAN
    {.panel = P::LoRaWan, .row = 0, .kind = K::List, .control = "CB_LoRa_RF_Band",
     .label = "L_LoRa_RF_Band", .member = &ParGen::loraRfBand, .caption = 407, .hint = 408,
     .entries = bandList},
    {.panel = P::LoRaWan, .row = 1, .kind = K::List, .control = "CB_LoRa_FrequencySubBand",
     .label = "L_LoRa_FrequencySubBand", .member = &ParGen::loraFrequencySubBand,
     .caption = 2904, .hint = 2905, .entries = subBandList, .shownWhen = C::BandHasSubBands},
    {.panel = P::LoRaWan, .row = 2, .kind = K::List, .control = "CB_LoRa_Network_Type",
     .label = "L_LoRa_Network_Type", .member = &ParGen::loraNetworkType, .caption = 409,
     .hint = 410, .entries = networkTypeList},
    {.panel = P::LoRaWan, .row = 3, .kind = K::Switch, .control = "CB_LoRa_Adaptive_DataRate",
     .label = nullptr, .member = &ParGen::loraAdaptiveDataRate, .caption = 483, .hint = 484},
    // Up to sixteen entries, depending on the band: nine show, the others scroll.
    {.panel = P::LoRaWan, .row = 4, .kind = K::List, .control = "CB_LoRa_DataRate",
     .label = "L_LoRa_DataRate", .member = &ParGen::loraDataRate, .caption = 485, .hint = 486,
     .entries = dataRateList, .entriesFollowValues = true, .listRows = 9},
    {.panel = P::LoRaWan, .row = 5, .kind = K::List, .control = "CB_LoRa_Transmission_Type",
     .label = "L_LoRa_Transmission_Type", .member = &ParGen::loraTransmissionType,
     .caption = 487, .hint = 488, .entries = transmissionList},
    {.panel = P::LoRaWan, .row = 6, .kind = K::Payload, .control = "E_LoRa_Payload_Size",
     .label = "L_LoRa_Payload_Size", .member = &ParGen::loraPayloadSize, .caption = 489,
     .hint = 490},
    {.panel = P::LoRaWan, .row = 7, .kind = K::Hex, .control = "E_LoRa_JoinEUI",
     .label = "L_LoRa_JoinEUI", .member = &ParGen::loraJoinEui, .caption = 415, .hint = 416,
     .maxLength = 16},
    {.panel = P::LoRaWan, .row = 8, .kind = K::List, .control = "CB_LoRa_Activation_Method",
     .label = "L_LoRa_Activation_Method", .member = &ParGen::loraActivationMethod,
     .caption = 411, .hint = 412, .entries = activationList},
    {.panel = P::LoRaWan, .row = 9, .kind = K::Hex, .control = "E_LoRa_Device_Address",
     .label = "L_LoRa_Device_Address", .member = &ParGen::loraDeviceAddress, .caption = 413,
     .hint = 414, .maxLength = 8, .shownWhen = C::ActivationByPersonalization},
    {.panel = P::LoRaWan, .row = 10, .kind = K::Hex, .control = "E_LoRa_Network_Session_Key",
     .label = "L_LoRa_Network_Session_Key", .member = &ParGen::loraNetworkSessionKey,
     .caption = 417, .hint = 418, .maxLength = 32, .shownWhen = C::ActivationByPersonalization},
    {.panel = P::LoRaWan, .row = 11, .kind = K::Hex, .control = "E_LoRa_Application_Session_Key",
     .label = "L_LoRa_Application_Session_Key", .member = &ParGen::loraApplicationSessionKey,
     .caption = 419, .hint = 420, .maxLength = 32, .shownWhen = C::ActivationByPersonalization},
    {.panel = P::LoRaWan, .row = 12, .kind = K::Hex, .control = "E_LoRa_Application_Key",
     .label = "L_LoRa_Application_Key", .member = &ParGen::loraApplicationKey, .caption = 421,
     .hint = 422, .maxLength = 32, .shownWhen = C::OverTheAirActivation},
    {.panel = P::LoRaWan, .row = 13, .kind = K::List, .control = "CB_LoRa_FPort",
     .label = "L_LoRa_FPort", .member = &ParGen::loraFPort, .caption = 491, .hint = 492,
     .entries = portFieldList},

    // 3. CANopen
    {.panel = P::CanOpen, .row = 0, .kind = K::Text, .control = "E_CANopen_IDDevice",
     .label = "L_CANopen_IDDevice", .member = &ParGen::canopenIdDev, .caption = 755, .hint = 756,
     .width = FieldWidth::Number},
    {.panel = P::CanOpen, .row = 1, .kind = K::Position, .control = "CB_CANopen_Baudrate",
     .label = "L_CANopen_Baudrate", .member = &ParGen::canopenBaudrate, .caption = 757,
     .hint = 758, .width = FieldWidth::Number, .entries = baudRateList},
    {.panel = P::CanOpen, .row = 2, .kind = K::Switch, .control = "CB_CANopen_SetOpe",
     .label = nullptr, .member = &ParGen::canopenSetOperational, .caption = 759, .hint = 760},
    {.panel = P::CanOpen, .row = 3, .kind = K::Switch, .control = "CB_CANopen_NetOpe",
     .label = nullptr, .member = &ParGen::canopenNetworkStart, .caption = 761, .hint = 762},
    // The delay is named by the caption of its check box.
    {.panel = P::CanOpen, .row = 3, .kind = K::Text, .control = "E_CANopen_NetOpe_Delay",
     .label = nullptr, .member = &ParGen::canopenDelay, .caption = 761, .hint = 763,
     .width = FieldWidth::NumberAtEnd},
    {.panel = P::CanOpen, .row = 4, .kind = K::Text, .control = "E_CANopen_SDO_Timeout",
     .label = "L_CANopen_SDO_Timeout", .member = &ParGen::canopenSdoTimeOut, .caption = 764,
     .hint = 765, .width = FieldWidth::Number},

    // 4. Ethernet: a DHCP address leaves the fixed address unused, but its values stay.
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP1",
     .label = "L_Ethernet_IP", .member = &ParGen::ethernetIp1, .caption = 437, .hint = 438,
     .octet = 1, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP2",
     .label = nullptr, .member = &ParGen::ethernetIp2, .caption = 437, .hint = 439, .octet = 2,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP3",
     .label = nullptr, .member = &ParGen::ethernetIp3, .caption = 437, .hint = 440, .octet = 3,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP4",
     .label = nullptr, .member = &ParGen::ethernetIp4, .caption = 437, .hint = 441, .octet = 4,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM1",
     .label = "L_Ethernet_SM", .member = &ParGen::ethernetSm1, .caption = 442, .hint = 443,
     .octet = 1, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM2",
     .label = nullptr, .member = &ParGen::ethernetSm2, .caption = 442, .hint = 444, .octet = 2,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM3",
     .label = nullptr, .member = &ParGen::ethernetSm3, .caption = 442, .hint = 445, .octet = 3,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM4",
     .label = nullptr, .member = &ParGen::ethernetSm4, .caption = 442, .hint = 446, .octet = 4,
     .enabledWhen = C::FixedAddress},
    // The gateway's check box is the label of its address.
    {.panel = P::Ethernet, .row = 2, .kind = K::Switch, .control = "CB_Ethernet_En_GAT",
     .label = nullptr, .member = &ParGen::ethernetEnGat, .caption = 447, .hint = 448,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT1",
     .label = nullptr, .member = &ParGen::ethernetGat1, .caption = 447, .hint = 449, .octet = 1,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT2",
     .label = nullptr, .member = &ParGen::ethernetGat2, .caption = 447, .hint = 450, .octet = 2,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT3",
     .label = nullptr, .member = &ParGen::ethernetGat3, .caption = 447, .hint = 451, .octet = 3,
     .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT4",
     .label = nullptr, .member = &ParGen::ethernetGat4, .caption = 447, .hint = 452, .octet = 4,
     .enabledWhen = C::FixedAddress},
};

// Every value of ParGen has its field.
static_assert(std::size(kFields) == 45);

// The window relies on these: panels and rows in display order, each member of the type its
// kind carries, lists with their entries, and addresses of four octets in a row.
constexpr bool tableIsWellFormed()
{
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const ParGenField &field = kFields[i];
        if (i > 0) {
            const ParGenField &before = kFields[i - 1];
            if (field.panel < before.panel
                || (field.panel == before.panel && field.row < before.row)
                || (field.panel != before.panel && field.row != 0))
                return false;
        }
        switch (field.kind) {
        case K::Switch:
            if (!std::holds_alternative<bool ParGen::*>(field.member))
                return false;
            break;
        case K::Position:
            if (!std::holds_alternative<int ParGen::*>(field.member) || !field.entries)
                return false;
            break;
        case K::List:
            if (!std::holds_alternative<QString ParGen::*>(field.member) || !field.entries)
                return false;
            break;
        case K::Text:
        case K::Hex:
        case K::Octet:
        case K::Payload:
            if (!std::holds_alternative<QString ParGen::*>(field.member))
                return false;
            break;
        }
        if (field.kind == K::Octet) {
            const bool first = i == 0 || kFields[i - 1].kind != K::Octet
                               || kFields[i - 1].octet == 4;
            if (field.octet != (first ? 1 : kFields[i - 1].octet + 1))
                return false;
            if (!first && (field.row != kFields[i - 1].row || field.label))
                return false;
        } else if (field.octet != 0) {
            return false;
        }
    }
    return true;
}
static_assert(tableIsWellFormed());

// The member whose value a condition reads; none for Always.
ParGenMember conditionMember(FieldCondition condition)
{
    switch (condition) {
    case C::BandHasSubBands:
        return &ParGen::loraRfBand;
    case C::ActivationByPersonalization:
    case C::OverTheAirActivation:
        return &ParGen::loraActivationMethod;
    case C::FixedAddress:
        return &ParGen::ethConnDhcpCable;
    case C::Always:
        break;
    }
    return ParGenMember{};
}

} // namespace

std::span<const ParGenPanelForm> parGenPanels()
{
    return kPanels;
}

std::span<const ParGenField> parGenFields()
{
    return kFields;
}

qsizetype findParGenField(QStringView control)
{
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        if (control == QLatin1String(kFields[i].control))
            return qsizetype(i);
    }
    return -1;
}

bool conditionHolds(FieldCondition condition, const ParGen &values)
{
    const bool otaa = values.loraActivationMethod == QLatin1String(kActivationOtaa);
    switch (condition) {
    case C::Always:
        return true;
    case C::BandHasSubBands: {
        const LoRaBand *band = findLoRaBand(values.loraRfBand);
        return band && band->hasSubBands;
    }
    case C::ActivationByPersonalization:
        return !otaa;
    case C::OverTheAirActivation:
        return otaa;
    case C::FixedAddress:
        return !values.ethConnDhcpCable;
    }
    return true;
}

ParGenFieldState parGenFieldState(const ParGenField &field, const ParGen &values)
{
    return {conditionHolds(field.shownWhen, values),
            field.available && conditionHolds(field.enabledWhen, values)};
}

bool decidesFieldStates(const ParGenField &field)
{
    for (const ParGenField &other : kFields) {
        for (FieldCondition condition : {other.shownWhen, other.enabledWhen}) {
            if (condition != C::Always && conditionMember(condition) == field.member)
                return true;
        }
    }
    return false;
}

bool panelRowsCanHide(ParGenPanel panel)
{
    for (const ParGenField &field : kFields) {
        if (field.panel == panel && field.shownWhen != C::Always)
            return true;
    }
    return false;
}

qsizetype nextAddressField(qsizetype field)
{
    if (field < 0 || field >= qsizetype(std::size(kFields)) || kFields[field].kind != K::Octet)
        return -1;
    for (auto next = std::size_t(field) + 1; next < std::size(kFields); ++next) {
        if (kFields[next].panel != kFields[field].panel)
            break;
        if (kFields[next].kind == K::Octet)
            return qsizetype(next);
    }
    return -1;
}

} // namespace swz
