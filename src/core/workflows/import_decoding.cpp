// Decoding: the two bank files read back through the image layout into the values the
// parameter window and the rule editors hold.
#include "core/workflows/import_steps.h"

#include "core/canopen/canopen_rules.h"
#include "core/files/xml_file.h"
#include "core/image/value_encoders.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/params/par_gen_form.h"
#include "core/params/regional_rules.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace swz::import_steps {

// True when every byte equals value, and also for an empty array, since std::all_of holds on an
// empty range.
bool uniform(const QByteArray &bytes, char value)
{
    return std::all_of(bytes.begin(), bytes.end(), [value](char b) { return b == value; });
}

// The rule editor of a section file; every file of ImportedProject::ruleFiles has one.
const RuleEditor &editorOf(QString ProjectFiles::*file)
{
    // The file must belong to one of ruleEditors(); when none matches, control reaches
    // Q_UNREACHABLE, whose behaviour is undefined.
    for (const RuleEditor &editor : ruleEditors()) {
        if (editor.file == file)
            return editor;
    }
    Q_UNREACHABLE();
}

QString fileNameOf(QString ProjectFiles::*file)
{
    // Builds the project paths on an empty folder and keeps only the last path component, so the
    // result is the bare file name of that member.
    return QFileInfo(ProjectFiles::of(QString()).*file).fileName();
}

namespace {

// The entry of list whose encoding gives code, or nothing: every encoder is inverted by
// trying the texts the editors offer, so the image's codes are stated only by the encoders.
template<typename Encode>
std::optional<QString> entryFor(const QStringList &list, quint64 code, Encode encode)
{
    // The first entry whose code matches wins, so two entries that compile to the same code both
    // read back as the earlier one.
    for (const QString &entry : list) {
        if (quint64(encode(entry)) == code)
            return entry;
    }
    return std::nullopt;
}

QString hexText(const QByteArray &bytes)
{
    // Two upper-case hex digits per byte, with no separators: bytes 0x0A 0xFF give "0AFF".
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The four octets of an address field, first octet first.
std::array<QString, 4> octetTexts(quint64 value)
{
    // Only the low 32 bits count: 0xC0A80001 gives "192", "168", "0", "1".
    return {QString::number((value >> 24) & 0xFF), QString::number((value >> 16) & 0xFF),
            QString::number((value >> 8) & 0xFF), QString::number(value & 0xFF)};
}

// When a key is sent: the activation method decides which keys the device gets.
enum class SentWith : quint8 { Always, Abp, Otaa };

// How one image field is read back: where it lies and which ParGen element it fills, plus whether
// a switch or the activation method decides that it is read at all.
struct ParameterRow
{
    ParameterField at;
    int switches = 0;                        // a flags field: switches from at.element, bit 0 first
    pargen::Element shownBy = pargen::Count; // a switch on when a field it governs is not offValue
    // What every field governed by shownBy holds when that switch is off; switchedOn compares
    // against it.
    quint64 offValue = 0;
    // Always means the field is read whatever the activation method; otherwise readParameter reads
    // it only for the matching method.
    SentWith sentWith = SentWith::Always;
};

// Every image field compiled from ParGen.xml, in the order the import reads and refuses them.
// How a field is read back follows from its encoder in the layout and its element's kind in the
// ParGen declaration.
const ParameterRow kParameterRows[] = {
    {{GeneralBlock, general::EthConnDeviceName, pargen::EthConnDeviceName}},
    // The Wi-Fi connection does not exist on this model; no editor sets its bit.
    {{GeneralBlock, general::EthConnFlags, pargen::EthConnDhcpCable}, 1},
    {{GeneralBlock, general::PrimaryDns, pargen::EthConnPrimaryDns1}, 0, pargen::EthConnEnableDns},
    {{GeneralBlock, general::SecondaryDns, pargen::EthConnSecondaryDns1}, 0, pargen::EthConnEnableDns},
    {{GeneralBlock, general::EthernetIp, pargen::EthernetIp1}},
    {{GeneralBlock, general::EthernetSm, pargen::EthernetSm1}},
    // A switched-off gateway is stored as 255.255.255.255, which no gateway can be.
    {{GeneralBlock, general::EthernetGat, pargen::EthernetGat1}, 0, pargen::EthernetEnGat, 0xFFFFFFFF},
    {{GeneralBlock, general::CanopenIdDev, pargen::CanopenIdDev}},
    {{GeneralBlock, general::CanopenBitRate, pargen::CanopenBitRate}},
    {{GeneralBlock, general::CanopenStartupFlags, pargen::CanopenSetOperational}, 2},
    {{GeneralBlock, general::CanopenDelay, pargen::CanopenDelay}},
    {{GeneralBlock, general::CanopenSdoTimeOut, pargen::CanopenSdoTimeOut}},
    {{LoRaWanBlock, lorawan::Band, pargen::LoRaRfBand}},
    {{LoRaWanBlock, lorawan::NetworkType, pargen::LoRaNetworkType}},
    {{LoRaWanBlock, lorawan::ActivationMethod, pargen::LoRaActivationMethod}},
    {{LoRaWanBlock, lorawan::DataRate, pargen::LoRaDataRate}}, // its entries follow the band
    {{LoRaWanBlock, lorawan::TransmissionType, pargen::LoRaTransmissionType}},
    {{LoRaWanBlock, lorawan::FPortMode, pargen::LoRaFPort}},
    {{LoRaWanBlock, lorawan::FrequencySubBand, pargen::LoRaFrequencySubBand}},
    {{LoRaWanBlock, lorawan::AdaptiveDataRate, pargen::LoRaAdaptiveDataRate}},
    {{LoRaWanBlock, lorawan::PayloadSize, pargen::LoRaPayloadSize}},
    // No window writes the transmit interval, so every project compiles it as its default.
    {{LoRaWanBlock, lorawan::TransmitInterval, pargen::LoRaTransmitInterval}},
    {{LoRaWanBlock, lorawan::JoinEUI, pargen::LoRaJoinEui}},
    {{LoRaWanBlock, lorawan::DeviceAddress, pargen::LoRaDeviceAddress}, 0, pargen::Count, 0, SentWith::Abp},
    {{LoRaWanBlock, lorawan::NetworkSessionKey, pargen::LoRaNetworkSessionKey}, 0, pargen::Count, 0, SentWith::Abp},
    {{LoRaWanBlock, lorawan::ApplicationSessionKey, pargen::LoRaApplicationSessionKey}, 0, pargen::Count, 0, SentWith::Abp},
    {{LoRaWanBlock, lorawan::ApplicationKey, pargen::LoRaApplicationKey}, 0, pargen::Count, 0, SentWith::Otaa},
};

// The code a list entry compiles to, by the field's encoder.
quint64 listCode(Encoder encoder, pargen::Element element, const QString &entry)
{
    // Each list encoder maps an entry's text to its stored code; any other encoder parses the
    // entry as a number, falling back to the element's compile default.
    switch (encoder) {
    case Encoder::BandCode: return bandCode(entry);
    case Encoder::NetworkCode: return networkTypeCode(entry);
    case Encoder::ActivationCode: return activationMethodCode(entry);
    case Encoder::DataRateIndex: return quint64(dataRateIndex(entry));
    case Encoder::TransmissionCode: return transmissionTypeCode(entry);
    case Encoder::FPortMode: return fPortMode(entry);
    default: return quint64(numberOr(entry, parGenCompileDefault(element)));
    }
}

void setText(ParGen &values, pargen::Element element, const QString &text)
{
    // The element must map to a QString member: std::get throws std::bad_variant_access for
    // another alternative. The optional must hold a member, because it is dereferenced unchecked.
    values.*std::get<QString ParGen::*>(*parGenElementMember(element)) = text;
}

void setSwitch(ParGen &values, pargen::Element element, bool on)
{
    values.*std::get<bool ParGen::*>(*parGenElementMember(element)) = on;
}

void fillIn(ImportedProject &project, pargen::Element element)
{
    // Records the element as filled in rather than read, for the ParGen file; the empty string is
    // the list part of the entry.
    project.filledIn.append({&ProjectFiles::parGen, QString(), parGenElementName(element)});
}

// Whether the switch that governs a field is on: some field it governs holds something else
// than its switched-off value.
bool switchedOn(const ImageReader &image, pargen::Element shownBy)
{
    // Scans every row that shares the switch, so any one governed field away from its offValue
    // turns it on. With EthConnEnableDns, the switch is on if either DNS field is non-zero; the
    // gateway switch is on unless the field is 0xFFFFFFFF.
    for (const ParameterRow &row : kParameterRows) {
        if (row.shownBy == shownBy && image.get(row.at.block, 0, row.at.field) != row.offValue)
            return true;
    }
    return false;
}

// Fills the ParGen values for one row from the image. It returns the image's refusal when the
// stored value has no form that the editors could have produced.
Result<void> readParameter(const ImageReader &image, const ParameterRow &row, ImportedProject &project)
{
    ParGen &p = project.parameters;
    const auto [block, fieldId, element] = row.at;
    const ImageField &field = fieldOf(placementOf(block).block, fieldId);
    const quint64 value = image.get(block, 0, fieldId);

    // An activation code of 1 counts as OTAA. An ABP project (code not 1) therefore skips the
    // application key, and an OTAA project skips the three ABP fields. Those are listed as filled
    // in and never read. This relies on the activation method row coming earlier in
    // kParameterRows.
    if (row.sentWith != SentWith::Always
        && (activationMethodCode(p.loraActivationMethod) == 1) != (row.sentWith == SentWith::Otaa)) {
        fillIn(project, element);
        return {};
    }
    // The switch itself is set from the image before the field is read, so it is set even when the
    // field is skipped.
    if (row.shownBy != pargen::Count) {
        const bool on = switchedOn(image, row.shownBy);
        setSwitch(p, row.shownBy, on);
        if (!on) {
            // The governed rows are address fields, so an off switch marks four consecutive
            // elements as filled in (the four octet elements starting at element).
            for (int i = 0; i < 4; ++i)
                fillIn(project, element + i);
            return {};
        }
    }

    switch (field.encoder) {
    case Encoder::ShortText: {
        const QByteArray bytes = image.bytes(block, fieldId);
        // The text ends at the first NUL; with no NUL, the whole field is taken. Latin-1 maps each
        // byte to exactly one character.
        const qsizetype end = bytes.indexOf('\0');
        const QString text = QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
        setText(p, element, text);
        // The text is stored before the check. A text that XML cannot hold is refused and quoted
        // as hex of those same bytes.
        if (!xmlCanHold(text))
            return image.refuse(block, 0, fieldId,
                                QStringLiteral("0x") + hexText(bytes.left(end < 0 ? bytes.size() : end)));
        return {};
    }
    case Encoder::Switches:
        // The value must fit in row.switches bits. With 2 switches, 0..3 pass and 4 is refused;
        // EthConnFlags, with 1 switch, allows only 0 or 1.
        if (value >= (quint64(1) << row.switches))
            return image.refuse(block, fieldId, value);
        for (int bit = 0; bit < row.switches; ++bit)
            setSwitch(p, element + bit, value & (quint64(1) << bit));
        return {};
    case Encoder::Octets: {
        const auto octets = octetTexts(value);
        for (int i = 0; i < 4; ++i)
            setText(p, element + i, octets[std::size_t(i)]);
        return {};
    }
    case Encoder::CanBitRate: {
        // Stores the list index whose rate equals the stored value, skipping empty list entries.
        // The index goes into an int member, not a text.
        const QStringList rates = canopenBitRates();
        for (int i = 0; i < rates.size(); ++i) {
            if (!rates.at(i).isEmpty() && canBitRate(i) == value) {
                p.*std::get<int ParGen::*>(*parGenElementMember(element)) = i;
                return {};
            }
        }
        return image.refuse(block, fieldId, value);
    }
    case Encoder::Milliseconds:
        // The value must be whole seconds: 3000 becomes "3", and 2500 is refused.
        if (value % 1000 != 0)
            return image.refuse(block, fieldId, value);
        setText(p, element, QString::number(value / 1000));
        return {};
    case Encoder::HexPairs:
        // Every byte of the field is shown, NULs included.
        setText(p, element, hexText(image.bytes(block, fieldId)));
        return {};
    default:
        break;
    }

    // The remaining encoders are judged by the element's ParGen member: none, a switch, or a text
    // with or without a list.
    const auto member = parGenElementMember(element);
    if (!member) {
        // An element no window writes: every project compiles it as the compiler's default.
        if (value != quint64(parGenCompileDefault(element)))
            return image.refuse(block, fieldId, value);
        return {};
    }
    if (std::holds_alternative<bool ParGen::*>(*member)) {
        // A switch member accepts only 0 and 1.
        if (value > 1)
            return image.refuse(block, fieldId, value);
        setSwitch(p, element, value == 1);
        return {};
    }
    // Entries can depend on values already read into p: the data-rate entries follow the band,
    // which comes earlier in kParameterRows.
    const QStringList entries = parGenElementEntries(element, p);
    // A free text element takes the number in decimal.
    if (entries.isEmpty()) {
        setText(p, element, QString::number(value));
        return {};
    }
    const std::optional<QString> entry = entryFor(
        entries, value, [&](const QString &t) { return listCode(field.encoder, element, t); });
    if (!entry)
        return image.refuse(block, fieldId, value);
    setText(p, element, *entry);
    return {};
}

} // namespace

Result<void> readParGen(const ImageReader &image, ImportedProject &project)
{
    // Starts from the no-file defaults, so that anything no row sets keeps its default. The first
    // refused field ends the read, leaving the rows after it unread.
    project.parameters = ParGen::noFileDefaults();
    for (const ParameterRow &row : kParameterRows) {
        if (Result<void> read = readParameter(image, row, project); !read)
            return read;
    }
    return {};
}

// Maps a control name to the image field behind it, but only for the four elements whose checks
// can fail. An unknown control, or any other element, gives nullptr.
const ParameterField *parameterFieldOfControl(const QString &control)
{
    // The parameter checks that a value read from the image can fail; the octets of an address
    // always lie in 0..255 and the list fields were matched when they were read.
    static const pargen::Element refusable[] = {pargen::CanopenIdDev, pargen::CanopenDelay,
                                                pargen::CanopenSdoTimeOut, pargen::LoRaPayloadSize};
    const qsizetype at = findParGenField(control);
    if (at < 0)
        return nullptr;
    const ParGenMember member = parGenFields()[std::size_t(at)].member;
    for (const pargen::Element element : refusable) {
        // Elements are matched by comparing their ParGen member with the control's member.
        if (parGenElementMember(element) != member)
            continue;
        for (const ParameterRow &row : kParameterRows) {
            if (row.at.element == element)
                return &row.at;
        }
    }
    return nullptr;
}

namespace {

QString flag(bool on)
{
    return on ? kFlagYes : kFlagNo;
}

// The rows of one CANopen table, each with the attributes its entry holds.
QList<QXmlStreamAttributes> canopenRows(const ImageReader &image, Placement table, int count)
{
    using namespace canopen_names;
    QList<QXmlStreamAttributes> rows;
    // The kind of table follows from its image block: SDO rule entries, or else PDO entries.
    const bool sdoTable = placementOf(table).block == ImageBlock::SdoRuleEntry;
    for (int i = 0; i < count; ++i) {
        QXmlStreamAttributes row;
        auto put = [&](const QString &attribute, int field) {
            row.append(attribute, QString::number(image.get(table, i, field)));
        };
        if (sdoTable) {
            // Only client tables carry a device ID and a poll time; only the client write table
            // carries the on-change flag.
            const bool client = table == SdoClientRead || table == SdoClientWrite;
            if (client)
                put(kDeviceId, sdo::DeviceId);
            put(kIndex, sdo::Index);
            put(kSubIndex, sdo::SubIndex);
            put(kNByte, sdo::NByte);
            if (client)
                put(kPollTime, sdo::PollTime);
            if (table == SdoClientWrite)
                row.append(kOnChange, flag(image.get(table, i, sdo::Mode) == 3));
            const quint64 nByte = image.get(table, i, sdo::NByte);
            // NByte decides how many address bytes are read: 4 or more gives 4, 2 or 3 gives 2,
            // and anything else gives 1. For example, NByte 3 reads AddressB1 and AddressB2.
            const int used = nByte >= 4 ? 4 : nByte >= 2 ? 2 : 1;
            for (int byte = 1; byte <= used; ++byte)
                put(addressAttribute(byte), sdo::AddressB1 + byte - 1);
        } else {
            put(kCobId, pdo::CobId);
            put(kDimension, pdo::Dimension);
            // The dimension is clamped to 1..8 before it counts address bytes, so 0 reads one
            // address and 12 reads eight. The dimension attribute itself keeps the stored value.
            const int used = int(qBound<quint64>(1, image.get(table, i, pdo::Dimension), 8));
            for (int byte = 1; byte <= used; ++byte)
                put(addressAttribute(byte), pdo::AddressB1 + byte - 1);
            // The same Time field is a timeout for received PDOs and a send time for transmitted
            // ones.
            if (table == ReceivePdo) {
                put(kTimeOut, pdo::Time);
            } else {
                put(kSendTime, pdo::Time);
                row.append(kOnChange, flag(image.get(table, i, pdo::Mode) == 3));
            }
        }
        rows.append(row);
    }
    return rows;
}

QList<QXmlStreamAttributes> loRaRows(const ImageReader &image, Placement list, int count,
                                     bool variablePort)
{
    QList<QXmlStreamAttributes> rows;
    for (int i = 0; i < count; ++i) {
        using namespace rule_item;
        QXmlStreamAttributes row;
        // Every row read back is marked enabled.
        row.append(lora::kEnableAttribute, kFlagYes);
        row.append(lora::kStartByteAttribute, QString::number(image.get(list, i, StartByte)));
        row.append(lora::kNumByteAttribute, QString::number(image.get(list, i, NumByte)));
        if (list == UplinkList) {
            // Trigger bits 0, 1 and 2 become on change, on command and on timer. A flags value of
            // 5, for example, sets on change and on timer.
            const quint64 flags = image.get(list, i, TriggerFlags);
            row.append(lora::kOnChangeAttribute, flag(flags & 1));
            row.append(lora::kOnCmdAttribute, flag(flags & 2));
            row.append(lora::kOnTimerAttribute, flag(flags & 4));
            row.append(lora::kTimeAttribute, QString::number(image.get(list, i, TimerPeriod)));
        }
        // Only when the project uses a variable FPort does each rule carry its own port.
        if (variablePort)
            row.append(lora::kFPortAttribute, QString::number(image.get(list, i, FPort)));
        rows.append(row);
    }
    return rows;
}

// A count together with the record and field it was read from, so that a refusal can state its
// offset.
struct RuleCount
{
    quint64 value;
    Placement at; // the record holding the count
    int field;
};

// The number of rules a table or list claims, as its count field holds it.
RuleCount ruleCount(const ImageReader &image, Placement table)
{
    const BlockPlacement &p = placementOf(table);
    // CANopen table counts sit in the general block at the table's countField; the uplink and
    // downlink counts sit in the LoRaWAN block.
    if (p.block != ImageBlock::LoRaWanRuleItem)
        return {image.get(GeneralBlock, 0, p.countField), GeneralBlock, p.countField};
    const int field = table == UplinkList ? lorawan::CountUplink : lorawan::CountDownlink;
    return {image.get(LoRaWanBlock, 0, field), LoRaWanBlock, field};
}

} // namespace

Result<void> countsFit(const ImageReader &image)
{
    // Checks the eight tables in this order and stops at the first count above the table's record
    // capacity. readRules takes each count as it stands, so this is where an oversized count is
    // refused.
    for (const Placement table : {SdoServerRead, SdoServerWrite, SdoClientRead, SdoClientWrite,
                                  ReceivePdo, TransmitPdo, UplinkList, DownlinkList}) {
        const BlockPlacement &p = placementOf(table);
        const RuleCount count = ruleCount(image, table);
        if (count.value <= quint64(p.records))
            continue;
        // The refusal names the bank file that holds the count, not the file that holds the table.
        const QString &file = image.nameOf(placementOf(count.at).bank);
        return Failure::refused(uiText(text::kImportTooManyEntries)
                                    .arg(file, QString::fromLatin1(p.name.data(),
                                                                   qsizetype(p.name.size())))
                                    .arg(count.value)
                                    .arg(image.offsetOf(count.at, 0, count.field))
                                    .arg(p.records),
                                file);
    }
    return {};
}

void readRules(const ImageReader &image, ImportedProject &project)
{
    // FPort mode 1 is read as the variable-port mode that loRaRows uses.
    const bool variablePort = image.get(LoRaWanBlock, 0, lorawan::FPortMode) == 1;
    for (const RuleEditor &editor : ruleEditors()) {
        const RuleTableDefinition &definition = editor.definition();
        std::array<Placement, 2> tables{};
        for (std::size_t l = 0; l < 2; ++l)
            tables[l] = ruleTableOf(editor.file, definition.lists[l].element);
        if (tables[0] == PlacementCount && tables[1] == PlacementCount)
            continue;
        ImportedProject::RuleFile &file = project.ruleFiles.emplace_back();
        file.file = editor.file;
        for (std::size_t l = 0; l < 2; ++l) {
            const Placement table = tables[l];
            if (table == PlacementCount)
                continue;
            // The count is taken as stored; countsFit is what holds it to the table's records.
            const int count = int(ruleCount(image, table).value);
            file.rows[l] = placementOf(table).block == ImageBlock::LoRaWanRuleItem
                               ? loRaRows(image, table, count, variablePort)
                               : canopenRows(image, table, count);
        }
    }
}

// The columns of each list that some imported row does not hold, one line each.
void listRuleFillIns(ImportedProject &project)
{
    // A column is listed once per list when at least one row lacks it. An empty list lists
    // nothing, because any_of over no rows is false.
    for (const ImportedProject::RuleFile &file : project.ruleFiles) {
        const RuleTableDefinition &definition = editorOf(file.file).definition();
        for (std::size_t l = 0; l < 2; ++l) {
            const RuleListDefinition &list = definition.lists[l];
            for (const RuleColumn &column : list.columns) {
                const bool missing = std::any_of(
                    file.rows[l].begin(), file.rows[l].end(),
                    [&](const QXmlStreamAttributes &row) { return !row.hasAttribute(column.attribute); });
                if (missing)
                    project.filledIn.append({file.file, list.element, column.attribute});
            }
        }
    }
}

} // namespace swz::import_steps
