// The LoRaWAN block of bank 2: header, uplink and downlink rule items.
#include "core/image/device_image.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/image/record_buffers.h"
#include "core/image/value_encoders.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/project/project_model.h"

#include <cstring>

namespace swz::image {

// Everything is zeroed first, so header fields not set here, including the list addresses and
// counts, read 0 until loadLoRaWanRules fills them.
void DeviceImageCompiler::resetLoRaWanBlock()
{
    m_loRaWan.clear();
    m_loRaWan.set(0, lorawan::DataRate, 6);
    m_loRaWan.set(0, lorawan::PayloadSize, 1);
    m_loRaWan.set(0, lorawan::TransmitInterval, 1);
    // The item arrays are cleared too, so no rule staged by an earlier compile survives into this
    // one.
    m_uplink.clear();
    m_downlink.clear();
}

Result<void> DeviceImageCompiler::loadLoRaWanRules(const ProjectModel &project, quint32 blockAddress)
{
    const QString &accessPath = project.files().loRaWanRules;
    using namespace lorawan;
    // The lists sit at fixed offsets from the block's address: with a block at 0x20000 the uplink
    // list starts at 0x20400 and the downlink list at 0x21000.
    m_loRaWan.set(0, AddressUplinkList, blockAddress + 0x400);
    m_loRaWan.set(0, AddressDownlinkList, blockAddress + 0x1000);
    // Counts are zeroed before the file is read, so an unreadable or absent rules file leaves both
    // lists empty.
    m_loRaWan.set(0, CountUplink, 0);
    m_loRaWan.set(0, CountDownlink, 0);

    const XmlSection &section = project.loRaWanRules();
    if (section.failed())
        return unreadable(accessPath, *section.failure);
    // A rules file that was not loaded is no fault: the block is compiled with no items.
    if (!section.loaded())
        return {};

    // Read from the header already staged, so FPortMode must be set before this runs; otherwise
    // every item gets port 2.
    const bool variablePort = m_loRaWan.get(0, FPortMode) == 1;
    // The trigger flags count when they read "Y" in any case; the enable flag may also carry
    // blanks around it.
    auto text = [](const QXmlStreamAttributes &row, const QString &name) {
        return row.value(name).toString();
    };
    auto flag = [&text](const QXmlStreamAttributes &row, const QString &name) {
        return text(row, name).toUpper() == u"Y";
    };

    for (const Placement table : {UplinkList, DownlinkList}) {
        const bool uplink = table == UplinkList;
        const QString &list = *ruleSourceOf(table)->list;
        RecordArray &items = uplink ? m_uplink : m_downlink;
        int count = 0;
        int leftOut = 0;
        for (const QXmlStreamAttributes &row : section.rows(list)) {
            if (trimBlanks(text(row, lora::kEnableAttribute)).toUpper() != u"Y")
                continue;
            // The array is full: further enabled rows are only counted, giving one warning per
            // list.
            if (count == items.records()) {
                ++leftOut;
                continue;
            }
            using namespace rule_item;
            // The record is zeroed so fields not set below, such as the trigger fields of downlink
            // items, hold 0.
            std::memset(items.record(count), 0, std::size_t(items.recordSize()));
            items.set(count, StartByte, quint64(numberOr(text(row, lora::kStartByteAttribute), 0)));
            items.set(count, NumByte, quint64(numberOr(text(row, lora::kNumByteAttribute), 0)));
            // With a fixed port every item gets 2; with a variable one, a cell that is no number
            // also falls back to 2.
            items.set(count, rule_item::FPort,
                      variablePort ? quint64(numberOr(text(row, lora::kFPortAttribute), 2)) : 2);
            if (uplink) {
                // Each trigger is one bit, change 1, command 2 and timer 4, so change plus timer
                // gives 5; the period falls back to 30 when the cell is no number.
                items.set(count, TriggerFlags,
                          (flag(row, lora::kOnChangeAttribute) ? 1u : 0u) | (flag(row, lora::kOnCmdAttribute) ? 2u : 0u)
                              | (flag(row, lora::kOnTimerAttribute) ? 4u : 0u));
                items.set(count, TimerPeriod, quint64(numberOr(text(row, lora::kTimeAttribute), 30)));
            }
            ++count;
        }
        m_loRaWan.set(0, uplink ? CountUplink : CountDownlink, quint64(count));
        if (leftOut > 0)
            m_warnings.append(leftOutWarning(accessPath, list, items.records(), leftOut));
    }
    return {};
}

quint32 DeviceImageCompiler::putLoRaWanBlock(quint32 position, ImageBuffer &buffer) const
{
    const quint32 start = position;
    position = putRecords(m_loRaWan, position, buffer);
    position = putRecords(m_uplink, position, buffer);
    position = putRecords(m_downlink, position, buffer);
    // The block ends with zero bytes up to its full size.
    const quint32 end = start + kLoRaWanBlockSize;
    // Without room for the whole block, or if the records ran past its end, nothing is padded and
    // the position after the records is returned.
    if (end > ImageBuffer::kCapacity || position > end)
        return position;
    std::memset(buffer.data.data() + position, 0, end - position);
    return end;
}

} // namespace swz::image
