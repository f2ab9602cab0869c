// Bank 2's six CANopen rule tables, from the SDO server, SDO client and PDO files.
#include "core/image/device_image.h"

#include "core/canopen/canopen_rules.h"
#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/image/record_buffers.h"
#include "core/image/value_encoders.h"
#include "core/text/text_table.h"
#include "core/project/project_model.h"

#include <cstring>

namespace swz::image {

using namespace canopen_names;

namespace {

// Reads the attributes of one CANopen rule row; the first failure is kept and stops the row.
class RuleRow
{
public:
    // The members are references, not copies, so a RuleRow must not outlive the path, list and row
    // it reads. In loadCanopenRules it lives within one row's iteration.
    RuleRow(const QString &path, const QString &list, int row, const QXmlStreamAttributes &rule)
        : m_path(path), m_list(list), m_row(row), m_rule(rule)
    {
    }

    qint64 number(const QString &attribute, bool wide = false)
    {
        // Once a failure is recorded, every later read returns 0 without looking, so the first
        // missing or malformed attribute is the one reported.
        if (m_error)
            return 0;
        const QXmlStreamAttribute *found = attributeOf(m_rule, attribute);
        if (!found) {
            m_error = uiText(text::kCompileMissingValue).arg(m_path, m_list).arg(m_row).arg(attribute);
            m_errorAttribute = attribute;
            return 0;
        }
        const QString text = found->value().toString();
        const std::optional<qint64> value = wide ? strictNumber64(text) : strictNumber(text);
        if (!value) {
            m_error = uiText(text::kCompileNotANumber).arg(m_path, m_list).arg(m_row).arg(attribute)
                      + QStringLiteral(" \"") + text + u'"';
            m_errorAttribute = attribute;
            return 0;
        }
        return *value;
    }

    // Exactly "Y", as the windows write it.
    bool onChange() const { return m_rule.value(canopen_names::kOnChange) == kFlagYes; }

    bool failed() const { return m_error.has_value(); }
    Failure failure() const
    {
        return Failure::refused(m_error.value_or(QString()), m_path, m_list, m_row,
                                m_errorAttribute);
    }

private:
    const QString &m_path;
    const QString &m_list;
    int m_row;
    const QXmlStreamAttributes &m_rule;
    std::optional<QString> m_error;
    QString m_errorAttribute;
};

void fillSdoEntry(RecordArray &table, int index, RuleRow &row, Placement kind)
{
    const bool client = kind == SdoClientRead || kind == SdoClientWrite;
    // The whole record is zeroed first, so fields this kind leaves unset, such as a server rule's
    // device id and poll time, end up 0.
    std::memset(table.record(index), 0, std::size_t(table.recordSize()));
    if (client)
        table.set(index, sdo::DeviceId, quint64(row.number(kDeviceId)));
    table.set(index, sdo::Index, quint64(row.number(kIndex)));
    table.set(index, sdo::SubIndex, quint64(row.number(kSubIndex)));
    const qint64 nByte = row.number(kNByte);
    table.set(index, sdo::NByte, quint64(nByte));
    if (client)
        table.set(index, sdo::PollTime, quint64(row.number(kPollTime, true)));
    // Mode is 0 for server and client reads, 1 for a server write or a client write without
    // OnChange, and 3 for a client write with OnChange.
    quint64 mode = 0;
    if (kind == SdoServerWrite)
        mode = 1;
    else if (kind == SdoClientWrite)
        mode = row.onChange() ? 3 : 1;
    table.set(index, sdo::Mode, mode);
    // Only the addresses within the rule's length are read; the others may be empty.
    table.set(index, sdo::AddressB1, quint64(row.number(addressAttribute(1))));
    // NByte decides which addresses are read: 1 reads B1 only, 2 or 3 read B1 and B2, and 4 or
    // more read all four. With NByte 2, B3 and B4 stay 0 from the memset.
    if (nByte >= 2)
        table.set(index, sdo::AddressB2, quint64(row.number(addressAttribute(2))));
    if (nByte >= 4) {
        table.set(index, sdo::AddressB3, quint64(row.number(addressAttribute(3))));
        table.set(index, sdo::AddressB4, quint64(row.number(addressAttribute(4))));
    }
}

void fillPdoEntry(RecordArray &table, int index, RuleRow &row, Placement kind)
{
    std::memset(table.record(index), 0, std::size_t(table.recordSize()));
    table.set(index, pdo::CobId, quint64(row.number(kCobId, true)));
    const qint64 dimension = row.number(kDimension);
    table.set(index, pdo::Dimension, quint64(dimension));
    // Address k is read when k is 1 or lies within the dimension. With dimension 3, B1 to B3 are
    // read and B4 to B8 stay 0. B1 is read even for dimension 0.
    for (int k = 1; k <= 8; ++k) {
        if (k == 1 || dimension >= k)
            table.set(index, pdo::AddressB1 + (k - 1),
                      quint64(row.number(addressAttribute(k))));
    }
    // A receive PDO puts its timeout in Time and keeps Mode 0. Any other kind puts its send time
    // in Time and sets Mode to 3 on change, or 1 otherwise.
    if (kind == ReceivePdo) {
        table.set(index, pdo::Time, quint64(row.number(kTimeOut, true)));
    } else {
        table.set(index, pdo::Time, quint64(row.number(kSendTime, true)));
        table.set(index, pdo::Mode, row.onChange() ? 3 : 1);
    }
}

} // namespace

void DeviceImageCompiler::resetCanopenTables()
{
    for (RecordArray &table : m_canopen) {
        table.clear();
        // After clear(), each record's unused words are filled with kUnusedWordsByte, so records
        // past the loaded count still carry that filler when they are put into bank 2.
        for (int i = 0; i < table.records(); ++i)
            std::memset(table.record(i) + kUnusedWordsOffset, kUnusedWordsByte, kUnusedWordsWidth);
    }
}

Result<void> DeviceImageCompiler::loadCanopenRules(const ProjectModel &project)
{
    // The six CANopen tables, each file's two lists one after the other.
    const std::span<const RuleSource> sources = ruleSources().first(6);

    // Every count starts at 0, so a table whose file is missing or lacks its list reports no
    // rules.
    for (int p = SdoServerRead; p <= TransmitPdo; ++p)
        m_general.set(0, placementOf(Placement(p)).countField, 0);

    // Each file is read once for its two lists.
    for (std::size_t s = 0; s < sources.size(); s += 2) {
        // A pointer to member picks this source's path out of the project files. Sources s and s+1
        // share that file and its section.
        const QString &path = project.files().*sources[s].file;
        const XmlSection &section = project.section(sources[s].file);
        // A failed file stops the whole compile. A missing one, neither loaded nor failed, just
        // leaves both of its tables empty.
        if (section.failed())
            return unreadable(path, *section.failure);
        if (!section.loaded())
            continue;
        for (std::size_t t = s; t < s + 2; ++t) {
            const RuleSource &source = sources[t];
            RecordArray &table = tableOf(source.table);
            const QString &list = *source.list;
            int count = 0;
            int leftOut = 0;
            int rowNumber = 0;
            // A file without one of its lists has no rules in that list.
            for (const QXmlStreamAttributes &row : section.rows(list)) {
                ++rowNumber;
                // Rows beyond capacity are only counted and become one warning per list after the
                // loop. With capacity 16 and 20 rows, 16 are stored and 4 are reported as left
                // out.
                if (count == table.records()) {
                    ++leftOut;
                    continue;
                }
                RuleRow reader(path, list, rowNumber, row);
                if (table.block() == ImageBlock::SdoRuleEntry)
                    fillSdoEntry(table, count, reader, source.table);
                else
                    fillPdoEntry(table, count, reader, source.table);
                // A row's first bad attribute fails the compile, while warnings already appended
                // for earlier lists stay in m_warnings.
                if (reader.failed())
                    return reader.failure();
                ++count;
            }
            m_general.set(0, placementOf(source.table).countField, quint64(count));
            if (leftOut > 0)
                m_warnings.append(leftOutWarning(path, list, table.records(), leftOut));
        }
    }
    return {};
}

quint32 DeviceImageCompiler::putCanopenTables(quint32 position, ImageBuffer &buffer) const
{
    // The tables go out in m_canopen's order, each starting where the previous one ended, and the
    // position returned is the end of the last.
    for (const RecordArray &table : m_canopen)
        position = putRecords(table, position, buffer);
    return position;
}

} // namespace swz::image
