// The data sheet as a whole, from the tables the readers filled.
#include "core/canopen/eds_file.h"

#include "core/canopen/eds_objects.h"
#include "core/project/model_profile.h"

namespace swz {

using namespace eds;

// Appends findings in order: receive PDOs, transmit PDOs, then manufacturer objects in
// m_sdoObjects order. writeComments prints them in that order from Line2.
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
            // For example, receive PDO i = 2 is object 0x1402 and is reported as PDO 3.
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
        // This fires only when sub-index 0 is not the object's only entry. A 16-bit variable at
        // sub-index 0 next to sub-index 1 yields value 16.
        if (entries.size() > 1 && first.sub == 0 && variableBits(first.quantity) != 8) {
            EdsStrictFinding finding;
            finding.kind = EdsStrictFinding::Kind::WideSubIndex0;
            finding.index = object.index;
            finding.value = quint32(variableBits(first.quantity));
            m_strictFindings.append(finding);
        }
        // The object's last entry sits at sub-index 255.
        if (entries.back().sub == 255) {
            EdsStrictFinding finding;
            finding.kind = EdsStrictFinding::Kind::SubIndex255;
            finding.index = object.index;
            m_strictFindings.append(finding);
        }
    }
}

namespace {

void writeFileInfo(EdsText &out, const QString &fileName, const QDateTime &moment)
{
    // Everything generated is ASCII; only the file name may need the system's code page.
    const QByteArray date = edsDate(moment.date()).toLatin1();
    const QByteArray time = edsTime(moment.time()).toLatin1();
    const QByteArray vendor = profile::makerName.toLocal8Bit();
    out.section("[FileInfo]");
    out.key("FileName", fileName.toLocal8Bit());
    out.key("FileVersion", "1");
    out.key("FileRevision", "0");
    out.key("EDSVersion", "4.0");
    out.key("Description", profile::modelDescription.toLocal8Bit());
    out.key("CreationTime", time);
    out.key("CreationDate", date);
    out.key("CreatedBy", vendor);
    out.key("ModificationTime", time);
    out.key("ModificationDate", date);
    out.key("ModifiedBy", vendor);
}

void writeDeviceInfo(EdsText &out, bool strict, int rpdos, int tpdos)
{
    out.section("[DeviceInfo]");
    out.key("VendorName", profile::makerName.toLocal8Bit());
    out.key("VendorNumber", "0x00");
    out.key("ProductName", profile::modelDescription.toLocal8Bit());
    // The strict form writes a numeric ProductNumber as 0x plus eight hex digits; the profile's
    // product number text then goes to Line1 of the comments.
    if (strict)
        out.key("ProductNumber", "0x", Hex{kStrictProductNumber, 8});
    else
        out.key("ProductNumber", profile::edsProductNumber.toLocal8Bit());
    out.key("RevisionNumber", "0x0");
    out.key("OrderCode", profile::hardwareCode.toLocal8Bit());
    for (const char *rate : {"BaudRate_10", "BaudRate_20", "BaudRate_50", "BaudRate_125",
                             "BaudRate_250", "BaudRate_500"})
        out.key(rate, "1");
    // Every listed baud rate is marked supported except 800.
    out.key("BaudRate_800", "0");
    out.key("BaudRate_1000", "1");
    out.key("DynamicChannelsSupported", "0");
    out.key("GroupMessaging", "0");
    out.key("LSS_Supported", "0");
    out.key("Granularity", "0");
    out.key("SimpleBootUpSlave", "1");
    out.key("SimpleBootUpMaster", "0");
    out.key("NrOfRXPDO", rpdos);
    out.key("NrOfTXPDO", tpdos);
}

void writeComments(EdsText &out, bool strict, const QList<EdsStrictFinding> &findings)
{
    out.section("[Comments]");
    if (!strict) {
        out.key("Lines", "0");
        return;
    }
    // The product code the maker uses, which the numeric ProductNumber cannot carry, and
    // everything the strict form had to leave as the device has it.
    out.key("Lines", int(findings.size()) + 1);
    out.key("Line1", "Product number ", profile::edsProductNumber.toLocal8Bit());
    int line = 2;
    for (const EdsStrictFinding &finding : findings)
        out.key("Line" + QByteArray::number(line++), finding.comment());
}

// The lists of the objects the file describes: dummies, mandatory, optional (the fixed
// communication objects, then the PDO objects) and manufacturer objects.
void writeObjectLists(EdsText &out, int rpdos, int tpdos, const QList<SdoObject> &sdoObjects)
{
    out.section("[DummyUsage]");
    for (int i = 1; i <= 7; ++i)
        out.key(QByteArray("Dummy000") + char('0' + i), "0");
    out.section("[MandatoryObjects]");
    out.key("SupportedObjects", "3");
    out.key("1", "0x1000");
    out.key("2", "0x1001");
    out.key("3", "0x1018");

    out.section("[OptionalObjects]");
    // There are 8 fixed objects plus three per receive PDO (0x1400, 0x1600, 0x7000) and three per
    // transmit PDO; 2 receive and 1 transmit give 17.
    out.key("SupportedObjects", 8 + 3 * rpdos + 3 * tpdos);
    int k = 1;
    for (const int fixed : {0x1005, 0x1006, 0x1008, 0x1014, 0x1016, 0x1017, 0x1029, 0x1280})
        out.key(QByteArray::number(k++), "0x", Hex{quint32(fixed), 4});
    // k carries on from the fixed objects, so the keys run from 1 to SupportedObjects without
    // gaps.
    auto listRange = [&out, &k](int base, int count) {
        for (int i = 0; i < count; ++i)
            out.key(QByteArray::number(k++), "0x", Hex{quint32(base + i), 4});
    };
    listRange(0x1400, rpdos);
    listRange(0x1600, rpdos);
    listRange(0x1800, tpdos);
    listRange(0x1A00, tpdos);
    listRange(0x7000, rpdos);
    listRange(0x7050, tpdos);

    out.section("[ManufacturerObjects]");
    out.key("SupportedObjects", int(sdoObjects.size()));
    // Keys are numbered from 1 in m_sdoObjects order.
    for (int i = 0; i < sdoObjects.size(); ++i)
        out.key(QByteArray::number(i + 1), "0x", Hex{sdoObjects[i].index, 4});
}

} // namespace

QByteArray EdsGenerator::composeText(const QString &fileName, const QDateTime &moment) const
{
    // The comments list whatever m_strictFindings holds at this call, so collectStrictFindings
    // must have run first for strict findings to appear.
    const int r = m_rpdoCount;
    const int t = m_tpdoCount;
    const bool strict = m_form == EdsForm::Strict;
    EdsText out;
    writeFileInfo(out, fileName, moment);
    writeDeviceInfo(out, strict, r, t);
    writeComments(out, strict, m_strictFindings);
    writeObjectLists(out, r, t, m_sdoObjects);

    // The object sections follow the order of the lists above: fixed, receive communication,
    // receive mapping, transmit communication, transmit mapping, receive data, transmit data,
    // manufacturer.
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
