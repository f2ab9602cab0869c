// The general block of bank 1 and the LoRaWAN header, both from ParGen.xml.
#include "core/image/device_image.h"

#include "core/text/text_values.h"
#include "core/image/record_buffers.h"
#include "core/image/value_encoders.h"
#include "core/project/project_model.h"

namespace swz::image {

void DeviceImageCompiler::Reset_General_Block()
{
    using namespace general;
    RecordArray &g = m_general;
    g.clear();
    g.set(0, CANopen_BitRate, 250000);
    g.set(0, Fixed_BitRate, 250000);
    g.set(0, Fixed_Serial_BitRate, 9600);
    g.set(0, Ethernet_IP, 0xC0A802CD);  // 192.168.2.205
    g.set(0, Ethernet_SM, 0xFFFFFF00);  // 255.255.255.0
    g.set(0, Ethernet_GAT, 0xFFFFFFFF); // 255.255.255.255
    g.set(0, Port_1, 10000);
    g.set(0, Port_2, 10001);
    g.set(0, Port_3, 10001);
    g.set(0, Serial_DataBits_Lines1to5, 0x0808080808);
    g.set(0, Serial_Line6_DataBits, 8);
    g.set(0, Serial_DataBits_Spare, 0x0808);
}

CompileResult DeviceImageCompiler::loadGeneralParameters(const ProjectModel &project)
{
    const XmlLoad &xml = project.parGen();
    if (xml.failed())
        return unreadable(project.files().parGen, xml.error);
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
    g.setBytes(0, Image_Version, Set_Image_Version());
    g.setBytes(0, Eth_Conn_Device_Name, shortText(textOrEmpty("Eth_Conn_Device_Name"), 31));
    g.set(0, Eth_Conn_Flags,
          (on("Eth_Conn_DHCP_Cable") ? 1u : 0u) | (on("Eth_Conn_DHCP_WiFi") ? 2u : 0u));
    if (on("Eth_Conn_Enable_DNS")) {
        g.set(0, Primary_DNS, octets("Eth_Conn_Primary_DNS", {8, 8, 8, 8}));
        g.set(0, Secondary_DNS, octets("Eth_Conn_Secondary_DNS", {8, 8, 4, 4}));
    }

    // The LoRaWAN header comes from the same file in the same pass.
    {
        using namespace lorawan;
        RecordArray &h = m_loRaWan;
        const quint8 activation = LoRa_Activation_Code(textOrEmpty("LoRa_Activation_Method"));
        h.set(0, Band, LoRa_Band_Code(textOrEmpty("LoRa_RF_Band")));
        h.set(0, Network_Type, LoRa_Network_Code(textOrEmpty("LoRa_Network_Type")));
        h.set(0, Activation_Method, activation);
        h.set(0, Adaptive_DataRate, quint64(number("LoRa_Adaptive_DataRate", 0)));
        h.set(0, DataRate, quint64(dataRateIndex(textOrEmpty("LoRa_DataRate"))));
        h.set(0, Transmission_Type, LoRa_Transmission_Code(textOrEmpty("LoRa_Transmission_Type")));
        h.set(0, Payload_Size, quint64(number("LoRa_Payload_Size", 1)));
        h.setBytes(0, JoinEUI, Hex_Pairs_To_Bytes(textOrEmpty("LoRa_JoinEUI"), 8));
        h.set(0, Transmit_Interval, quint64(number("LoRa_Transmit_Interval", 1)));
        if (activation == 1) {
            h.setBytes(0, Application_Key, Hex_Pairs_To_Bytes(textOrEmpty("LoRa_Application_Key"), 16));
        } else {
            h.setBytes(0, Device_Address, Hex_Pairs_To_Bytes(textOrEmpty("LoRa_Device_Address"), 4));
            h.setBytes(0, Network_Session_Key,
                       Hex_Pairs_To_Bytes(textOrEmpty("LoRa_Network_Session_Key"), 16));
            h.setBytes(0, Application_Session_Key,
                       Hex_Pairs_To_Bytes(textOrEmpty("LoRa_Application_Session_Key"), 16));
        }
        h.set(0, FPort_Mode, fPortMode(textOrEmpty("LoRa_FPort")));
        h.set(0, Frequency_SubBand, quint64(number("LoRa_Frequency_SubBand", 1)));
    }

    g.set(0, Serial_Line6_BitRate, 19200);
    g.set(0, Serial_Line6_Parity, 0);
    g.set(0, Serial_Line6_StopBits, 1);
    g.set(0, Serial_Line6_DataBits, 8);
    g.set(0, Ethernet_IP, octets("Ethernet_IP", {192, 168, 0, 10}));
    g.set(0, Ethernet_SM, octets("Ethernet_SM", {255, 255, 255, 0}));
    g.set(0, Ethernet_GAT,
          on("Ethernet_EN_GAT") ? octets("Ethernet_GAT", {192, 168, 0, 1}) : 0xFFFFFFFF);
    g.set(0, CANopen_IDDev, quint64(number("CANopen_IDDev", 1)));
    g.set(0, CANopen_BitRate, canBitRate(number("CANopen_BAUDRATE", 8)));
    g.set(0, CANopen_Startup_Flags,
          (on("CANopen_Set_Operational") ? 1u : 0u) | (on("CANopen_Network_Start") ? 2u : 0u));
    g.set(0, CANopen_Delay, quint64(number("CANopen_Delay", 10) * 1000));
    g.set(0, CANopen_SDO_TimeOut, quint64(number("CANopen_SDO_TimeOut", 10000)));
    return {};
}

quint32 DeviceImageCompiler::Put_General_Block(quint32 position, ImageBuffer &buffer)
{
    m_general.set(0, general::Checksum, generalChecksum(m_general.record(0)));
    return putRecords(m_general, position, buffer);
}

} // namespace swz::image
