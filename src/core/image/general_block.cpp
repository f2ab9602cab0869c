// The general block of bank 1 and the LoRaWAN header, both from ParGen.xml.
#include "core/image/device_image.h"

#include "core/text/text_values.h"
#include "core/image/record_buffers.h"
#include "core/image/value_encoders.h"
#include "core/params/par_gen.h"
#include "core/project/project_model.h"

namespace swz::image {

// Sets the block back to its built-in values before a compile, after clear() drops anything left
// from an earlier one. loadGeneralBlockValues overwrites most of these values. FixedBitRate,
// FixedSerialBitRate, the three ports and both data-bit patterns are never set there, so they keep
// the values given here.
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

// A ParGen read failure returns the unreadable error with the file path. A file that was not
// loaded but did not fail returns success, and the reset values stand.
Result<void> DeviceImageCompiler::loadGeneralBlockValues(const ProjectModel &project)
{
    const XmlLoad &xml = project.parGen();
    if (xml.failed())
        return unreadable(project.files().parGen, *xml.failure);
    if (!xml.loaded())
        return {};

    // Each element is looked up on its own, so one missing or bad element only gets its default.
    using namespace pargen;
    auto text = [&xml](pargen::Element element) -> std::optional<QString> {
        return parameterText(xml, parGenElementName(element));
    };
    auto number = [&text](pargen::Element element) {
        const qint64 fallback = parGenCompileDefault(element);
        const std::optional<QString> t = text(element);
        // A missing element gives the compile default from parGenCompileDefault. Present text goes
        // to numberOr with that same default.
        return t ? numberOr(*t, fallback) : fallback;
    };
    auto on = [&text](pargen::Element element) {
        const std::optional<QString> t = text(element);
        // A missing element counts as off.
        return t && switchIsOn(*t);
    };
    auto textOrEmpty = [&text](pargen::Element element) { return text(element).value_or(QString()); };
    // An address: four elements in a row, first octet first.
    auto octets = [&number](pargen::Element first) {
        quint64 value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | quint8(number(first + i));
        return value;
    };

    using namespace general;
    RecordArray &g = m_general;
    g.setBytes(0, ImageVersion, imageVersionCode());
    g.setBytes(0, general::EthConnDeviceName, shortText(textOrEmpty(pargen::EthConnDeviceName), 31));
    // Bit 0 is DHCP on cable and bit 1 is DHCP on Wi-Fi, so both on give 3.
    g.set(0, EthConnFlags,
          (on(EthConnDhcpCable) ? 1u : 0u) | (on(EthConnDhcpWiFi) ? 2u : 0u));
    // With DNS off, both DNS fields keep their reset state.
    if (on(EthConnEnableDns)) {
        g.set(0, PrimaryDns, octets(EthConnPrimaryDns1));
        g.set(0, SecondaryDns, octets(EthConnSecondaryDns1));
    }

    // The LoRaWAN header comes from the same file in the same pass.
    {
        RecordArray &h = m_loRaWan;
        const quint8 activation = activationMethodCode(textOrEmpty(LoRaActivationMethod));
        h.set(0, lorawan::Band, bandCode(textOrEmpty(LoRaRfBand)));
        h.set(0, lorawan::NetworkType, networkTypeCode(textOrEmpty(LoRaNetworkType)));
        h.set(0, lorawan::ActivationMethod, activation);
        h.set(0, lorawan::AdaptiveDataRate, quint64(number(LoRaAdaptiveDataRate)));
        h.set(0, lorawan::DataRate, quint64(dataRateIndex(textOrEmpty(pargen::LoRaDataRate))));
        h.set(0, lorawan::TransmissionType,
              transmissionTypeCode(textOrEmpty(LoRaTransmissionType)));
        h.set(0, lorawan::PayloadSize, quint64(number(LoRaPayloadSize)));
        h.setBytes(0, lorawan::JoinEUI, hexPairsToBytes(textOrEmpty(LoRaJoinEui), 8));
        h.set(0, lorawan::TransmitInterval, quint64(number(LoRaTransmitInterval)));
        // Activation code 1 writes only the application key. Any other code writes the device
        // address and the two session keys instead.
        if (activation == 1) {
            h.setBytes(0, lorawan::ApplicationKey,
                       hexPairsToBytes(textOrEmpty(LoRaApplicationKey), 16));
        } else {
            h.setBytes(0, lorawan::DeviceAddress,
                       hexPairsToBytes(textOrEmpty(LoRaDeviceAddress), 4));
            h.setBytes(0, lorawan::NetworkSessionKey,
                       hexPairsToBytes(textOrEmpty(LoRaNetworkSessionKey), 16));
            h.setBytes(0, lorawan::ApplicationSessionKey,
                       hexPairsToBytes(textOrEmpty(LoRaApplicationSessionKey), 16));
        }
        h.set(0, lorawan::FPortMode, fPortMode(textOrEmpty(LoRaFPort)));
        h.set(0, lorawan::FrequencySubBand, quint64(number(LoRaFrequencySubBand)));
    }

    g.set(0, SerialLine6BitRate, 19200);
    g.set(0, SerialLine6Parity, 0);
    g.set(0, SerialLine6StopBits, 1);
    g.set(0, SerialLine6DataBits, 8);
    g.set(0, EthernetIp, octets(EthernetIp1));
    g.set(0, EthernetSm, octets(EthernetSm1));
    // With the gateway switched off, the field stores 0xFFFFFFFF, the value the reset also uses.
    g.set(0, EthernetGat, on(EthernetEnGat) ? octets(EthernetGat1) : 0xFFFFFFFF);
    g.set(0, general::CanopenIdDev, quint64(number(pargen::CanopenIdDev)));
    g.set(0, CanopenBitRate, canBitRate(number(pargen::CanopenBitRate)));
    g.set(0, CanopenStartupFlags,
          (on(CanopenSetOperational) ? 1u : 0u) | (on(CanopenNetworkStart) ? 2u : 0u));
    // The file gives seconds and the block stores milliseconds, so 2 becomes 2000.
    g.set(0, general::CanopenDelay, quint64(number(pargen::CanopenDelay) * 1000));
    g.set(0, general::CanopenSdoTimeOut, quint64(number(pargen::CanopenSdoTimeOut)));
    return {};
}

// The checksum covers every byte before it, so this must run after all other general fields are
// written. Any later change to m_general would leave the stored sum stale.
quint32 DeviceImageCompiler::putGeneralBlock(quint32 position, ImageBuffer &buffer)
{
    m_general.set(0, general::Checksum, generalChecksum(m_general.record(0)));
    return putRecords(m_general, position, buffer);
}

} // namespace swz::image
