/*
 * Compiles a project's XML section files into the two bank images of the device and saves them.
 * Compile_Device_Image works on the compiler's record arrays in a fixed order. It resets every
 * block, fills the general record and LoRaWAN header from ParGen.xml, stores each table's device
 * address, and fills the six CANopen tables and their counts from the SDO and PDO files. It then
 * fills the uplink and downlink items from the LoRaWAN access file and lays the records into bank
 * 1 (general block) and bank 2 (CANopen tables, then LoRaWAN block). The LoRaWAN rules need the
 * header's FPort mode, and the general checksum is computed only when that block is put. Rows
 * beyond a table's room are left out with a warning.
 */
#include "image/device_image.h"

#include "common/text_values.h"
#include "common/xml_file.h"
#include "image/value_encoders.h"
#include "lang/text_table.h"

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace swz::image {

namespace {

constexpr int kTextNotANumber = 96;
constexpr int kTextMissingValue = 97;
constexpr int kTextRowsLeftOut = 98;

// The message is the caption text, then the path, then the XML loader's error.
QString readFailure(const QString &path, const XmlLoad &xml)
{
    return uiText(kTextCannotReadFile) + path + QStringLiteral(": ") + xml.error;
}

CompileResult failure(const QString &message, FailurePlace where)
{
    CompileResult result;
    result.ok = false;
    result.error = message;
    result.where = std::move(where);
    return result;
}

CompileResult unreadable(const QString &path, const XmlLoad &xml)
{
    // The failure place names only the file, with no list, row or attribute.
    return failure(readFailure(path, xml), {path, {}, 0, {}, true});
}

QString leftOutWarning(const QString &path, const QString &list, int capacity, int leftOut)
{
    // The arguments fill the text's placeholders in order: the capacity, then list and path, then
    // the number of rows left out.
    return uiText(kTextRowsLeftOut).arg(capacity).arg(list, path).arg(leftOut);
}

// Appends records to a buffer through the layout: the record range is zeroed, then every field
// is copied in layout order. Nothing outside [position, position + size) is touched.
quint32 putRecords(const RecordArray &records, quint32 position, ImageBuffer &buffer)
{
    const std::size_t size = std::size_t(records.records()) * std::size_t(records.recordSize());
    // The test is written as a subtraction so that position + size cannot overflow; a block that
    // does not fit writes nothing and leaves the position unchanged.
    if (position > ImageBuffer::kCapacity || size > ImageBuffer::kCapacity - position)
        return position;
    quint8 *out = buffer.data.data() + position;
    // Bytes of a record that lie in no field of the layout stay zero in the buffer, whatever the
    // record holds there.
    std::memset(out, 0, size);
    const std::span<const ImageField> fields = fieldsOf(records.block());
    for (int r = 0; r < records.records(); ++r) {
        const quint8 *in = records.record(r);
        quint8 *at = out + std::size_t(r) * std::size_t(records.recordSize());
        for (const ImageField &field : fields)
            std::memcpy(at + field.offset, in + field.offset, std::size_t(field.width));
    }
    // Returns the position just after the last record: 3 records of 16 bytes put at 32 return 80.
    return position + quint32(size);
}

// Reads the attributes of one CANopen rule row; the first failure is kept and stops the row.
class RuleRow
{
public:
    RuleRow(const QString &path, const QString &list, int row, const QDomElement &element)
        : m_path(path), m_list(list), m_row(row), m_element(element)
    {
    }

    qint64 number(const QString &attribute, bool wide = false)
    {
        // After the first error every further call returns 0 without reading, so later attributes
        // of the row cannot replace the message.
        if (m_error)
            return 0;
        if (!m_element.hasAttribute(attribute)) {
            m_error = uiText(kTextMissingValue).arg(m_path, m_list).arg(m_row).arg(attribute);
            m_errorAttribute = attribute;
            return 0;
        }
        const QString text = m_element.attribute(attribute);
        // wide selects strictNumber64; the fill functions use it for Poll_Time, COB-ID, TimeOut
        // and Send_Time.
        const std::optional<qint64> value = wide ? strictNumber64(text) : strictNumber(text);
        if (!value) {
            // The message ends with the text that failed to parse, in quotes.
            m_error = uiText(kTextNotANumber).arg(m_path, m_list).arg(m_row).arg(attribute)
                      + QStringLiteral(" \"") + text + u'"';
            m_errorAttribute = attribute;
            return 0;
        }
        return *value;
    }

    // Only an exact "Y" counts; "y" or " Y" does not.
    bool onChange() const { return m_element.attribute(QStringLiteral("On_Change")) == u"Y"; }

    const std::optional<QString> &error() const { return m_error; }
    FailurePlace errorPlace() const { return {m_path, m_list, m_row, m_errorAttribute}; }

private:
    // These are references: the path, list and element must outlive the reader, as they do within
    // one step of the row loop in Load_CANopen_Rules.
    const QString &m_path;
    const QString &m_list;
    int m_row;
    const QDomElement &m_element;
    std::optional<QString> m_error;
    QString m_errorAttribute;
};

enum class TableKind { SdoServerRead, SdoServerWrite, SdoClientRead, SdoClientWrite, ReceivePdo, TransmitPdo };

void fillSdoEntry(RecordArray &table, int index, RuleRow &row, TableKind kind)
{
    // Client tables hold a device ID and a poll time; server tables leave both zero.
    const bool client = kind == TableKind::SdoClientRead || kind == TableKind::SdoClientWrite;
    std::memset(table.record(index), 0, std::size_t(table.recordSize()));
    if (client)
        table.set(index, sdo::Device_ID, quint64(row.number(QStringLiteral("Device_ID"))));
    table.set(index, sdo::Index, quint64(row.number(QStringLiteral("Index"))));
    table.set(index, sdo::SubIndex, quint64(row.number(QStringLiteral("SubIndex"))));
    const qint64 nByte = row.number(QStringLiteral("NByte"));
    table.set(index, sdo::NByte, quint64(nByte));
    if (client)
        table.set(index, sdo::Poll_Time, quint64(row.number(QStringLiteral("Poll_Time"), true)));
    // Mode by table: 0 for both read tables, 1 for a server write, and for a client write 3 with
    // On_Change="Y", else 1.
    quint64 mode = 0;
    if (kind == TableKind::SdoServerWrite)
        mode = 1;
    else if (kind == TableKind::SdoClientWrite)
        mode = row.onChange() ? 3 : 1;
    table.set(index, sdo::Mode, mode);
    // Only the addresses within the rule's length are read; the others may be empty.
    table.set(index, sdo::Address_B1, quint64(row.number(QStringLiteral("Address_B1"))));
    // NByte 1 reads B1 only, 2 or 3 read B1 and B2, and 4 or more read all four; fields not read
    // stay zero from the memset.
    if (nByte >= 2)
        table.set(index, sdo::Address_B2, quint64(row.number(QStringLiteral("Address_B2"))));
    if (nByte >= 4) {
        table.set(index, sdo::Address_B3, quint64(row.number(QStringLiteral("Address_B3"))));
        table.set(index, sdo::Address_B4, quint64(row.number(QStringLiteral("Address_B4"))));
    }
}

void fillPdoEntry(RecordArray &table, int index, RuleRow &row, TableKind kind)
{
    std::memset(table.record(index), 0, std::size_t(table.recordSize()));
    table.set(index, pdo::COB_ID, quint64(row.number(QStringLiteral("COB-ID"), true)));
    const qint64 dimension = row.number(QStringLiteral("Dimension"));
    table.set(index, pdo::Dimension, quint64(dimension));
    // Dimension 0 or 1 reads B1 only and 3 reads B1 to B3; the index pdo::Address_B1 + (k - 1)
    // needs the eight address fields numbered in sequence.
    for (int k = 1; k <= 8; ++k) {
        if (k == 1 || dimension >= k)
            table.set(index, pdo::Address_B1 + (k - 1),
                      quint64(row.number(QStringLiteral("Address_B%1").arg(k))));
    }
    // Receive PDOs store TimeOut in the Time field and leave Mode zero; transmit PDOs store
    // Send_Time there and take mode 3 with On_Change, else 1.
    if (kind == TableKind::ReceivePdo) {
        table.set(index, pdo::Time, quint64(row.number(QStringLiteral("TimeOut"), true)));
    } else {
        table.set(index, pdo::Time, quint64(row.number(QStringLiteral("Send_Time"), true)));
        table.set(index, pdo::Mode, row.onChange() ? 3 : 1);
    }
}

} // namespace

// All records start zeroed; one record has the size recordSizeOf gives for the block.
RecordArray::RecordArray(ImageBlock block, int records)
    : m_block(block)
    , m_records(records)
    , m_recordSize(recordSizeOf(block))
    , m_bytes(std::size_t(records) * std::size_t(recordSizeOf(block)), 0)
{
}

void RecordArray::setBytes(int index, int field, const QByteArray &bytes)
{
    writeFieldBytes(record(index), fieldOf(m_block, field),
                    {reinterpret_cast<const quint8 *>(bytes.constData()), std::size_t(bytes.size())});
}

void RecordArray::clear()
{
    // Zeroes every record; the number of records stays the same.
    std::fill(m_bytes.begin(), m_bytes.end(), 0);
}

DeviceImageCompiler::DeviceImageCompiler()
    : m_general(ImageBlock::General, 1)
    , m_loRaWan(ImageBlock::LoRaWanHeader, 1)
    , m_uplink(ImageBlock::LoRaWanRuleItem, placementOf(UplinkList).records)
    , m_downlink(ImageBlock::LoRaWanRuleItem, placementOf(DownlinkList).records)
{
    // The tables are made in Placement order from SdoServerRead to TransmitPdo; tableOf relies on
    // this when it indexes by the offset from SdoServerRead.
    for (int p = SdoServerRead; p <= TransmitPdo; ++p) {
        const BlockPlacement &placement = placementOf(Placement(p));
        m_canopen.emplace_back(placement.block, placement.records);
    }
}

RecordArray &DeviceImageCompiler::tableOf(Placement placement)
{
    return m_canopen[std::size_t(placement - SdoServerRead)];
}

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

void DeviceImageCompiler::Reset_LoRaWAN_Block()
{
    m_loRaWan.clear();
    // Load_General_Parameters overwrites DataRate, Payload_Size and Transmit_Interval whenever
    // ParGen.xml is loaded.
    m_loRaWan.set(0, lorawan::DataRate, 6);
    m_loRaWan.set(0, lorawan::Payload_Size, 1);
    m_loRaWan.set(0, lorawan::Transmit_Interval, 1);
    m_uplink.clear();
    m_downlink.clear();
}

void DeviceImageCompiler::Reset_CANopen_Tables()
{
    for (RecordArray &table : m_canopen) {
        table.clear();
        // Every record, used or not, gets the unused-word bytes; fillSdoEntry and fillPdoEntry
        // zero a record before filling it, so only records past the count keep them.
        for (int i = 0; i < table.records(); ++i)
            std::memset(table.record(i) + kUnusedWordsOffset, kUnusedWordsByte, kUnusedWordsWidth);
    }
}

CompileResult DeviceImageCompiler::Load_General_Parameters(const QString &parGenPath)
{
    const XmlLoad xml = loadXmlFile(parGenPath);
    // A load failure stops the compile. A result that neither failed nor loaded returns success
    // with the reset values, so the image version stays cleared.
    if (xml.failed())
        return unreadable(parGenPath, xml);
    if (!xml.loaded())
        return {};

    const QDomElement root = xml.root();
    // Each element is looked up on its own, so one missing or bad element only gets its default.
    auto text = [&root](const char *name) -> std::optional<QString> {
        const QDomElement element = childElement(root, QLatin1String(name));
        if (element.isNull())
            return std::nullopt;
        return element.text();
    };
    // number falls back to the default both for an absent element and, through numberOr, for text
    // that is not a number.
    auto number = [&text](const char *name, qint64 fallback) {
        const std::optional<QString> t = text(name);
        return t ? numberOr(*t, fallback) : fallback;
    };
    auto on = [&text](const char *name) {
        const std::optional<QString> t = text(name);
        // An absent element reads as off.
        return t && switchIsOn(*t);
    };
    auto textOrEmpty = [&text](const char *name) { return text(name).value_or(QString()); };
    auto octets = [&number](const char *prefix, const std::array<int, 4> &defaults) {
        quint64 value = 0;
        for (int i = 0; i < 4; ++i) {
            const QByteArray name = prefix + QByteArray::number(i + 1);
            // Each octet is cut to its low 8 bits and shifted in from the right: defaults {192,
            // 168, 0, 10} give 0xC0A8000A, and an entry of 300 gives the octet 44.
            value = (value << 8) | quint8(number(name.constData(), defaults[std::size_t(i)]));
        }
        return value;
    };

    using namespace general;
    RecordArray &g = m_general;
    // The version text is written only here, so a general block carries one only when ParGen.xml
    // was loaded.
    g.setBytes(0, Image_Version, Set_Image_Version());
    g.setBytes(0, Eth_Conn_Device_Name, shortText(textOrEmpty("Eth_Conn_Device_Name"), 31));
    // DHCP on cable sets bit 0 and DHCP on WiFi sets bit 1; both give 3.
    g.set(0, Eth_Conn_Flags,
          (on("Eth_Conn_DHCP_Cable") ? 1u : 0u) | (on("Eth_Conn_DHCP_WiFi") ? 2u : 0u));
    // With DNS off, both DNS fields keep the zero left by the reset.
    if (on("Eth_Conn_Enable_DNS")) {
        g.set(0, Primary_DNS, octets("Eth_Conn_Primary_DNS", {8, 8, 8, 8}));
        g.set(0, Secondary_DNS, octets("Eth_Conn_Secondary_DNS", {8, 8, 4, 4}));
    }

    // The LoRaWAN header comes from the same file in the same pass.
    {
        using namespace lorawan;
        RecordArray &h = m_loRaWan;
        // The activation code is kept to decide below which keys are written.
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
        // Code 1 writes only the application key. Any other code writes the device address and
        // both session keys and leaves the application key zero from the reset.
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
    // A disabled gateway is written as 0xFFFFFFFF.
    g.set(0, Ethernet_GAT,
          on("Ethernet_EN_GAT") ? octets("Ethernet_GAT", {192, 168, 0, 1}) : 0xFFFFFFFF);
    g.set(0, CANopen_IDDev, quint64(number("CANopen_IDDev", 1)));
    // The CANopen_BAUDRATE value, 8 by default, passes through canBitRate before it is stored.
    g.set(0, CANopen_BitRate, canBitRate(number("CANopen_BAUDRATE", 8)));
    g.set(0, CANopen_Startup_Flags,
          (on("CANopen_Set_Operational") ? 1u : 0u) | (on("CANopen_Network_Start") ? 2u : 0u));
    // The file's delay is multiplied by 1000, so the default 10 is stored as 10000.
    g.set(0, CANopen_Delay, quint64(number("CANopen_Delay", 10) * 1000));
    g.set(0, CANopen_SDO_TimeOut, quint64(number("CANopen_SDO_TimeOut", 10000)));
    return {};
}

CompileResult DeviceImageCompiler::Load_CANopen_Rules(const ProjectFiles &files)
{
    struct Source
    {
        Placement table;
        TableKind kind;
        const QString *path;
        const char *list;
    };
    const Source sources[] = {
        {SdoServerRead, TableKind::SdoServerRead, &files.sdoServer, "SDO_Read"},
        {SdoServerWrite, TableKind::SdoServerWrite, &files.sdoServer, "SDO_Write"},
        {SdoClientRead, TableKind::SdoClientRead, &files.sdoClient, "SDO_Read"},
        {SdoClientWrite, TableKind::SdoClientWrite, &files.sdoClient, "SDO_Write"},
        {ReceivePdo, TableKind::ReceivePdo, &files.pdo, "Receive_PDO"},
        {TransmitPdo, TableKind::TransmitPdo, &files.pdo, "Transmit_PDO"},
    };

    CompileResult result;
    // All six counts are zeroed first, so a table whose file is not loaded, or whose row fails,
    // keeps count zero.
    for (int p = SdoServerRead; p <= TransmitPdo; ++p)
        m_general.set(0, placementOf(Placement(p)).countField, 0);

    // Each file is read once for its two lists.
    for (std::size_t s = 0; s < std::size(sources); s += 2) {
        // The step of two relies on sources listing each file's two lists next to each other.
        const QString &path = *sources[s].path;
        const XmlLoad xml = loadXmlFile(path);
        if (xml.failed())
            return unreadable(path, xml);
        // A file that neither loaded nor failed adds no rules, and its tables stay empty.
        if (!xml.loaded())
            continue;
        for (std::size_t t = s; t < s + 2; ++t) {
            const Source &source = sources[t];
            RecordArray &table = tableOf(source.table);
            const QString list = QLatin1String(source.list);
            // A file without one of its lists has no rules in that list.
            const QDomElement listElement = childElement(xml.root(), list);
            int count = 0;
            int leftOut = 0;
            int rowNumber = 0;
            for (QDomElement row = listElement.firstChildElement(); !row.isNull();
                 row = row.nextSiblingElement()) {
                // rowNumber counts every row from 1, left-out rows included, so messages name each
                // row by its place in the file.
                ++rowNumber;
                // Once the table is full, further rows are only counted, never read, so an error
                // in them is not reported.
                if (count == table.records()) {
                    ++leftOut;
                    continue;
                }
                RuleRow reader(path, list, rowNumber, row);
                // The table's block, not the source kind, decides between SDO and PDO filling.
                if (table.block() == ImageBlock::SdoRuleEntry)
                    fillSdoEntry(table, count, reader, source.kind);
                else
                    fillPdoEntry(table, count, reader, source.kind);
                // The first bad attribute ends the whole compile, and the count of this list stays
                // zero.
                if (reader.error())
                    return failure(*reader.error(), reader.errorPlace());
                ++count;
            }
            // count never exceeds the table's records.
            m_general.set(0, placementOf(source.table).countField, quint64(count));
            if (leftOut > 0)
                result.warnings.append(leftOutWarning(path, list, table.records(), leftOut));
        }
    }
    return result;
}

CompileResult DeviceImageCompiler::Load_LoRaWAN_Rules(const QString &accessPath, quint32 blockAddress)
{
    using namespace lorawan;
    // The list addresses are fixed offsets from the block address passed in.
    m_loRaWan.set(0, Address_Uplink_List, blockAddress + 0x400);
    m_loRaWan.set(0, Address_Downlink_List, blockAddress + 0x1000);
    // Counts are zeroed before the file is read, so a file that is not loaded leaves both lists
    // empty.
    m_loRaWan.set(0, Count_Uplink, 0);
    m_loRaWan.set(0, Count_Downlink, 0);

    const XmlLoad xml = loadXmlFile(accessPath);
    if (xml.failed())
        return unreadable(accessPath, xml);
    if (!xml.loaded())
        return {};

    // The FPort mode comes from the header that Load_General_Parameters filled, so that load must
    // run first.
    const bool variablePort = m_loRaWan.get(0, FPort_Mode) == 1;
    auto flag = [](const QDomElement &row, const char *name) {
        // Flags accept "y" or "Y" but no surrounding blanks, unlike Enable, which is trimmed.
        return row.attribute(QLatin1String(name)).toUpper() == u"Y";
    };

    CompileResult result;
    for (const bool uplink : {true, false}) {
        const QString list = uplink ? QStringLiteral("LoRaWAN_Uplink") : QStringLiteral("LoRaWAN_Downlink");
        RecordArray &items = uplink ? m_uplink : m_downlink;
        int count = 0;
        int leftOut = 0;
        for (QDomElement row = childElement(xml.root(), list).firstChildElement(); !row.isNull();
             row = row.nextSiblingElement()) {
            // Disabled rows take no slot and are never counted as left out.
            if (trimBlanks(row.attribute(QStringLiteral("Enable"))).toUpper() != u"Y")
                continue;
            if (count == items.records()) {
                ++leftOut;
                continue;
            }
            using namespace rule_item;
            std::memset(items.record(count), 0, std::size_t(items.recordSize()));
            // Values that are not numbers get defaults: 0 for StartByte and NumByte, 2 for FPort
            // and 30 for Time.
            items.set(count, StartByte, quint64(numberOr(row.attribute(QStringLiteral("StartByte")), 0)));
            items.set(count, NumByte, quint64(numberOr(row.attribute(QStringLiteral("NumByte")), 0)));
            // With a fixed port every item gets FPort 2, whatever the row says.
            items.set(count, rule_item::FPort,
                      variablePort ? quint64(numberOr(row.attribute(QStringLiteral("FPort")), 2)) : 2);
            if (uplink) {
                // OnChange sets bit 0, OnCMD bit 1 and OnTimer bit 2; a row with all three gets 7.
                items.set(count, Trigger_Flags,
                          (flag(row, "OnChange") ? 1u : 0u) | (flag(row, "OnCMD") ? 2u : 0u)
                              | (flag(row, "OnTimer") ? 4u : 0u));
                items.set(count, Timer_Period, quint64(numberOr(row.attribute(QStringLiteral("Time")), 30)));
            }
            ++count;
        }
        m_loRaWan.set(0, uplink ? Count_Uplink : Count_Downlink, quint64(count));
        if (leftOut > 0)
            result.warnings.append(leftOutWarning(accessPath, list, items.records(), leftOut));
    }
    return result;
}

quint32 DeviceImageCompiler::Put_General_Block(quint32 position, ImageBuffer &buffer)
{
    // The checksum is computed here, after every count and address of the record is set, and
    // stored before the record is copied out.
    m_general.set(0, general::Checksum, generalChecksum(m_general.record(0)));
    return putRecords(m_general, position, buffer);
}

quint32 DeviceImageCompiler::Put_CANopen_Tables(quint32 position, ImageBuffer &buffer) const
{
    // The tables follow one another in Placement order, each at its full record count, however
    // many rules it holds.
    for (const RecordArray &table : m_canopen)
        position = putRecords(table, position, buffer);
    return position;
}

quint32 DeviceImageCompiler::Put_LoRaWAN_Block(quint32 position, ImageBuffer &buffer) const
{
    const quint32 start = position;
    // The header, uplink items and downlink items follow one another directly from start.
    position = putRecords(m_loRaWan, position, buffer);
    position = putRecords(m_uplink, position, buffer);
    position = putRecords(m_downlink, position, buffer);
    // The block ends with zero bytes up to its full size.
    const quint32 end = start + kLoRaWanBlockSize;
    // If the padded block would not fit in the buffer, or its parts already pass its size, no
    // padding is written and the position is returned as it is.
    if (end > ImageBuffer::kCapacity || position > end)
        return position;
    std::memset(buffer.data.data() + position, 0, end - position);
    return end;
}

CompileResult DeviceImageCompiler::Compile_Device_Image(const ProjectFiles &files)
{
    // Every block is reset first, so one compiler can compile again without values left from the
    // last project.
    Reset_General_Block();
    Reset_LoRaWAN_Block();
    Reset_CANopen_Tables();

    // A ParGen.xml failure is returned before any table is loaded; warnings from the later steps
    // are added to this result.
    CompileResult result = Load_General_Parameters(files.parGen);
    if (!result.ok)
        return result;

    for (int p = SdoServerRead; p <= TransmitPdo; ++p) {
        const BlockPlacement &table = placementOf(Placement(p));
        // The six table address fields of the general record must be numbered in Placement order.
        m_general.set(0, general::Address_SDO_Server_Read + (p - SdoServerRead), table.deviceAddress);
    }
    m_general.set(0, general::Address_LoRaWAN_Block, placementOf(LoRaWanBlock).deviceAddress);

    const CompileResult canopen = Load_CANopen_Rules(files);
    if (!canopen.ok)
        return canopen;
    result.warnings += canopen.warnings;

    // The LoRaWAN block address, just written into the general record, is read back to place the
    // uplink and downlink lists.
    const CompileResult loRaWan = Load_LoRaWAN_Rules(
        files.loRaWanAccess, quint32(m_general.get(0, general::Address_LoRaWAN_Block)));
    if (!loRaWan.ok)
        return loRaWan;
    result.warnings += loRaWan.warnings;

    // Both lengths are reset before the puts; bank 1 gets only the general block, and bank 2 gets
    // the CANopen tables followed by the LoRaWAN block.
    m_bank1.length = 0;
    m_bank2.length = 0;
    m_bank1.length = Put_General_Block(0, m_bank1);
    m_bank2.length = Put_CANopen_Tables(0, m_bank2);
    m_bank2.length = Put_LoRaWAN_Block(m_bank2.length, m_bank2);
    return result;
}

std::optional<SaveFailure> DeviceImageCompiler::Save_Device_Image(const QString &binFolder) const
{
    const QString bank1Path = binFolder + QDir::separator() + QStringLiteral("bank1.bin");
    const QString bank2Path = binFolder + QDir::separator() + QStringLiteral("bank2.bin");

    // Both banks are complete on disk before either replaces its earlier file, so a failure
    // never leaves a new bank 1 beside an older bank 2.
    if (const std::optional<FileSetFailure> failed =
            saveFilesAtomically({{bank1Path, m_bank1.used()}, {bank2Path, m_bank2.used()}}))
        return SaveFailure{failed->path, failed->reason};
    // No failure means both files now hold the new banks.
    return std::nullopt;
}

} // namespace swz::image
