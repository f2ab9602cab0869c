/*
 * Describes the parameter window as data. One table lists the four panels with their control names
 * and captions. A second table gives one entry per ParGen value, with its panel, row, kind,
 * control, label, member pointer, caption, hint, entry list and the conditions for showing and
 * enabling it. Compile-time checks hold the field table to 45 entries and to the ordering and type
 * rules the window relies on. The lookups here find a field by control name, work out whether a
 * field is shown and enabled from the current values, tell which members drive other fields'
 * states, and step from one address octet to the next.
 */
#include "core/params/par_gen_form.h"

#include "core/params/regional_rules.h"

namespace swz {

namespace {

using P = ParGenPanel;
using K = FieldKind;
using C = FieldCondition;

// The list functions share one signature so that a field can hold any of them as its entries; only
// dataRateList reads the values.
QStringList bandList(const ParGen &) { return loRaBandNames(); }
QStringList subBandList(const ParGen &) { return loRaSubBands(); }
QStringList networkTypeList(const ParGen &) { return parGenNetworkTypes(); }
// The data rates depend on the chosen band, which is why that field is marked entriesFollowValues.
QStringList dataRateList(const ParGen &values) { return loRaDataRateTexts(values.loraRfBand); }
QStringList transmissionList(const ParGen &) { return parGenTransmissionTypes(); }
QStringList activationList(const ParGen &) { return parGenActivationMethods(); }
QStringList portFieldList(const ParGen &) { return parGenPortFields(); }
QStringList bitRateList(const ParGen &) { return canopenBitRates(); }

// Each panel pairs its enum value with a Latin-1 control name and a caption text id.
constexpr ParGenPanelForm kPanels[] = {
    {P::EthernetConnection, "CP_Ethernet_Connection", text::kParamsEthernetConnectionPanel},
    {P::LoRaWan, "CP_LoRaWAN", text::kParamsLoRaWanPanel},
    {P::CanOpen, "CP_CANopen", text::kParamsCanOpenPanel},
    {P::Ethernet, "CP_Ethernet", text::kParamsEthernetPanel},
};

// One line per field; an address is four fields, the first carrying the row's label.
constexpr ParGenField kFields[] = {
    // 1. Ethernet connection
    {.panel = P::EthernetConnection, .row = 0, .kind = K::Text, .control = "E_EthConn_Device_Name",
     .label = "L_EthConn_Device_Name", .member = &ParGen::ethConnDeviceName,
     .caption = text::kParamsHostname, .hint = text::kParamsHostnameHint, .maxLength = 31},
    {.panel = P::EthernetConnection, .row = 1, .kind = K::Switch,
     .control = "CB_EthConn_En_DHCP_Cable", .label = nullptr, .member = &ParGen::ethConnDhcpCable,
     .caption = text::kParamsDhcpCable, .hint = text::kParamsDhcpCableHint},
    // Wi-Fi is not fitted on this model.
    {.panel = P::EthernetConnection, .row = 2, .kind = K::Switch,
     .control = "CB_EthConn_En_DHCP_WiFi", .label = nullptr, .member = &ParGen::ethConnDhcpWiFi,
     .caption = text::kParamsDhcpWiFi, .hint = text::kParamsDhcpWiFiHint, .available = false},
    {.panel = P::EthernetConnection, .row = 3, .kind = K::Switch,
     .control = "CB_EthConn_Enable_DNS", .label = nullptr, .member = &ParGen::ethConnEnableDns,
     .caption = text::kParamsEnableDns, .hint = text::kParamsEnableDnsHint},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP1",
     .label = "L_EthConn_Pri_DNS", .member = &ParGen::ethConnPrimaryDns1,
     .caption = text::kParamsPrimaryDns, .hint = text::kParamsPrimaryDnsByte1Hint, .octet = 1},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP2",
     .label = nullptr, .member = &ParGen::ethConnPrimaryDns2, .caption = text::kParamsPrimaryDns,
     .hint = text::kParamsPrimaryDnsByte2Hint, .octet = 2},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP3",
     .label = nullptr, .member = &ParGen::ethConnPrimaryDns3, .caption = text::kParamsPrimaryDns,
     .hint = text::kParamsPrimaryDnsByte3Hint, .octet = 3},
    {.panel = P::EthernetConnection, .row = 4, .kind = K::Octet, .control = "E_EthConn_Pri_DNS_IP4",
     .label = nullptr, .member = &ParGen::ethConnPrimaryDns4, .caption = text::kParamsPrimaryDns,
     .hint = text::kParamsPrimaryDnsByte4Hint, .octet = 4},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP1",
     .label = "L_EthConn_Sec_DNS", .member = &ParGen::ethConnSecondaryDns1,
     .caption = text::kParamsSecondaryDns, .hint = text::kParamsSecondaryDnsByte1Hint, .octet = 1},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP2",
     .label = nullptr, .member = &ParGen::ethConnSecondaryDns2,
     .caption = text::kParamsSecondaryDns, .hint = text::kParamsSecondaryDnsByte2Hint, .octet = 2},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP3",
     .label = nullptr, .member = &ParGen::ethConnSecondaryDns3,
     .caption = text::kParamsSecondaryDns, .hint = text::kParamsSecondaryDnsByte3Hint, .octet = 3},
    {.panel = P::EthernetConnection, .row = 5, .kind = K::Octet, .control = "E_EthConn_Sec_DNS_IP4",
     .label = nullptr, .member = &ParGen::ethConnSecondaryDns4,
     .caption = text::kParamsSecondaryDns, .hint = text::kParamsSecondaryDnsByte4Hint, .octet = 4},

    // 2. LoRaWAN
    {.panel = P::LoRaWan, .row = 0, .kind = K::List, .control = "CB_LoRa_RF_Band",
     .label = "L_LoRa_RF_Band", .member = &ParGen::loraRfBand, .caption = text::kParamsRfBand,
     .hint = text::kParamsRfBandHint, .entries = bandList},
    {.panel = P::LoRaWan, .row = 1, .kind = K::List, .control = "CB_LoRa_FrequencySubBand",
     .label = "L_LoRa_FrequencySubBand", .member = &ParGen::loraFrequencySubBand,
     .caption = text::kParamsSubBand, .hint = text::kParamsSubBandHint, .entries = subBandList,
     .shownWhen = C::BandHasSubBands},
    {.panel = P::LoRaWan, .row = 2, .kind = K::List, .control = "CB_LoRa_Network_Type",
     .label = "L_LoRa_Network_Type", .member = &ParGen::loraNetworkType,
     .caption = text::kParamsNetworkType, .hint = text::kParamsNetworkTypeHint,
     .entries = networkTypeList},
    {.panel = P::LoRaWan, .row = 3, .kind = K::Switch, .control = "CB_LoRa_Adaptive_DataRate",
     .label = nullptr, .member = &ParGen::loraAdaptiveDataRate,
     .caption = text::kParamsAdaptiveDataRate, .hint = text::kParamsAdaptiveDataRateHint},
    // Up to sixteen entries, depending on the band: nine show, the others scroll.
    {.panel = P::LoRaWan, .row = 4, .kind = K::List, .control = "CB_LoRa_DataRate",
     .label = "L_LoRa_DataRate", .member = &ParGen::loraDataRate, .caption = text::kParamsDataRate,
     .hint = text::kParamsDataRateHint, .entries = dataRateList, .entriesFollowValues = true,
     .listRows = 9},
    {.panel = P::LoRaWan, .row = 5, .kind = K::List, .control = "CB_LoRa_Transmission_Type",
     .label = "L_LoRa_Transmission_Type", .member = &ParGen::loraTransmissionType,
     .caption = text::kParamsTransmissionType, .hint = text::kParamsTransmissionTypeHint,
     .entries = transmissionList},
    {.panel = P::LoRaWan, .row = 6, .kind = K::Payload, .control = "E_LoRa_Payload_Size",
     .label = "L_LoRa_Payload_Size", .member = &ParGen::loraPayloadSize,
     .caption = text::kParamsMaxPayloadSize, .hint = text::kParamsMaxPayloadSizeHint},
    {.panel = P::LoRaWan, .row = 7, .kind = K::Hex, .control = "E_LoRa_JoinEUI",
     .label = "L_LoRa_JoinEUI", .member = &ParGen::loraJoinEui, .caption = text::kParamsJoinEui,
     .hint = text::kParamsJoinEuiHint, .maxLength = 16},
    {.panel = P::LoRaWan, .row = 8, .kind = K::List, .control = "CB_LoRa_Activation_Method",
     .label = "L_LoRa_Activation_Method", .member = &ParGen::loraActivationMethod,
     .caption = text::kParamsActivationMethod, .hint = text::kParamsActivationMethodHint,
     .entries = activationList},
    {.panel = P::LoRaWan, .row = 9, .kind = K::Hex, .control = "E_LoRa_Device_Address",
     .label = "L_LoRa_Device_Address", .member = &ParGen::loraDeviceAddress,
     .caption = text::kParamsDeviceAddress, .hint = text::kParamsDeviceAddressHint, .maxLength = 8,
     .shownWhen = C::ActivationByPersonalization},
    {.panel = P::LoRaWan, .row = 10, .kind = K::Hex, .control = "E_LoRa_Network_Session_Key",
     .label = "L_LoRa_Network_Session_Key", .member = &ParGen::loraNetworkSessionKey,
     .caption = text::kParamsNetworkSessionKey, .hint = text::kParamsNetworkSessionKeyHint,
     .maxLength = 32, .shownWhen = C::ActivationByPersonalization},
    {.panel = P::LoRaWan, .row = 11, .kind = K::Hex, .control = "E_LoRa_Application_Session_Key",
     .label = "L_LoRa_Application_Session_Key", .member = &ParGen::loraApplicationSessionKey,
     .caption = text::kParamsApplicationSessionKey, .hint = text::kParamsApplicationSessionKeyHint,
     .maxLength = 32, .shownWhen = C::ActivationByPersonalization},
    {.panel = P::LoRaWan, .row = 12, .kind = K::Hex, .control = "E_LoRa_Application_Key",
     .label = "L_LoRa_Application_Key", .member = &ParGen::loraApplicationKey,
     .caption = text::kParamsApplicationKey, .hint = text::kParamsApplicationKeyHint,
     .maxLength = 32, .shownWhen = C::OverTheAirActivation},
    {.panel = P::LoRaWan, .row = 13, .kind = K::List, .control = "CB_LoRa_FPort",
     .label = "L_LoRa_FPort", .member = &ParGen::loraFPort, .caption = text::kParamsFPort,
     .hint = text::kParamsFPortHint, .entries = portFieldList},

    // 3. CANopen
    {.panel = P::CanOpen, .row = 0, .kind = K::Text, .control = "E_CANopen_IDDevice",
     .label = "L_CANopen_IDDevice", .member = &ParGen::canopenIdDev, .caption = text::kParamsNodeId,
     .hint = text::kParamsNodeIdHint, .width = FieldWidth::Number},
    {.panel = P::CanOpen, .row = 1, .kind = K::Position, .control = "CB_CANopen_Baudrate",
     .label = "L_CANopen_Baudrate", .member = &ParGen::canopenBitRate,
     .caption = text::kParamsBitRate, .hint = text::kParamsBitRateHint,
     .width = FieldWidth::Number, .entries = bitRateList},
    {.panel = P::CanOpen, .row = 2, .kind = K::Switch, .control = "CB_CANopen_SetOpe",
     .label = nullptr, .member = &ParGen::canopenSetOperational,
     .caption = text::kParamsOperationalAtStart, .hint = text::kParamsOperationalAtStartHint},
    {.panel = P::CanOpen, .row = 3, .kind = K::Switch, .control = "CB_CANopen_NetOpe",
     .label = nullptr, .member = &ParGen::canopenNetworkStart, .caption = text::kParamsNetworkStart,
     .hint = text::kParamsNetworkStartHint},
    // The delay is named by the caption of its check box.
    {.panel = P::CanOpen, .row = 3, .kind = K::Text, .control = "E_CANopen_NetOpe_Delay",
     .label = nullptr, .member = &ParGen::canopenDelay, .caption = text::kParamsNetworkStart,
     .hint = text::kParamsNetworkStartDelayHint, .width = FieldWidth::NumberAtEnd},
    {.panel = P::CanOpen, .row = 4, .kind = K::Text, .control = "E_CANopen_SDO_Timeout",
     .label = "L_CANopen_SDO_Timeout", .member = &ParGen::canopenSdoTimeOut,
     .caption = text::kParamsSdoClientTimeout, .hint = text::kParamsSdoClientTimeoutHint,
     .width = FieldWidth::Number},

    // 4. Ethernet: a DHCP address leaves the fixed address unused, but its values stay.
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP1",
     .label = "L_Ethernet_IP", .member = &ParGen::ethernetIp1, .caption = text::kParamsIpAddress,
     .hint = text::kParamsIpAddressByte1Hint, .octet = 1, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP2",
     .label = nullptr, .member = &ParGen::ethernetIp2, .caption = text::kParamsIpAddress,
     .hint = text::kParamsIpAddressByte2Hint, .octet = 2, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP3",
     .label = nullptr, .member = &ParGen::ethernetIp3, .caption = text::kParamsIpAddress,
     .hint = text::kParamsIpAddressByte3Hint, .octet = 3, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 0, .kind = K::Octet, .control = "E_Ethernet_IP4",
     .label = nullptr, .member = &ParGen::ethernetIp4, .caption = text::kParamsIpAddress,
     .hint = text::kParamsIpAddressByte4Hint, .octet = 4, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM1",
     .label = "L_Ethernet_SM", .member = &ParGen::ethernetSm1, .caption = text::kParamsSubnetMask,
     .hint = text::kParamsSubnetMaskByte1Hint, .octet = 1, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM2",
     .label = nullptr, .member = &ParGen::ethernetSm2, .caption = text::kParamsSubnetMask,
     .hint = text::kParamsSubnetMaskByte2Hint, .octet = 2, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM3",
     .label = nullptr, .member = &ParGen::ethernetSm3, .caption = text::kParamsSubnetMask,
     .hint = text::kParamsSubnetMaskByte3Hint, .octet = 3, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 1, .kind = K::Octet, .control = "E_Ethernet_SM4",
     .label = nullptr, .member = &ParGen::ethernetSm4, .caption = text::kParamsSubnetMask,
     .hint = text::kParamsSubnetMaskByte4Hint, .octet = 4, .enabledWhen = C::FixedAddress},
    // The gateway's check box is the label of its address.
    {.panel = P::Ethernet, .row = 2, .kind = K::Switch, .control = "CB_Ethernet_En_GAT",
     .label = nullptr, .member = &ParGen::ethernetEnGat, .caption = text::kParamsGateway,
     .hint = text::kParamsGatewayHint, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT1",
     .label = nullptr, .member = &ParGen::ethernetGat1, .caption = text::kParamsGateway,
     .hint = text::kParamsGatewayByte1Hint, .octet = 1, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT2",
     .label = nullptr, .member = &ParGen::ethernetGat2, .caption = text::kParamsGateway,
     .hint = text::kParamsGatewayByte2Hint, .octet = 2, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT3",
     .label = nullptr, .member = &ParGen::ethernetGat3, .caption = text::kParamsGateway,
     .hint = text::kParamsGatewayByte3Hint, .octet = 3, .enabledWhen = C::FixedAddress},
    {.panel = P::Ethernet, .row = 2, .kind = K::Octet, .control = "E_Ethernet_GAT4",
     .label = nullptr, .member = &ParGen::ethernetGat4, .caption = text::kParamsGateway,
     .hint = text::kParamsGatewayByte4Hint, .octet = 4, .enabledWhen = C::FixedAddress},
};

// Every value of ParGen has its field.
static_assert(std::size(kFields) == 45);

// The window relies on these: panels and rows in display order, each member of the type its
// kind carries, lists with their entries, and addresses of four octets in a row.
constexpr bool tableIsWellFormed()
{
    // Runs at compile time; any broken rule returns false and makes the static_assert below fail.
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const ParGenField &field = kFields[i];
        // The panel may never go back and the row may never go back within a panel; each new panel
        // must start at row 0. Rows may repeat: the four octets of an address share a row, and
        // CANopen row 3 holds both the network start switch and its delay.
        if (i > 0) {
            const ParGenField &before = kFields[i - 1];
            if (field.panel < before.panel
                || (field.panel == before.panel && field.row < before.row)
                || (field.panel != before.panel && field.row != 0))
                return false;
        }
        // The member variant must match the kind: a Switch holds a bool, a Position holds an int
        // with entries, a List holds a QString with entries, and every other kind holds a QString.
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
        // An octet run starts where the previous field is no octet or was octet 4, and it must
        // count 1, 2, 3, 4. For the gateway, the switch before GAT1 makes GAT1 a first octet. The
        // later octets must share the first one's row and carry no label of their own.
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

} // namespace

std::span<const ParGenPanelForm> parGenPanels()
{
    // Both spans view static arrays and stay valid for the whole run.
    return kPanels;
}

std::span<const ParGenField> parGenFields()
{
    return kFields;
}

qsizetype findParGenField(QStringView control)
{
    // An exact, case-sensitive match on the control's object name; the result indexes
    // parGenFields(), and -1 means no field has that name.
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        if (control == QLatin1String(kFields[i].control))
            return qsizetype(i);
    }
    return -1;
}

ParGenMember conditionMember(FieldCondition condition)
{
    // Gives the member whose value decides a condition. Always depends on nothing and gets a
    // default ParGenMember.
    switch (condition) {
    case C::BandHasSubBands:
        return &ParGen::loraRfBand;
    case C::ActivationByPersonalization:
    case C::OverTheAirActivation:
        return &ParGen::loraActivationMethod;
    case C::FixedAddress:
        // The fixed Ethernet address is enabled exactly when the DHCP cable switch is off.
        return &ParGen::ethConnDhcpCable;
    case C::Always:
        break;
    }
    return ParGenMember{};
}

bool conditionHolds(FieldCondition condition, const ParGen &values)
{
    // An exact comparison: any other text, an empty one included, counts as ABP, so the ABP fields
    // show when no method is chosen.
    const bool otaa = values.loraActivationMethod == QLatin1String(kActivationOtaa);
    switch (condition) {
    case C::Always:
        return true;
    case C::BandHasSubBands: {
        // An unknown band has no entry, so the sub-band field hides.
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
    // Reached only for a value outside the enum.
    return true;
}

ParGenFieldState parGenFieldState(const ParGenField &field, const ParGen &values)
{
    // Shown depends on shownWhen alone. Enabled also needs available, so the Wi-Fi DHCP switch,
    // marked unavailable, is never enabled whatever the values are.
    return {conditionHolds(field.shownWhen, values),
            field.available && conditionHolds(field.enabledWhen, values)};
}

bool decidesFieldStates(const ParGenField &field)
{
    // True for a field whose member some condition reads. With this table those are the RF band,
    // the activation method and the DHCP cable switch.
    for (const ParGenField &other : kFields) {
        for (FieldCondition condition : {other.shownWhen, other.enabledWhen}) {
            // Always is skipped because it is tied to no member.
            if (condition != C::Always && conditionMember(condition) == field.member)
                return true;
        }
    }
    return false;
}

bool panelRowsCanHide(ParGenPanel panel)
{
    // With this table, only the LoRaWAN panel has fields with a shownWhen condition (the sub-band,
    // device address and keys), so it is the only panel that answers true.
    for (const ParGenField &field : kFields) {
        if (field.panel == panel && field.shownWhen != C::Always)
            return true;
    }
    return false;
}

qsizetype nextAddressField(qsizetype field)
{
    // Gives -1 for an index outside the table or a field that is no octet.
    if (field < 0 || field >= qsizetype(std::size(kFields)) || kFields[field].kind != K::Octet)
        return -1;
    // Walks forward within the same panel and skips fields that are not octets. From IP4 it
    // reaches SM1, and from SM4 it skips the gateway switch to reach GAT1. From GAT4, the last
    // field, and from Sec_DNS_IP4, where the next field is on the LoRaWAN panel, it returns -1.
    for (auto next = std::size_t(field) + 1; next < std::size(kFields); ++next) {
        if (kFields[next].panel != kFields[field].panel)
            break;
        if (kFields[next].kind == K::Octet)
            return qsizetype(next);
    }
    return -1;
}

} // namespace swz
