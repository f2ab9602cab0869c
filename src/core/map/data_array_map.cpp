#include "core/map/data_array_map.h"

#include "core/canopen/canopen_rules.h"
#include "core/rules/rule_table.h"
#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/text/text_table.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/project/project_model.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace swz {

namespace {

// One cell the map reads, looked up in a row by its attribute as the window loads it: the
// attribute's text, or the column's value for a missing one. A file the window wrote has its
// attributes in column order, so each is first looked for at its column's place. The values
// the cell takes are those its column declares.
struct Cell
{
    QString name;
    qsizetype place = -1;
    QString missing;
    ValueRange range;
};

Cell cellOf(const RuleListDefinition &list, const QString &attribute)
{
    for (qsizetype i = 0; i < list.columns.size(); ++i) {
        const RuleColumn &column = list.columns[i];
        if (column.attribute == attribute)
            return {attribute, i, column.missingValue, column.range};
    }
    return {attribute, -1, QString(), ValueRange{}};
}

QStringView cellText(const QXmlStreamAttributes &row, const Cell &cell)
{
    if (cell.place >= 0 && cell.place < row.size() && row[cell.place].qualifiedName() == cell.name)
        return row[cell.place].value();
    if (const QXmlStreamAttribute *found = attributeOf(row, cell.name))
        return found->value();
    return cell.missing;
}

// An integer in lo..hi, read as the checks read it; nothing when the cell holds none.
std::optional<qint32> integer(const QXmlStreamAttributes &row, const Cell &cell, qint64 lo,
                              qint64 hi)
{
    const std::optional<qint32> value = readInteger(cellText(row, cell));
    if (!value || *value < lo || *value > hi)
        return std::nullopt;
    return value;
}

// An integer in the range its column declares.
std::optional<qint32> integer(const QXmlStreamAttributes &row, const Cell &cell)
{
    return integer(row, cell, cell.range.low, cell.range.high);
}

// The cells of one list the map reads.
struct ListCells
{
    ListCells(const RuleListDefinition &list, const QString &mnemonicAttribute)
        : key(cellOf(list, list.columns[list.keyColumn - 1].attribute))
        , enable(cellOf(list, lora::kEnableAttribute))
        , startByte(cellOf(list, lora::kStartByteAttribute))
        , numByte(cellOf(list, lora::kNumByteAttribute))
        , index(cellOf(list, canopen_names::kIndex))
        , subIndex(cellOf(list, canopen_names::kSubIndex))
        , nByte(cellOf(list, canopen_names::kNByte))
        , cobId(cellOf(list, canopen_names::kCobId))
        , dimension(cellOf(list, canopen_names::kDimension))
        , mnemonic(cellOf(list, mnemonicAttribute))
    {
        for (int byte = 1; byte <= 8; ++byte)
            addresses[std::size_t(byte - 1)] = cellOf(list, canopen_names::addressAttribute(byte));
    }

    // The rule ends the list when its key cell is blank, as in the window.
    bool endsList(const QXmlStreamAttributes &row) const
    {
        return trimBlanks(cellText(row, key)).isEmpty();
    }

    Cell key, enable, startByte, numByte, index, subIndex, nByte, cobId, dimension, mnemonic;
    std::array<Cell, 8> addresses;
};

// Appends the positions of a rule's bytes to `positions` and gives its key, or leaves
// `positions` as it was and gives nothing when the rule's cells do not place it on the array.
// The ranges are those of the window's check. A parameter file with a payload size larger than
// a frame carries would otherwise let one rule claim billions of positions.
std::optional<qint32> placeLoRaWan(const ListCells &cells, const QXmlStreamAttributes &row,
                                   qint32 maxPayloadSize, QList<int> &positions)
{
    const auto start = integer(row, cells.startByte);
    const auto count = integer(row, cells.numByte, cells.numByte.range.low,
                               std::min(largestNumByte(maxPayloadSize), cells.numByte.range.high));
    if (!start || !count)
        return std::nullopt;
    const qsizetype first = positions.size();
    positions.resize(first + *count);
    std::iota(positions.begin() + first, positions.end(), *start);
    return 0;
}

std::optional<qint32> sdoSize(const ListCells &cells, const QXmlStreamAttributes &row)
{
    const auto size = integer(row, cells.nByte);
    if (!size || !isSdoSize(*size))
        return std::nullopt;
    return size;
}

std::optional<qint32> placeCanopen(ArrayPlacement placement, const ListCells &cells,
                                   const QXmlStreamAttributes &row, QList<int> &positions)
{
    qint32 key = 0;
    std::optional<qint32> bytes;
    if (placement == ArrayPlacement::SdoObject) {
        const auto index = integer(row, cells.index);
        const auto subIndex = integer(row, cells.subIndex);
        if (!index || !subIndex)
            return std::nullopt;
        key = *index * 256 + *subIndex;
        bytes = sdoSize(cells, row);
    } else if (placement == ArrayPlacement::SdoValue) {
        bytes = sdoSize(cells, row);
    } else {
        const auto cobId = integer(row, cells.cobId);
        if (!cobId)
            return std::nullopt;
        key = *cobId;
        bytes = integer(row, cells.dimension);
    }
    if (!bytes)
        return std::nullopt;
    const qsizetype before = positions.size();
    for (int byte = 1; byte <= *bytes; ++byte) {
        const auto address = integer(row, cells.addresses[std::size_t(byte - 1)]);
        if (!address) {
            positions.resize(before);
            return std::nullopt;
        }
        positions.append(*address);
    }
    return key;
}

} // namespace

std::span<const ByteUse> DataArrayMap::uses(int position) const
{
    if (position < 0 || position >= m_size)
        return {};
    const int first = m_useStart[position];
    return std::span<const ByteUse>(m_uses.constData() + first, m_useStart[position + 1] - first);
}

std::span<const int> DataArrayMap::positionsOf(int rule) const
{
    if (rule < 0 || rule >= m_rules.size())
        return {};
    const MapRule &r = m_rules[rule];
    return std::span<const int>(m_positions.constData() + r.firstPosition, r.bytes);
}

ByteCategory DataArrayMap::category(int position) const
{
    int writes = 0;
    bool read = false;
    for (const ByteUse &use : uses(position)) {
        if (m_rules[use.rule].access == ArrayAccess::Write)
            ++writes;
        else
            read = true;
    }
    if (writes > 1)
        return ByteCategory::WrittenTwice;
    if (writes == 1)
        return read ? ByteCategory::WrittenAndRead : ByteCategory::WrittenNotRead;
    return read ? ByteCategory::ReadNotWritten : ByteCategory::Unused;
}

void DataArrayMap::addRule(const MapRule &rule, qsizetype firstPosition)
{
    MapRule &added = m_rules.emplace_back(rule);
    added.firstPosition = int(firstPosition);
    added.bytes = int(m_positions.size() - firstPosition);
    for (qsizetype i = firstPosition; i < m_positions.size(); ++i)
        m_size = std::max(m_size, m_positions[i] + 1);
}

// Sorts the uses by position (a counting sort, which keeps the rule order within a position).
void DataArrayMap::index()
{
    m_useStart.fill(0, m_size + 1);
    int *start = m_useStart.data();
    const int *positions = m_positions.constData();
    for (qsizetype i = 0; i < m_positions.size(); ++i)
        ++start[positions[i] + 1];
    for (int p = 0; p < m_size; ++p)
        start[p + 1] += start[p];
    m_uses.resize(m_positions.size());
    ByteUse *uses = m_uses.data();
    std::vector<int> next(start, start + m_size);
    for (int rule = 0; rule < m_rules.size(); ++rule) {
        const MapRule &r = m_rules[rule];
        for (int byte = 0; byte < r.bytes; ++byte)
            uses[next[std::size_t(positions[r.firstPosition + byte])]++] = ByteUse{rule, byte + 1};
    }
}

DataArrayMap DataArrayMap::of(const ProjectModel &project)
{
    DataArrayMap map;
    const Result<LoRaWanLimits> loRa = readLoRaLimits(project);
    if (!loRa)
        map.m_readFailures.append(Failure::refused(
            loRa.error().file + QStringLiteral(": ") + loRa.error().reason, project.files().parGen));
    const LoRaWanLimits loRaLimits = loRa ? *loRa : LoRaWanLimits{};

    // The lists to read, each with as many rows as its grid holds (the LoRaWAN grids shrink in
    // variable FPort mode); room for all their rules at their largest is made first, so that
    // nothing is moved while the map grows.
    struct ListToRead
    {
        const RuleEditor *editor;
        int list;
        const QList<QXmlStreamAttributes> *rows;
        int count;
    };
    QList<ListToRead> lists;
    qsizetype rules = 0;
    qsizetype positions = 0;
    for (const RuleEditor &editor : ruleEditors()) {
        const XmlSection &section = project.section(editor.file);
        if (section.failed()) {
            Failure read = *section.failure;
            read.file = project.files().*editor.file;
            map.m_readFailures.append(read);
            continue;
        }
        const RuleTableDefinition &definition = editor.definition();
        const bool loRaWan = editor.placement == ArrayPlacement::StartAndCount;
        const int capacity = (loRaWan ? loRaGridRows(loRaLimits.fPortFixed) : definition.rowCount) - 1;
        for (int list = 0; list < 2; ++list) {
            const RuleListDefinition &declared = definition.lists[std::size_t(list)];
            const QList<QXmlStreamAttributes> &rows = section.rows(declared.element);
            const int count = std::min(int(rows.size()), capacity);
            lists.append({&editor, list, &rows, count});
            rules += count;
            // The most bytes one rule may have: the top of its byte count's range, or the
            // eight addresses of a PDO.
            const qint64 largest =
                loRaWan ? columnRange(declared, lora::kNumByteAttribute).high : 8;
            positions += qsizetype(count) * largest;
        }
    }
    map.m_rules.reserve(rules);
    map.m_positions.reserve(positions);

    for (const ListToRead &list : std::as_const(lists)) {
        const RuleEditor &editor = *list.editor;
        const RuleTableDefinition &definition = editor.definition();
        const bool loRaWan = editor.placement == ArrayPlacement::StartAndCount;
        const ListCells cells(definition.lists[std::size_t(list.list)],
                              loRaWan ? lora::kMnemonicAttribute : canopen_names::kMnemonic);
        for (int i = 0; i < list.count; ++i) {
            const QXmlStreamAttributes &row = (*list.rows)[i];
            if (cells.endsList(row))
                break;
            // A disabled LoRaWAN rule moves nothing, whatever its cells hold.
            if (loRaWan && !flagSet(cellText(row, cells.enable).toString()))
                continue;
            const qsizetype first = map.m_positions.size();
            const std::optional<qint32> key =
                loRaWan ? placeLoRaWan(cells, row, loRaLimits.maxPayloadSize, map.m_positions)
                        : placeCanopen(editor.placement, cells, row, map.m_positions);
            if (!key) {
                ++map.m_notMapped;
                continue;
            }
            MapRule rule;
            rule.editor = &editor;
            rule.list = list.list;
            rule.gridRow = i + 1;
            rule.row = rule.gridRow;
            rule.access = editor.access[std::size_t(list.list)];
            rule.mnemonic = cellText(row, cells.mnemonic).toString();
            rule.key = *key;
            map.addRule(rule, first);
        }
    }
    map.index();
    return map;
}

namespace {

// The writers and the readers among the uses of a position, each rule once, in rule order
// (the uses come in rule order); and how many writes there are.
void splitUses(std::span<const ByteUse> uses, const QList<MapRule> &rules, QList<int> &writers,
               QList<int> &readers, int &writes)
{
    writers.clear();
    readers.clear();
    writes = 0;
    for (const ByteUse &use : uses) {
        const bool write = rules[use.rule].access == ArrayAccess::Write;
        writes += write ? 1 : 0;
        QList<int> &rulesOfKind = write ? writers : readers;
        if (rulesOfKind.isEmpty() || rulesOfKind.last() != use.rule)
            rulesOfKind.append(use.rule);
    }
}

// Consecutive positions with the same rules become one finding.
class RunCollector
{
public:
    RunCollector(FindingKind kind, QList<MapFinding> &findings)
        : m_kind(kind), m_findings(findings) {}

    void add(int position, const QList<int> &rules)
    {
        if (m_open && m_findings[m_open - 1].last == position - 1
            && m_findings[m_open - 1].rules == rules) {
            m_findings[m_open - 1].last = position;
            return;
        }
        m_findings.append(MapFinding{m_kind, position, position, rules});
        m_open = int(m_findings.size());
    }

private:
    FindingKind m_kind;
    QList<MapFinding> &m_findings;
    int m_open = 0; // the finding a run may go on in, plus one; 0 for none
};

// Rules sharing a key (an SDO server object in one list, a PDO COB-ID in either list).
void duplicates(const DataArrayMap &map, ArrayPlacement placement, FindingKind kind,
                bool perList, QList<MapFinding> &findings)
{
    struct Keyed
    {
        int list;
        qint32 key;
        int rule;
        auto operator<=>(const Keyed &) const = default;
    };
    QList<Keyed> keyed;
    const QList<MapRule> &rules = map.rules();
    for (int i = 0; i < rules.size(); ++i) {
        if (rules[i].editor->placement == placement)
            keyed.append({perList ? rules[i].list : 0, rules[i].key, i});
    }
    std::sort(keyed.begin(), keyed.end());
    for (qsizetype first = 0; first < keyed.size();) {
        qsizetype end = first + 1;
        while (end < keyed.size() && keyed[end].list == keyed[first].list
               && keyed[end].key == keyed[first].key)
            ++end;
        if (end - first > 1) {
            MapFinding finding{kind, map.size(), -1, {}};
            for (qsizetype k = first; k < end; ++k) {
                finding.rules.append(keyed[k].rule);
                for (const int position : map.positionsOf(keyed[k].rule)) {
                    finding.first = std::min(finding.first, position);
                    finding.last = std::max(finding.last, position);
                }
            }
            findings.append(finding);
        }
        first = end;
    }
}

} // namespace

QList<MapFinding> findFindings(const DataArrayMap &map)
{
    QList<MapFinding> twice;
    QList<MapFinding> unwritten;
    QList<MapFinding> unread;
    RunCollector twiceRuns(FindingKind::WrittenTwice, twice);
    RunCollector unwrittenRuns(FindingKind::ReadNeverWritten, unwritten);
    RunCollector unreadRuns(FindingKind::WrittenNeverRead, unread);
    QList<int> writers;
    QList<int> readers;
    int writes = 0;
    for (int position = 0; position < map.size(); ++position) {
        const std::span<const ByteUse> uses = map.uses(position);
        if (uses.empty())
            continue;
        splitUses(uses, map.rules(), writers, readers, writes);
        if (writes > 1)
            twiceRuns.add(position, writers);
        if (writes == 0)
            unwrittenRuns.add(position, readers);
        if (readers.isEmpty())
            unreadRuns.add(position, writers);
    }

    QList<MapFinding> objects;
    duplicates(map, ArrayPlacement::SdoObject, FindingKind::DuplicateObject, true, objects);
    duplicates(map, ArrayPlacement::Pdo, FindingKind::DuplicateCobId, false, objects);

    QList<MapFinding> findings = twice + objects + unwritten + unread;
    std::stable_sort(findings.begin(), findings.end(),
                     [](const MapFinding &a, const MapFinding &b) {
                         if (a.kind != b.kind)
                             return a.kind < b.kind;
                         if (a.first != b.first)
                             return a.first < b.first;
                         if (a.last != b.last)
                             return a.last < b.last;
                         return a.rules < b.rules;
                     });
    return findings;
}

QString findingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::WrittenTwice:
        return QStringLiteral("written-twice");
    case FindingKind::DuplicateObject:
        return QStringLiteral("duplicate-object");
    case FindingKind::DuplicateCobId:
        return QStringLiteral("duplicate-cob-id");
    case FindingKind::ReadNeverWritten:
        return QStringLiteral("read-never-written");
    case FindingKind::WrittenNeverRead:
        return QStringLiteral("written-never-read");
    }
    return {};
}

bool isConflict(FindingKind kind)
{
    return kind == FindingKind::WrittenTwice || kind == FindingKind::DuplicateObject
           || kind == FindingKind::DuplicateCobId;
}

QList<int> findingPositions(const DataArrayMap &map, const MapFinding &finding)
{
    QList<int> positions;
    if (finding.kind == FindingKind::DuplicateObject || finding.kind == FindingKind::DuplicateCobId) {
        for (const int rule : finding.rules) {
            for (const int position : map.positionsOf(rule))
                positions.append(position);
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    } else {
        for (int position = finding.first; position <= finding.last; ++position)
            positions.append(position);
    }
    return positions;
}

} // namespace swz
