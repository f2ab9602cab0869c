// Reading the PDO and SDO server files into the writer's tables.
#include "core/canopen/eds_file.h"

#include "core/canopen/canopen_rules.h"
#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/text/text_table.h"
#include "core/project/project_model.h"

#include <algorithm>
#include <limits>

namespace swz {

namespace {

Failure unreadable(const QString &path, const Failure &read)
{
    // The copy is given path, so the message names the file that could not be read. The refusal is
    // then marked unreadable, unlike a row fault.
    Failure located = read;
    located.file = path;
    Failure failure = Failure::refused(fileFailureMessage(located), path);
    failure.unreadable = true;
    return failure;
}

Failure rowFailure(const QString &path, const QString &list, int row, const QString &attribute,
                   const QString &problem)
{
    // The reason text names the row, list, attribute and problem. The refusal also carries list,
    // row and attribute as separate fields.
    const QString reason = uiText(text::kEdsRowFault).arg(row).arg(list, attribute, problem);
    return Failure::refused(fileFailureMessage(Failure::reading(path, reason)), path, list, row,
                            attribute);
}

// Reads a whole-integer attribute of an SDO rule within [low, high]; refused when it is
// missing, no integer or out of range.
Result<qint32> readRuleValue(const QXmlStreamAttributes &rule, const QString &attribute,
                             ValueRange accepted, const QString &range, const QString &path,
                             const QString &list, int row)
{
    // Checks run in order: missing, then not an integer (quoting the text), then out of range
    // (quoting the text and the range label).
    const QXmlStreamAttribute *found = attributeOf(rule, attribute);
    if (!found)
        return rowFailure(path, list, row, attribute, uiText(text::kEdsFaultMissing));
    const QString text = found->value().toString();
    const std::optional<qint32> read = readInteger(text);
    if (!read)
        return rowFailure(path, list, row, attribute, uiText(text::kEdsFaultNotInteger).arg(text));
    if (!accepted.contains(*read))
        return rowFailure(path, list, row, attribute,
                          uiText(text::kEdsFaultNotBetween).arg(text, range));
    return *read;
}

// The value of an attribute, empty when the row does not have it.
QString attributeText(const QXmlStreamAttributes &rule, QStringView name)
{
    const QXmlStreamAttribute *found = attributeOf(rule, name);
    // An empty result lets readIntegerOr fall back to its default when the attribute is missing.
    return found ? found->value().toString() : QString();
}

} // namespace

Result<void> EdsGenerator::readPdoTable()
{
    // Counts restart at zero on every call, so a refused list leaves only the rows read before it
    // counted.
    m_rpdoCount = 0;
    m_tpdoCount = 0;
    const QString &receive = canopen_names::kReceivePdo;
    const QString &transmit = canopen_names::kTransmitPdo;
    // Without a shared project, a model of the files is built for this call only. xml refers into
    // it, so own must live until the return.
    std::optional<ProjectModel> own;
    const XmlSection &xml = (m_project ? *m_project : own.emplace(m_files)).pdo();
    if (xml.failed())
        return unreadable(m_files.pdo, *xml.failure);
    // A section file that is not loaded and has not failed counts as having no PDOs.
    if (!xml.loaded())
        return {};

    auto readList = [this](const QList<QXmlStreamAttributes> &rules, const QString &listName,
                           const RuleListDefinition &declared,
                           std::array<PdoEntry, kMaxPdos> &table,
                           int &count) -> Result<void> {
        const ValueRange dimensions = columnRange(declared, canopen_names::kDimension);
        int row = 0;
        for (const QXmlStreamAttributes &rule : rules) {
            // Rows past the thirtieth in a list are ignored, not refused.
            if (count >= kMaxPdos)
                break;
            ++row;
            PdoEntry entry;
            // A missing or non-integer COB-ID becomes 0, and a missing dimension becomes 8. Only
            // the dimension is checked against a range.
            entry.cobId = readIntegerOr(attributeText(rule, canopen_names::kCobId), 0);
            const QString dimension = attributeText(rule, canopen_names::kDimension);
            entry.dimension = readIntegerOr(dimension, 8);
            // A frame carries 1 to 8 bytes; any other length would describe mapping entries
            // and data bytes that do not exist.
            if (!dimensions.contains(entry.dimension)) {
                return rowFailure(m_files.pdo, listName, row, canopen_names::kDimension,
                                  uiText(text::kEdsFaultNotBetween)
                                      .arg(dimension, uiText(text::kEdsRangeDimension)));
            }
            table[count++] = entry;
        }
        return {};
    };
    const auto &lists = pdoDefinition().lists;
    // The receive list is read first; if it is refused, the transmit list is not read.
    if (Result<void> read = readList(xml.rows(receive), receive, lists[0], m_rpdo, m_rpdoCount);
        !read)
        return read;
    return readList(xml.rows(transmit), transmit, lists[1], m_tpdo, m_tpdoCount);
}

int EdsGenerator::findSdoObject(int index) const
{
    // Hash lookup of the position recorded when the index was first seen, or -1.
    return m_positionOfIndex.value(index, -1);
}

Result<void> EdsGenerator::readSdoObjects()
{
    // Both tables restart empty, so objects from an earlier call are not merged into this one.
    m_sdoObjects.clear();
    m_positionOfIndex.clear();
    const QString &path = m_files.sdoServer;
    const QStringList listNames = {canopen_names::kSdoRead, canopen_names::kSdoWrite};
    std::optional<ProjectModel> own;
    const XmlSection &xml = (m_project ? *m_project : own.emplace(m_files)).sdoServer();
    if (xml.failed())
        return unreadable(path, *xml.failure);
    // An SDO server file that is not loaded means no manufacturer objects, not a failure.
    if (!xml.loaded())
        return {};

    // Any whole number of bytes: the window's check refuses other sizes, the writer only
    // describes them.
    constexpr ValueRange anySize{std::numeric_limits<qint32>::min(),
                                 std::numeric_limits<qint32>::max()};
    // The read list comes before the write list, so a write rule for the same sub-index lands
    // later. The stable sort keeps that order, and mergedEntries then takes the write rule's size.
    for (const bool readonly : {true, false}) {
        const int list = readonly ? 0 : 1;
        const QString &listName = listNames[list];
        // The same ranges as the SDO server window: anything outside would collide with the
        // communication and PDO objects or not fit an object dictionary at all.
        const RuleListDefinition &declared = sdoServerDefinition().lists[std::size_t(list)];
        const ValueRange indexes = columnRange(declared, canopen_names::kIndex);
        const ValueRange subIndexes = columnRange(declared, canopen_names::kSubIndex);
        int row = 0;
        for (const QXmlStreamAttributes &rule : xml.rows(listName)) {
            ++row;
            // The first refused attribute in any row ends the whole read, and objects gathered so
            // far stay in the table.
            const Result<qint32> index = readRuleValue(rule, canopen_names::kIndex, indexes,
                                                       uiText(text::kEdsRangeIndex), path,
                                                       listName, row);
            if (!index)
                return index.error();
            const Result<qint32> sub = readRuleValue(rule, canopen_names::kSubIndex, subIndexes,
                                                     uiText(text::kEdsRangeSubIndex), path,
                                                     listName, row);
            if (!sub)
                return sub.error();
            const Result<qint32> size = readRuleValue(rule, canopen_names::kNByte, anySize,
                                                      QString(), path, listName, row);
            if (!size)
                return size.error();

            SdoSubIndex entry;
            entry.sub = quint8(*sub);
            entry.quantity = *size;
            entry.readonly = readonly;
            // Objects keep the order in which their index first appears. Later rules for the same
            // index are appended unsorted.
            const int position = findSdoObject(*index);
            if (position < 0) {
                // The position is recorded before the append, so it equals the new object's slot.
                m_positionOfIndex.insert(*index, int(m_sdoObjects.size()));
                m_sdoObjects.append({quint16(*index), {entry}});
            } else {
                m_sdoObjects[position].subIndexes.append(entry);
            }
        }
    }
    return {};
}

void EdsGenerator::sortSubIndexes()
{
    for (SdoObject &object : m_sdoObjects) {
        // The sort is stable, so equal sub-indexes keep their read-before-write order.
        std::stable_sort(object.subIndexes.begin(), object.subIndexes.end(),
                         [](const SdoSubIndex &a, const SdoSubIndex &b) { return a.sub < b.sub; });
    }
}

Result<void> EdsGenerator::readAll()
{
    // Cleared here as well, so a PDO failure does not leave objects from a previous build.
    m_sdoObjects.clear();
    m_positionOfIndex.clear();
    if (Result<void> pdos = readPdoTable(); !pdos)
        return pdos;
    if (Result<void> objects = readSdoObjects(); !objects)
        return objects;
    // Sorting must come before composing, since mergedEntries merges only adjacent equal
    // sub-indexes.
    sortSubIndexes();
    return {};
}
} // namespace swz
