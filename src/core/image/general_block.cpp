// The general block of bank 1 and the LoRaWAN header, both from ParGen.xml.
#include "core/image/device_image.h"

#include "core/text/text_values.h"
#include "core/image/record_buffers.h"
#include "core/image/value_encoders.h"
#include "core/project/project_model.h"

namespace swz::image {

void DeviceImageCompiler::resetGeneralBlock()
{
    using namespace general;
    RecordArray &g = m_general;
    g.clear();
    g.set(0, CanopenBitRate, 250000);
    g.set(0, FixedBitRate, 250000);
    g.set(0, FixedSerialBitRate, 9600);
    g.set(0, EthernetIp, 0xC0A802CD);  // 192.168.2.205
    g.set(0, EthernetSm, 0xFFFFFF00);  // 255.255.255.0
    g.set(0, EthernetGat, 0xFFFFFFFF); // 255.255.255.255
    g.set(0, Port1, 10000);
    g.set(0, Port2, 10001);
    g.set(0, Port3, 10001);
    g.set(0, SerialDataBitsLines1To5, 0x0808080808);
    g.set(0, SerialLine6DataBits, 8);
    g.set(0, SerialDataBitsSpare, 0x0808);
}

Result<void> DeviceImageCompiler::loadGeneralParameters(const ProjectModel &project)
{
    const XmlLoad &xml = project.parGen();
    if (xml.failed())
        return unreadable(project.files().parGen, *xml.failure);
    if (!xml.loaded())
        return {};

    // Each element is looked up on its own, so one missing or bad element only gets its default.
    auto text = [&xml](const char *name) -> std::optional<QString> {
        return parameterText(xml, QLatin1String(name));
    };
    auto number = [&text](const char *name, qint64 fallback) {
        const std::optional<QString> t = text(name);
        return t ? numberOr(*t, fallback) : fallback;
    };
    auto on = [&text](const char *name) {
        const std::optional<QString> t = text(name);
        return t && switchIsOn(*t);
    };
    auto textOrEmpty = [&text](const char *name) { return text(name).value_or(QString()); };
    auto octets = [&number](const char *prefix, const std::array<int, 4> &defaults) {
        quint64 value = 0;
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = prefix + QByteArray::number(i + 1);
            value = (value << 8) | quint8(number(name.constData(), defaults[std::size_t(i)]));
        }
        return value;
    };

    using namespace general;
    RecordArray &g = m_general;
    g.setBytes(0, ImageVersion, imageVersionCode());
    g.setBytes(0, EthConnDeviceName, shortText(textOrEmpty("Eth_Conn_Device_Name"), 31));
    g.set(0, EthConnFlags,
          (on("Eth_Conn_DHCP_Cable") ? 1u : 0u) | (on("Eth_Conn_DHCP_WiFi") ? 2u : 0u));
    if (on("Eth_Conn_Enable_DNS")) {
        g.set(0, PrimaryDns, octets("Eth_Conn_Primary_DNS", {8, 8, 8, 8}));
        g.set(0, SecondaryDns, octets("Eth_Conn_Secondary_DNS", {8, 8, 4, 4}));
    }

    // The LoRaWAN header comes from the same file in the same pass.
    {
        using namespace lorawan;
        RecordArray &h = m_loRaWan;
        const quint8 activation = activationMethodCode(textOrEmpty("LoRa_Activation_Method"));
        h.set(0, Band, bandCode(textOrEmpty("LoRa_RF_Band")));
        h.set(0, NetworkType, networkTypeCode(textOrEmpty("LoRa_Network_Type")));
        h.set(0, ActivationMethod, activation);
        h.set(0, AdaptiveDataRate, quint64(number("LoRa_Adaptive_DataRate", 0)));
        h.set(0, DataRate, quint64(dataRateIndex(textOrEmpty("LoRa_DataRate"))));
        h.set(0, TransmissionType, transmissionTypeCode(textOrEmpty("LoRa_Transmission_Type")));
        h.set(0, PayloadSize, quint64(number("LoRa_Payload_Size", 1)));
        h.setBytes(0, JoinEUI, hexPairsToBytes(textOrEmpty("LoRa_JoinEUI"), 8));
        h.set(0, TransmitInterval, quint64(number("LoRa_Transmit_Interval", 1)));
        if (activation == 1) {
            h.setBytes(0, ApplicationKey, hexPairsToBytes(textOrEmpty("LoRa_Application_Key"), 16));
        } else {
            h.setBytes(0, DeviceAddress, hexPairsToBytes(textOrEmpty("LoRa_Device_Address"), 4));
            h.setBytes(0, NetworkSessionKey,
                       hexPairsToBytes(textOrEmpty("LoRa_Network_Session_Key"), 16));
            h.setBytes(0, ApplicationSessionKey,
                       hexPairsToBytes(textOrEmpty("LoRa_Application_Session_Key"), 16));
        }
        h.set(0, FPortMode, fPortMode(textOrEmpty("LoRa_FPort")));
        h.set(0, FrequencySubBand, quint64(number("LoRa_Frequency_SubBand", 1)));
    }

    g.set(0, SerialLine6BitRate, 19200);
    g.set(0, SerialLine6Parity, 0);
    g.set(0, SerialLine6StopBits, 1);
    g.set(0, SerialLine6DataBits, 8);
    g.set(0, EthernetIp, octets("Ethernet_IP", {192, 168, 0, 10}));
    g.set(0, EthernetSm, octets("Ethernet_SM", {255, 255, 255, 0}));
    g.set(0, EthernetGat,
          on("Ethernet_EN_GAT") ? octets("Ethernet_GAT", {192, 168, 0, 1}) : 0xFFFFFFFF);
    g.set(0, CanopenIdDev, quint64(number("CANopen_IDDev", 1)));
    g.set(0, CanopenBitRate, canBitRate(number("CANopen_BAUDRATE", 8)));
    g.set(0, CanopenStartupFlags,
          (on("CANopen_Set_Operational") ? 1u : 0u) | (on("CANopen_Network_Start") ? 2u : 0u));
    g.set(0, CanopenDelay, quint64(number("CANopen_Delay", 10) * 1000));
    g.set(0, CanopenSdoTimeOut, quint64(number("CANopen_SDO_TimeOut", 10000)));
    return {};
}

quint32 DeviceImageCompiler::putGeneralBlock(quint32 position, ImageBuffer &buffer)
{
    m_general.set(0, general::Checksum, generalChecksum(m_general.record(0)));
    return putRecords(m_general, position, buffer);
}

} // namespace swz::image
