#include "core/workflows/project_import.h"

#include "core/canopen/canopen_rules.h"
#include "core/editors/rule_editors.h"
#include "core/files/file_io.h"
#include "core/files/path_limit.h"
#include "core/files/xml_file.h"
#include "core/image/device_image.h"
#include "core/image/image_layout.h"
#include "core/image/value_encoders.h"
#include "core/lorawan/lora_access.h"
#include "core/params/par_gen_form.h"
#include "core/params/regional_rules.h"
#include "core/project/project.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"
#include "core/text/text_values.h"
#include "core/workflows/project_check.h"
#include "core/workflows/staging_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>

#include <optional>

namespace swz {

using namespace image;

namespace {

const QString kParGenFile = QStringLiteral("ParGen.xml");

bool uniform(const QByteArray &bytes, char value)
{
    return std::all_of(bytes.begin(), bytes.end(), [value](char b) { return b == value; });
}

// The rule editor of a section file; every file of ImportedProject::ruleFiles has one.
const RuleEditor &editorOf(QString ProjectFiles::*file)
{
    for (const RuleEditor &editor : ruleEditors()) {
        if (editor.file == file)
            return editor;
    }
    Q_UNREACHABLE();
}

QString fileNameOf(QString ProjectFiles::*file)
{
    return QFileInfo(ProjectFiles::of(QString()).*file).fileName();
}

// The bank file pair being read, with the names its messages use.
class ImageReader
{
public:
    ImageReader(const QByteArray &bank1, const QByteArray &bank2, const ImageFileNames &names)
        : m_bank1(bank1), m_bank2(bank2), m_names(names)
    {
    }

    const QString &nameOf(Bank bank) const
    {
        return bank == Bank::Bank1 ? m_names.bank1 : m_names.bank2;
    }
    const quint8 *bytesOf(Bank bank) const
    {
        return reinterpret_cast<const quint8 *>(bank == Bank::Bank1 ? m_bank1.constData()
                                                                    : m_bank2.constData());
    }
    const quint8 *record(Placement placement, int index = 0) const
    {
        const BlockPlacement &p = placementOf(placement);
        return bytesOf(p.bank) + p.fileOffset + index * recordSizeOf(p.block);
    }
    quint64 get(Placement placement, int index, int field) const
    {
        return readField(record(placement, index), fieldOf(placementOf(placement).block, field));
    }
    QByteArray bytes(Placement placement, int field) const
    {
        const ImageField &f = fieldOf(placementOf(placement).block, field);
        return QByteArray(reinterpret_cast<const char *>(record(placement) + f.offset), f.width);
    }
    int offsetOf(Placement placement, int index, int field) const
    {
        const BlockPlacement &p = placementOf(placement);
        return p.fileOffset + index * recordSizeOf(p.block) + fieldOf(p.block, field).offset;
    }

    // A value no editor can hold at that field.
    Failure refuse(Placement placement, int index, int field, const QString &value) const
    {
        const BlockPlacement &p = placementOf(placement);
        const QString &file = nameOf(p.bank);
        return Failure::refused(uiText(text::kImportValueRefused)
                                    .arg(file)
                                    .arg(offsetOf(placement, index, field))
                                    .arg(fieldName(placement, index, field), value),
                                file);
    }
    Failure refuse(Placement placement, int field, quint64 value) const
    {
        return refuse(placement, 0, field, QString::number(value));
    }

    static QString fieldName(Placement placement, int index, int field)
    {
        const BlockPlacement &p = placementOf(placement);
        const QString record = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
        const std::string_view name = fieldOf(p.block, field).name;
        const QString fieldText = QString::fromLatin1(name.data(), qsizetype(name.size()));
        return p.records > 1 ? QStringLiteral("%1 %2, %3").arg(record).arg(index + 1).arg(fieldText)
                             : QStringLiteral("%1, %2").arg(record, fieldText);
    }

private:
    const QByteArray &m_bank1;
    const QByteArray &m_bank2;
    const ImageFileNames &m_names;
};

// The entry of list whose encoding gives code, or nothing: every encoder is inverted by
// trying the texts the editors offer, so the image's codes are stated only by the encoders.
template<typename Encode>
std::optional<QString> entryFor(const QStringList &list, quint64 code, Encode encode)
{
    for (const QString &entry : list) {
        if (quint64(encode(entry)) == code)
            return entry;
    }
    return std::nullopt;
}

QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The four octets of an address field, first octet first.
std::array<QString, 4> octetTexts(quint64 value)
{
    return {QString::number((value >> 24) & 0xFF), QString::number((value >> 16) & 0xFF),
            QString::number((value >> 8) & 0xFF), QString::number(value & 0xFF)};
}

void fillIn(ImportedProject &project, const QString &element)
{
    project.filledIn.append({&ProjectFiles::parGen, QString(), element});
}

Result<void> readParameters(const ImageReader &image, ImportedProject &project)
{
    ParGen &p = project.parameters;
    p = ParGen::noFileDefaults();

    {
        using namespace general;
        const Placement G = GeneralBlock;

        const QByteArray name = image.bytes(G, EthConnDeviceName);
        const qsizetype end = name.indexOf('\0');
        p.ethConnDeviceName = QString::fromLatin1(end < 0 ? name : name.left(end));
        if (!xmlCanHold(p.ethConnDeviceName))
            return image.refuse(G, 0, EthConnDeviceName,
                                QStringLiteral("0x") + hexText(name.left(end < 0 ? name.size() : end)));

        // The Wi-Fi connection does not exist on this model; no editor sets its bit.
        const quint64 connection = image.get(G, 0, EthConnFlags);
        if (connection > 1)
            return image.refuse(G, EthConnFlags, connection);
        p.ethConnDhcpCable = connection & 1;
        p.ethConnDhcpWiFi = false;

        const quint64 primary = image.get(G, 0, PrimaryDns);
        const quint64 secondary = image.get(G, 0, SecondaryDns);
        p.ethConnEnableDns = primary != 0 || secondary != 0;
        if (p.ethConnEnableDns) {
            const auto a = octetTexts(primary);
            const auto b = octetTexts(secondary);
            p.ethConnPrimaryDns1 = a[0], p.ethConnPrimaryDns2 = a[1];
            p.ethConnPrimaryDns3 = a[2], p.ethConnPrimaryDns4 = a[3];
            p.ethConnSecondaryDns1 = b[0], p.ethConnSecondaryDns2 = b[1];
            p.ethConnSecondaryDns3 = b[2], p.ethConnSecondaryDns4 = b[3];
        } else {
            for (const char *prefix : {"Eth_Conn_Primary_DNS", "Eth_Conn_Secondary_DNS"})
                for (int i = 1; i <= 4; ++i)
                    fillIn(project, QLatin1String(prefix) + QString::number(i));
        }

        const auto ip = octetTexts(image.get(G, 0, EthernetIp));
        p.ethernetIp1 = ip[0], p.ethernetIp2 = ip[1], p.ethernetIp3 = ip[2], p.ethernetIp4 = ip[3];
        const auto sm = octetTexts(image.get(G, 0, EthernetSm));
        p.ethernetSm1 = sm[0], p.ethernetSm2 = sm[1], p.ethernetSm3 = sm[2], p.ethernetSm4 = sm[3];
        // A switched-off gateway is stored as 255.255.255.255, which no gateway can be.
        const quint64 gateway = image.get(G, 0, EthernetGat);
        p.ethernetEnGat = gateway != 0xFFFFFFFF;
        if (p.ethernetEnGat) {
            const auto gat = octetTexts(gateway);
            p.ethernetGat1 = gat[0], p.ethernetGat2 = gat[1];
            p.ethernetGat3 = gat[2], p.ethernetGat4 = gat[3];
        } else {
            for (int i = 1; i <= 4; ++i)
                fillIn(project, QStringLiteral("Ethernet_GAT%1").arg(i));
        }

        p.canopenIdDev = QString::number(image.get(G, 0, CanopenIdDev));
        const quint64 bitRate = image.get(G, 0, CanopenBitRate);
        int position = -1;
        for (int i = 0; i < canOpenBaudRates().size() && position < 0; ++i) {
            if (!canOpenBaudRates().at(i).isEmpty() && canBitRate(i) == bitRate)
                position = i;
        }
        if (position < 0)
            return image.refuse(G, CanopenBitRate, bitRate);
        p.canopenBaudrate = position;
        const quint64 startup = image.get(G, 0, CanopenStartupFlags);
        if (startup > 3)
            return image.refuse(G, CanopenStartupFlags, startup);
        p.canopenSetOperational = startup & 1;
        p.canopenNetworkStart = startup & 2;
        const quint64 delay = image.get(G, 0, CanopenDelay);
        if (delay % 1000 != 0)
            return image.refuse(G, CanopenDelay, delay);
        p.canopenDelay = QString::number(delay / 1000);
        p.canopenSdoTimeOut = QString::number(image.get(G, 0, CanopenSdoTimeOut));
    }

    {
        using namespace lorawan;
        const Placement L = LoRaWanBlock;
        auto listed = [&](const QStringList &list, int field, auto encode,
                          QString &target) -> Result<void> {
            const quint64 code = image.get(L, 0, field);
            const std::optional<QString> entry = entryFor(list, code, encode);
            if (!entry)
                return image.refuse(L, field, code);
            target = *entry;
            return {};
        };
        if (Result<void> r = listed(loRaBandNames(), Band, bandCode, p.loraRfBand); !r)
            return r;
        if (Result<void> r = listed(parGenNetworkTypes(), NetworkType, networkTypeCode,
                                    p.loraNetworkType);
            !r)
            return r;
        if (Result<void> r = listed(parGenActivationMethods(), ActivationMethod,
                                    activationMethodCode, p.loraActivationMethod);
            !r)
            return r;
        if (Result<void> r = listed(loRaDataRateTexts(p.loraRfBand), DataRate, dataRateIndex,
                                    p.loraDataRate);
            !r)
            return r;
        if (Result<void> r = listed(parGenTransmissionTypes(), TransmissionType,
                                    transmissionTypeCode, p.loraTransmissionType);
            !r)
            return r;
        if (Result<void> r = listed(parGenPortFields(), FPortMode, fPortMode, p.loraFPort); !r)
            return r;
        if (Result<void> r = listed(loRaSubBands(), FrequencySubBand,
                                    [](const QString &t) { return numberOr(t, 1); },
                                    p.loraFrequencySubBand);
            !r)
            return r;

        const quint64 adaptive = image.get(L, 0, AdaptiveDataRate);
        if (adaptive > 1)
            return image.refuse(L, AdaptiveDataRate, adaptive);
        p.loraAdaptiveDataRate = adaptive == 1;
        p.loraPayloadSize = QString::number(image.get(L, 0, PayloadSize));
        // No window writes the transmit interval, so every project compiles it as 1.
        if (const quint64 interval = image.get(L, 0, TransmitInterval); interval != 1)
            return image.refuse(L, TransmitInterval, interval);

        p.loraJoinEui = hexText(image.bytes(L, JoinEUI));
        if (activationMethodCode(p.loraActivationMethod) == 1) {
            p.loraApplicationKey = hexText(image.bytes(L, ApplicationKey));
            for (const char *element : {"LoRa_Device_Address", "LoRa_Network_Session_Key",
                                        "LoRa_Application_Session_Key"})
                fillIn(project, QLatin1String(element));
        } else {
            p.loraDeviceAddress = hexText(image.bytes(L, DeviceAddress));
            p.loraNetworkSessionKey = hexText(image.bytes(L, NetworkSessionKey));
            p.loraApplicationSessionKey = hexText(image.bytes(L, ApplicationSessionKey));
            fillIn(project, QStringLiteral("LoRa_Application_Key"));
        }
    }
    return {};
}

QString flag(bool on)
{
    return on ? kFlagYes : kFlagNo;
}

// The rows of one CANopen table, each with the attributes its entry holds.
QList<QXmlStreamAttributes> canopenRows(const ImageReader &image, Placement table, int count)
{
    using namespace canopen_names;
    QList<QXmlStreamAttributes> rows;
    const bool sdoTable = placementOf(table).block == ImageBlock::SdoRuleEntry;
    for (int i = 0; i < count; ++i) {
        QXmlStreamAttributes row;
        auto put = [&](const QString &attribute, int field) {
            row.append(attribute, QString::number(image.get(table, i, field)));
        };
        if (sdoTable) {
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
            const int used = nByte >= 4 ? 4 : nByte >= 2 ? 2 : 1;
            for (int byte = 1; byte <= used; ++byte)
                put(addressAttribute(byte), sdo::AddressB1 + byte - 1);
        } else {
            put(kCobId, pdo::CobId);
            put(kDimension, pdo::Dimension);
            const int used = int(qBound<quint64>(1, image.get(table, i, pdo::Dimension), 8));
            for (int byte = 1; byte <= used; ++byte)
                put(addressAttribute(byte), pdo::AddressB1 + byte - 1);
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
        row.append(lora::kEnableAttribute, kFlagYes);
        row.append(lora::kStartByteAttribute, QString::number(image.get(list, i, StartByte)));
        row.append(lora::kNumByteAttribute, QString::number(image.get(list, i, NumByte)));
        if (list == UplinkList) {
            const quint64 flags = image.get(list, i, TriggerFlags);
            row.append(lora::kOnChangeAttribute, flag(flags & 1));
            row.append(lora::kOnCmdAttribute, flag(flags & 2));
            row.append(lora::kOnTimerAttribute, flag(flags & 4));
            row.append(lora::kTimeAttribute, QString::number(image.get(list, i, TimerPeriod)));
        }
        if (variablePort)
            row.append(lora::kFPortAttribute, QString::number(image.get(list, i, FPort)));
        rows.append(row);
    }
    return rows;
}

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
    if (p.block != ImageBlock::LoRaWanRuleItem)
        return {image.get(GeneralBlock, 0, p.countField), GeneralBlock, p.countField};
    const int field = table == UplinkList ? lorawan::CountUplink : lorawan::CountDownlink;
    return {image.get(LoRaWanBlock, 0, field), LoRaWanBlock, field};
}

// Every table and list claims at most the entries it has room for.
Result<void> countsFit(const ImageReader &image)
{
    for (const Placement table : {SdoServerRead, SdoServerWrite, SdoClientRead, SdoClientWrite,
                                  ReceivePdo, TransmitPdo, UplinkList, DownlinkList}) {
        const BlockPlacement &p = placementOf(table);
        const RuleCount count = ruleCount(image, table);
        if (count.value <= quint64(p.records))
            continue;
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
    struct Source
    {
        QString ProjectFiles::*file;
        std::array<Placement, 2> tables;
    };
    const Source sources[] = {
        {&ProjectFiles::loRaWanAccess, {UplinkList, DownlinkList}},
        {&ProjectFiles::sdoServer, {SdoServerRead, SdoServerWrite}},
        {&ProjectFiles::sdoClient, {SdoClientRead, SdoClientWrite}},
        {&ProjectFiles::pdo, {ReceivePdo, TransmitPdo}},
    };
    const bool variablePort = image.get(LoRaWanBlock, 0, lorawan::FPortMode) == 1;

    for (const RuleEditor &editor : ruleEditors()) {
        const Source *source = nullptr;
        for (const Source &s : sources) {
            if (s.file == editor.file)
                source = &s;
        }
        if (!source)
            continue;
        ImportedProject::RuleFile &file = project.ruleFiles.emplace_back();
        file.file = editor.file;
        for (std::size_t l = 0; l < 2; ++l) {
            const Placement table = source->tables[l];
            const int count = int(ruleCount(image, table).value);
            file.rows[l] = placementOf(table).block == ImageBlock::LoRaWanRuleItem
                               ? loRaRows(image, table, count, variablePort)
                               : canopenRows(image, table, count);
        }
    }
}

// The rule table of one imported file as its editor saves it.
QByteArray ruleDocument(const ImportedProject::RuleFile &file)
{
    const RuleEditor *editor = &editorOf(file.file);
    QStringList buffer;
    RuleTable table(editor->definition(), buffer);
    const int rules = int(std::max(file.rows[0].size(), file.rows[1].size()));
    table.prepare(std::max(editor->definition().rowCount, rules + 1));
    for (int l = 0; l < 2; ++l)
        table.list(l).load(file.rows[std::size_t(l)]);
    return table.document();
}

// The columns of each list that some imported row does not hold, one line each.
void listRuleFillIns(ImportedProject &project)
{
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

// What names the byte at offset of a bank file.
QString placeOf(Bank bank, int offset)
{
    for (int i = 0; i < PlacementCount; ++i) {
        const BlockPlacement &p = placementOf(Placement(i));
        const int size = recordSizeOf(p.block);
        if (p.bank != bank || offset < p.fileOffset || offset >= p.fileOffset + size * p.records)
            continue;
        const int index = (offset - p.fileOffset) / size;
        const int within = (offset - p.fileOffset) % size;
        const std::span<const ImageField> fields = fieldsOf(p.block);
        for (int f = 0; f < int(fields.size()); ++f) {
            if (within >= fields[f].offset && within < fields[f].offset + fields[f].width)
                return ImageReader::fieldName(Placement(i), index, f);
        }
        const QString record = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
        return p.records > 1 ? QStringLiteral("%1 %2").arg(record).arg(index + 1) : record;
    }
    return QStringLiteral("-");
}

QString byteText(quint8 byte)
{
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper().replace(
        QLatin1String("0X"), QLatin1String("0x"));
}

// The project compiles to exactly these files, or the first byte that differs is named.
Result<void> compilesBack(const ImageReader &image, const ProjectModel &model,
                          const QByteArray &bank1, const QByteArray &bank2)
{
    DeviceImageCompiler compiler;
    if (Result<void> compiled = compiler.compileDeviceImage(model); !compiled)
        return compiled;
    const std::pair<Bank, std::pair<const QByteArray *, QByteArray>> banks[] = {
        {Bank::Bank1, {&bank1, compiler.bank1().used()}},
        {Bank::Bank2, {&bank2, compiler.bank2().used()}},
    };
    for (const auto &[bank, pair] : banks) {
        const QByteArray &given = *pair.first;
        const QByteArray &made = pair.second;
        for (qsizetype i = 0; i < given.size(); ++i) {
            if (i < made.size() && given[i] == made[i])
                continue;
            const QString &file = image.nameOf(bank);
            return Failure::refused(uiText(text::kImportNotFromProject)
                                        .arg(file)
                                        .arg(i)
                                        .arg(placeOf(bank, int(i)), byteText(quint8(given[i])),
                                             byteText(i < made.size() ? quint8(made[i]) : 0)),
                                    file);
        }
    }
    return {};
}

// The first fault the windows' checks find in the project, at the image's place.
// The first field of an imported rule whose value its column does not take, or -1 when the
// fault lies in how the values go together (a byte count past the payload, an address past its
// area) rather than in one of them.
int refusedField(const ImportedProject &project, QString ProjectFiles::*file, const QString &list,
                 Placement table, int index)
{
    for (const ImportedProject::RuleFile &rules : project.ruleFiles) {
        if (rules.file != file)
            continue;
        const RuleTableDefinition &definition = editorOf(file).definition();
        for (std::size_t l = 0; l < 2; ++l) {
            if (definition.lists[l].element != list || index >= rules.rows[l].size())
                continue;
            const QXmlStreamAttributes &row = rules.rows[l].at(index);
            const std::span<const ImageField> fields = fieldsOf(placementOf(table).block);
            for (int f = 0; f < int(fields.size()); ++f) {
                const QString attribute = QString::fromLatin1(fields[f].name.data(),
                                                              qsizetype(fields[f].name.size()));
                if (!row.hasAttribute(attribute))
                    continue;
                const qint64 value = row.value(attribute).toLongLong();
                if (attribute == canopen_names::kNByte) {
                    if (!isSdoSize(value))
                        return f;
                    continue;
                }
                const ValueRange range = columnRange(definition.lists[l], attribute);
                if (range.declared() && !range.contains(value))
                    return f;
            }
        }
    }
    return -1;
}

Result<void> editorsAccept(const ImageReader &image, const ImportedProject &project,
                           const ProjectModel &model)
{
    const ProjectCheck check = checkProject(model);
    if (!check.readFailures.isEmpty())
        return Failure::refused(fileFailureMessage(check.readFailures.first()), image.nameOf(Bank::Bank1));
    if (check.faults.isEmpty())
        return {};
    const ProjectFault &first = check.faults.first();
    struct Place
    {
        QString ProjectFiles::*file;
        QString list;
        Placement table;
    };
    using namespace canopen_names;
    const Place places[] = {
        {&ProjectFiles::loRaWanAccess, lora::kUplinkList, UplinkList},
        {&ProjectFiles::loRaWanAccess, lora::kDownlinkList, DownlinkList},
        {&ProjectFiles::sdoServer, kSdoRead, SdoServerRead},
        {&ProjectFiles::sdoServer, kSdoWrite, SdoServerWrite},
        {&ProjectFiles::sdoClient, kSdoRead, SdoClientRead},
        {&ProjectFiles::sdoClient, kSdoWrite, SdoClientWrite},
        {&ProjectFiles::pdo, kReceivePdo, ReceivePdo},
        {&ProjectFiles::pdo, kTransmitPdo, TransmitPdo},
    };
    for (const Place &place : places) {
        if (fileNameOf(place.file) != first.file || place.list != first.fault.list
            || first.fault.row < 1)
            continue;
        const BlockPlacement &p = placementOf(place.table);
        const QString &file = image.nameOf(p.bank);
        const int index = first.fault.row - 1;
        QString where = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
        int offset = p.fileOffset + index * recordSizeOf(p.block);
        if (const int field = refusedField(project, place.file, place.list, place.table, index);
            field >= 0) {
            const std::string_view name = fieldOf(p.block, field).name;
            where += QStringLiteral(", ") + QString::fromLatin1(name.data(), qsizetype(name.size()));
            offset = image.offsetOf(place.table, index, field);
        }
        return Failure::refused(uiText(text::kImportRuleRefused)
                                    .arg(file)
                                    .arg(offset)
                                    .arg(where)
                                    .arg(index + 1)
                                    .arg(first.fault.message),
                                file);
    }
    // The parameter checks that a value read from the image can fail; the octets of an address
    // always lie in 0..255 and the list fields were matched when they were read.
    struct ParameterPlace
    {
        TextId message;
        Placement block;
        int field;
    };
    const ParameterPlace parameters[] = {
        {text::kParamsErrorNodeId, GeneralBlock, general::CanopenIdDev},
        {text::kParamsErrorNetworkStartDelay, GeneralBlock, general::CanopenDelay},
        {text::kParamsErrorSdoClientTimeout, GeneralBlock, general::CanopenSdoTimeOut},
        {text::kParamsErrorPayloadSize, LoRaWanBlock, lorawan::PayloadSize},
    };
    Placement block = first.file == kParGenFile ? GeneralBlock : LoRaWanBlock;
    int field = -1;
    for (const ParameterPlace &place : parameters) {
        // The payload message carries its limit in place of "%d".
        const QString text = uiText(place.message);
        if (first.fault.message.startsWith(text.left(text.indexOf(QLatin1String("%d"))))) {
            block = place.block;
            field = place.field;
            break;
        }
    }
    const BlockPlacement &p = placementOf(block);
    const QString &file = image.nameOf(p.bank);
    const QString name = QString::fromLatin1(p.name.data(), qsizetype(p.name.size()));
    return Failure::refused(
        uiText(text::kImportParameterRefused)
            .arg(file)
            .arg(field < 0 ? p.fileOffset : image.offsetOf(block, 0, field))
            .arg(field < 0 ? name : ImageReader::fieldName(block, 0, field), first.fault.message),
        file);
}

ProjectModel::Documents modelDocuments(const ImportedProject &project)
{
    ProjectModel::Documents documents;
    if (project.parameterFile)
        documents.parGen = parGenDocument(project.parameters);
    for (const ImportedProject::RuleFile &file : project.ruleFiles)
        documents.sections.append({file.file, ruleDocument(file)});
    return documents;
}

} // namespace

QString FilledInValue::elementLine() const
{
    const QString name = fileNameOf(file);
    if (element.isEmpty())
        return name;
    if (list.isEmpty())
        return name + QStringLiteral(": ") + element;
    return QStringLiteral("%1: %2 %3").arg(name, list, element);
}

namespace {

// A caption as a report line shows it: on one line, without the blanks and colon that join it
// to a value in its window.
QString captionText(TextId id)
{
    QString caption = uiText(id);
    caption.replace(u'\n', u' ');
    caption = trimBlanks(caption);
    while (caption.endsWith(u':'))
        caption = trimBlanks(caption.chopped(1));
    return caption;
}

QString filledInCaption(const FilledInValue &value)
{
    if (value.file == &ProjectFiles::parGen) {
        const QString window = captionText(text::kParamsCaption);
        if (value.element.isEmpty())
            return window;
        if (const auto member = parGenElementMember(value.element)) {
            for (const ParGenField &field : parGenFields()) {
                if (field.member == *member)
                    return window + QStringLiteral(": ") + captionText(field.caption);
            }
        }
        return window + QStringLiteral(": ") + value.element;
    }
    const RuleTableDefinition &definition = editorOf(value.file).definition();
    const QString window = captionText(definition.captionText);
    for (const RuleListDefinition &list : definition.lists) {
        if (list.element != value.list)
            continue;
        for (const RuleColumn &column : list.columns) {
            if (column.attribute == value.element)
                return QStringLiteral("%1: %2, %3")
                    .arg(window, captionText(list.tabText), captionText(column.headerText));
        }
    }
    return window + QStringLiteral(": ") + value.list + u' ' + value.element;
}

} // namespace

QStringList filledInCaptions(const QList<FilledInValue> &filledIn)
{
    QStringList lines;
    for (const FilledInValue &value : filledIn) {
        // The four fields of an address share one caption, and so one line.
        const QString line = filledInCaption(value);
        if (!lines.contains(line))
            lines.append(line);
    }
    return lines;
}

Result<ImportedProject> importDeviceImages(const QByteArray &bank1, const QByteArray &bank2,
                                           const ImageFileNames &names)
{
    if (bank1.size() == kBank2Size && bank2.size() == kBank1Size)
        return Failure::refused(uiText(text::kImportWrongOrder).arg(names.bank1, names.bank2),
                                names.bank1);
    const std::pair<const QByteArray *, std::pair<const QString *, int>> sizes[] = {
        {&bank1, {&names.bank1, kBank1Size}}, {&bank2, {&names.bank2, kBank2Size}}};
    for (const auto &[bytes, expected] : sizes) {
        if (bytes->size() != expected.second)
            return Failure::refused(uiText(text::kImportWrongSize)
                                        .arg(*expected.first)
                                        .arg(bytes->size())
                                        .arg(expected.second == kBank1Size ? QStringLiteral("bank1.bin")
                                                                           : QStringLiteral("bank2.bin"))
                                        .arg(expected.second),
                                    *expected.first);
    }
    for (const auto &[bytes, expected] : sizes) {
        for (const char value : {'\xFF', '\0'}) {
            if (uniform(*bytes, value))
                return Failure::refused(uiText(text::kImportNoConfiguration)
                                            .arg(*expected.first, byteText(quint8(value))),
                                        *expected.first);
        }
    }

    const ImageReader image(bank1, bank2, names);
    const quint8 *general = image.record(GeneralBlock);
    const quint32 stored = quint32(readField(general, fieldOf(ImageBlock::General, general::Checksum)));
    const quint32 sum = generalChecksum(general);
    if (stored != sum)
        return Failure::refused(uiText(text::kImportChecksum).arg(names.bank1).arg(stored).arg(sum),
                                names.bank1);

    if (Result<void> fit = countsFit(image); !fit)
        return fit.error();
    ImportedProject project;
    // Every compile of a parameter file writes the version text; without one it stays zero.
    const QByteArray version = image.bytes(GeneralBlock, general::ImageVersion);
    project.parameterFile = !uniform(version, '\0');
    if (!project.parameterFile) {
        project.parameters = ParGen::noFileDefaults();
        project.filledIn.append({&ProjectFiles::parGen, QString(), QString()});
    } else if (Result<void> read = readParameters(image, project); !read) {
        return read.error();
    }
    readRules(image, project);
    listRuleFillIns(project);

    // What the project compiles to and what the windows' checks say, both in memory.
    const ProjectModel model(ProjectFiles::of(QString()), modelDocuments(project));
    if (Result<void> same = compilesBack(image, model, bank1, bank2); !same)
        return same.error();
    if (Result<void> accepted = editorsAccept(image, project, model); !accepted)
        return accepted.error();
    return project;
}

QList<std::pair<QString, QByteArray>> importedDocuments(const ImportedProject &project)
{
    QList<std::pair<QString, QByteArray>> documents;
    if (project.parameterFile)
        documents.append({kParGenFile, parGenDocument(project.parameters)});
    for (const ImportedProject::RuleFile &file : project.ruleFiles)
        documents.append({fileNameOf(file.file), ruleDocument(file)});
    return documents;
}

Result<void> writeImportedProject(const ImportedProject &project, const QString &folder)
{
    if (std::optional<Failure> refused = StagingFolder::refuseTarget(folder))
        return *refused;
    const QString path = QFileInfo(folder).absoluteFilePath();
    // Every file's path must fit, the target's and the staging folder's.
    if (!projectFolderFits(path))
        return Failure::writing(folder, pathTooLongReason(projectPathLength(path)));
    Result<StagingFolder> staging = StagingFolder::create(
        folder, QStringLiteral("import"), [](const QString &candidate) -> std::optional<QString> {
            if (projectFolderFits(candidate))
                return std::nullopt;
            return pathTooLongReason(projectPathLength(candidate));
        });
    if (!staging)
        return staging.error();

    const ProjectFiles files = ProjectFiles::of(staging->path());
    if (!QDir().mkdir(files.binFolder))
        return Failure::writing(files.binFolder, QStringLiteral("Cannot create the folder"));
    QList<std::pair<QString, QByteArray>> written;
    for (const auto &[name, bytes] : importedDocuments(project))
        written.append({QDir(staging->path()).filePath(name), bytes});
    if (Result<void> saved = saveFilesAtomically(written); !saved)
        return staging->namedAtTarget(saved.error());
    return staging->putInPlace();
}

Result<ImportedProject> importProjectFromImages(const QString &bank1Path, const QString &bank2Path,
                                                const QString &folder)
{
    QByteArray banks[2];
    const QString paths[2] = {bank1Path, bank2Path};
    for (int i = 0; i < 2; ++i) {
        Result<QByteArray> read = readInputFile(paths[i], input_limits::kImageFileBytes);
        if (!read) {
            Failure failure = read.error();
            failure.unreadable = true;
            return failure;
        }
        banks[i] = std::move(read).value();
    }
    ImageFileNames names{QDir::toNativeSeparators(bank1Path), QDir::toNativeSeparators(bank2Path)};
    Result<ImportedProject> imported = importDeviceImages(banks[0], banks[1], names);
    if (!imported)
        return imported;
    if (Result<void> written = writeImportedProject(*imported, folder); !written)
        return written.error();
    return imported;
}

} // namespace swz
