// The data sheet as a whole, from the tables the readers filled.
#include "core/canopen/eds_file.h"

#include "core/canopen/eds_objects.h"
#include "core/project/model_profile.h"

namespace swz {

using namespace eds;

void EdsGenerator::collectStrictFindings()
{
    // In file order: the PDO communication objects come before the manufacturer objects.
    auto pdoFindings = [this](bool receive, int count, const std::array<PdoEntry, kMaxPdos> &table) {
        for (int i = 0; i < count; ++i) {
            const quint32 cobId = quint32(table[i].cobId);
            if (!isRestrictedPdoCobId(cobId))
                continue;
            EdsStrictFinding finding;
            finding.kind = EdsStrictFinding::Kind::ReservedCobId;
            finding.index = (receive ? 0x1400 : 0x1800) + i;
            finding.pdo = i + 1;
            finding.receive = receive;
            finding.value = cobId;
            m_strictFindings.append(finding);
        }
    };
    pdoFindings(true, m_rpdoCount, m_rpdo);
    pdoFindings(false, m_tpdoCount, m_tpdo);

    for (const SdoObject &object : m_sdoObjects) {
        const ManufacturerEntries entries = mergedEntries(object);
        if (entries.isEmpty())
            continue;
        // Sub-index 0 of an object with more entries is read as the number of entries, an
        // 8-bit value; the device keeps its variable there all the same.
        const ManufacturerEntry &first = entries.front();
        if (entries.size() > 1 && first.sub == 0 && variableBits(first.quantity) != 8) {
            EdsStrictFinding finding;
            finding.kind = EdsStrictFinding::Kind::WideSubIndex0;
            finding.index = object.Index;
            finding.value = quint32(variableBits(first.quantity));
            m_strictFindings.append(finding);
        }
        if (entries.back().sub == 255) {
            EdsStrictFinding finding;
            finding.kind = EdsStrictFinding::Kind::SubIndex255;
            finding.index = object.Index;
            m_strictFindings.append(finding);
        }
    }
}

QByteArray EdsGenerator::composeText(const QString &fileName, const QDateTime &moment) const
{
    // Everything generated is ASCII; only the file name may need the system's code page.
    const QByteArray date = edsDate(moment.date()).toLatin1();
    const QByteArray time = edsTime(moment.time()).toLatin1();
    const QByteArray vendor = profile::makerName.toLocal8Bit();
    const QByteArray description = profile::modelDescription.toLocal8Bit();
    const int r = m_rpdoCount;
    const int t = m_tpdoCount;

    EdsText out;
    out.section("[FileInfo]");
    out.key("FileName", fileName.toLocal8Bit());
    out.key("FileVersion", "1");
    out.key("FileRevision", "0");
    out.key("EDSVersion", "4.0");
    out.key("Description", description);
    out.key("CreationTime", time);
    out.key("CreationDate", date);
    out.key("CreatedBy", vendor);
    out.key("ModificationTime", time);
    out.key("ModificationDate", date);
    out.key("ModifiedBy", vendor);

    out.section("[DeviceInfo]");
    out.key("VendorName", vendor);
    out.key("VendorNumber", "0x00");
    out.key("ProductName", description);
    const bool strict = m_form == EdsForm::Strict;
    if (strict)
        out.key("ProductNumber", "0x", Hex{kStrictProductNumber, 8});
    else
        out.key("ProductNumber", profile::edsProductNumber.toLocal8Bit());
    out.key("RevisionNumber", "0x0");
    out.key("OrderCode", profile::hardwareCode.toLocal8Bit());
    for (const char *rate : {"BaudRate_10", "BaudRate_20", "BaudRate_50", "BaudRate_125",
                             "BaudRate_250", "BaudRate_500"})
        out.key(rate, "1");
    out.key("BaudRate_800", "0");
    out.key("BaudRate_1000", "1");
    out.key("DynamicChannelsSupported", "0");
    out.key("GroupMessaging", "0");
    out.key("LSS_Supported", "0");
    out.key("Granularity", "0");
    out.key("SimpleBootUpSlave", "1");
    out.key("SimpleBootUpMaster", "0");
    out.key("NrOfRXPDO", r);
    out.key("NrOfTXPDO", t);

    out.section("[Comments]");
    if (strict) {
        // The product code the maker uses, which the numeric ProductNumber cannot carry, and
        // everything the strict form had to leave as the device has it.
        out.key("Lines", int(m_strictFindings.size()) + 1);
        out.key("Line1", "Product number ", profile::edsProductNumber.toLocal8Bit());
        int line = 2;
        for (const EdsStrictFinding &finding : m_strictFindings)
            out.key("Line" + QByteArray::number(line++), finding.comment());
    } else {
        out.key("Lines", "0");
    }
    out.section("[DummyUsage]");
    for (int i = 1; i <= 7; ++i)
        out.key(QByteArray("Dummy000") + char('0' + i), "0");
    out.section("[MandatoryObjects]");
    out.key("SupportedObjects", "3");
    out.key("1", "0x1000");
    out.key("2", "0x1001");
    out.key("3", "0x1018");

    out.section("[OptionalObjects]");
    out.key("SupportedObjects", 8 + 3 * r + 3 * t);
    int k = 1;
    for (const int fixed : {0x1005, 0x1006, 0x1008, 0x1014, 0x1016, 0x1017, 0x1029, 0x1280})
        out.key(QByteArray::number(k++), "0x", Hex{quint32(fixed), 4});
    auto listRange = [&out, &k](int base, int count) {
        for (int i = 0; i < count; ++i)
            out.key(QByteArray::number(k++), "0x", Hex{quint32(base + i), 4});
    };
    listRange(0x1400, r);
    listRange(0x1600, r);
    listRange(0x1800, t);
    listRange(0x1A00, t);
    listRange(0x7000, r);
    listRange(0x7050, t);

    out.section("[ManufacturerObjects]");
    out.key("SupportedObjects", int(m_sdoObjects.size()));
    for (int i = 0; i < m_sdoObjects.size(); ++i)
        out.key(QByteArray::number(i + 1), "0x", Hex{m_sdoObjects[i].Index, 4});

    writeFixedObjects(out);
    for (int i = 0; i < r; ++i)
        writeCommunicationObject(out, 0x1400 + i, true, i + 1, m_rpdo[i]);
    for (int i = 0; i < r; ++i)
        writeMappingObject(out, 0x1600 + i, 0x7000 + i, true, i + 1, m_rpdo[i]);
    for (int i = 0; i < t; ++i)
        writeCommunicationObject(out, 0x1800 + i, false, i + 1, m_tpdo[i]);
    for (int i = 0; i < t; ++i)
        writeMappingObject(out, 0x1A00 + i, 0x7050 + i, false, i + 1, m_tpdo[i]);
    for (int i = 0; i < r; ++i)
        writeDataObject(out, 0x7000 + i, true, i + 1, m_rpdo[i]);
    for (int i = 0; i < t; ++i)
        writeDataObject(out, 0x7050 + i, false, i + 1, m_tpdo[i]);
    for (const SdoObject &object : m_sdoObjects)
        writeManufacturerObject(out, object, m_form);
    return out.finish();
}

} // namespace swz
