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

QString readFailure(const QString &path, const QString &reason)
{
    return fileFailureMessage(Failure::reading(path, reason));
}

QString unreadable(FailurePlace &place, const QString &path, const QString &reason)
{
    place = {path, {}, 0, {}, true};
    return readFailure(path, reason);
}

QString rowFailure(FailurePlace &place, const QString &path, const QString &list, int row,
                   const QString &attribute, const QString &problem)
{
    place = {path, list, row, attribute};
    return readFailure(path, uiText(text::kEdsRowFault).arg(row).arg(list, attribute, problem));
}

// Reads a whole-integer attribute of an SDO rule within [low, high]; the message when it is
// missing, no integer or out of range.
std::optional<QString> readRuleValue(const QXmlStreamAttributes &rule, const QString &attribute,
                                     qint64 low, qint64 high, const QString &range,
                                     const QString &path, const QString &list, int row,
                                     qint32 &value, FailurePlace &place)
{
    const QXmlStreamAttribute *found = attributeOf(rule, attribute);
    if (!found)
        return rowFailure(place, path, list, row, attribute, uiText(text::kEdsFaultMissing));
    const QString text = found->value().toString();
    const std::optional<qint32> read = readInteger(text);
    if (!read)
        return rowFailure(place, path, list, row, attribute,
                          uiText(text::kEdsFaultNotInteger).arg(text));
    if (*read < low || *read > high)
        return rowFailure(place, path, list, row, attribute,
                          uiText(text::kEdsFaultNotBetween).arg(text, range));
    value = *read;
    return std::nullopt;
}

// The value of an attribute, empty when the row does not have it.
QString attributeText(const QXmlStreamAttributes &rule, QStringView name)
{
    const QXmlStreamAttribute *found = attributeOf(rule, name);
    return found ? found->value().toString() : QString();
}

} // namespace

std::optional<QString> EdsGenerator::readPdoTable()
{
    m_rpdoCount = 0;
    m_tpdoCount = 0;
    m_failurePlace = {};
    const QString &receive = canopen_names::kReceivePdo;
    const QString &transmit = canopen_names::kTransmitPdo;
    std::optional<ProjectModel> own;
    const XmlSection &xml = (m_project ? *m_project : own.emplace(m_files)).pdo();
    if (xml.failed())
        return unreadable(m_failurePlace, m_files.pdo, xml.error);
    if (!xml.loaded())
        return std::nullopt;

    auto readList = [this](const QList<QXmlStreamAttributes> &rules, const QString &listName,
                           std::array<PdoEntry, kMaxPdos> &table,
                           int &count) -> std::optional<QString> {
        int row = 0;
        for (const QXmlStreamAttributes &rule : rules) {
            if (count >= kMaxPdos)
                break;
            ++row;
            PdoEntry entry;
            entry.cobId = readIntegerOr(attributeText(rule, canopen_names::kCobId), 0);
            const QString dimension = attributeText(rule, canopen_names::kDimension);
            entry.dimension = readIntegerOr(dimension, 8);
            // A frame carries 1 to 8 bytes; any other length would describe mapping entries
            // and data bytes that do not exist.
            if (entry.dimension < 1 || entry.dimension > 8) {
                return rowFailure(m_failurePlace, m_files.pdo, listName, row,
                                  canopen_names::kDimension,
                                  uiText(text::kEdsFaultNotBetween)
                                      .arg(dimension, uiText(text::kEdsRangeDimension)));
            }
            table[count++] = entry;
        }
        return std::nullopt;
    };
    if (auto failure = readList(xml.rows(receive), receive, m_rpdo, m_rpdoCount))
        return failure;
    return readList(xml.rows(transmit), transmit, m_tpdo, m_tpdoCount);
}

int EdsGenerator::findSdoObject(int index) const
{
    return m_positionOfIndex.value(index, -1);
}

std::optional<QString> EdsGenerator::readSdoObjects()
{
    m_sdoObjects.clear();
    m_positionOfIndex.clear();
    m_failurePlace = {};
    const QString &path = m_files.sdoServer;
    const QStringList listNames = {canopen_names::kSdoRead, canopen_names::kSdoWrite};
    std::optional<ProjectModel> own;
    const XmlSection &xml = (m_project ? *m_project : own.emplace(m_files)).sdoServer();
    if (xml.failed())
        return unreadable(m_failurePlace, path, xml.error);
    if (!xml.loaded())
        return std::nullopt;

    for (const bool readonly : {true, false}) {
        const QString &listName = listNames[readonly ? 0 : 1];
        int row = 0;
        for (const QXmlStreamAttributes &rule : xml.rows(listName)) {
            ++row;
            // The same ranges as the SDO server window: anything outside would collide with
            // the communication and PDO objects or not fit an object dictionary at all.
            qint32 index = 0;
            qint32 sub = 0;
            qint32 size = 0;
            if (auto failure = readRuleValue(rule, canopen_names::kIndex, 0x2000, 0x5FFF,
                                             uiText(text::kEdsRangeIndex), path, listName,
                                             row, index, m_failurePlace))
                return failure;
            if (auto failure = readRuleValue(rule, canopen_names::kSubIndex, 0, 255,
                                             uiText(text::kEdsRangeSubIndex), path, listName, row,
                                             sub, m_failurePlace))
                return failure;
            if (auto failure = readRuleValue(rule, canopen_names::kNByte,
                                             std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max(), QString(), path,
                                             listName, row, size, m_failurePlace))
                return failure;

            SdoSubIndex entry;
            entry.Sub = quint8(sub);
            entry.Quantity = size;
            entry.Readonly = readonly;
            const int position = findSdoObject(index);
            if (position < 0) {
                m_positionOfIndex.insert(index, int(m_sdoObjects.size()));
                m_sdoObjects.append({quint16(index), {entry}});
            } else {
                m_sdoObjects[position].subIndexes.append(entry);
            }
        }
    }
    return std::nullopt;
}

void EdsGenerator::sortSubIndexes()
{
    for (SdoObject &object : m_sdoObjects) {
        std::stable_sort(object.subIndexes.begin(), object.subIndexes.end(),
                         [](const SdoSubIndex &a, const SdoSubIndex &b) { return a.Sub < b.Sub; });
    }
}

std::optional<QString> EdsGenerator::readAll()
{
    m_sdoObjects.clear();
    m_positionOfIndex.clear();
    if (auto failure = readPdoTable())
        return failure;
    if (auto failure = readSdoObjects())
        return failure;
    sortSubIndexes();
    return std::nullopt;
}
} // namespace swz
