/*
 * Writes the object sections of the data sheet into an EdsText buffer. These are the fixed
 * communication objects, the communication, mapping and data objects of each PDO, and the
 * manufacturer objects built from SDO server rules. Every writer opens a section with out.object
 * or out.sub and then appends keys. Opening a section closes the previous one, so the file's
 * section order is exactly the order of calls. The helpers variable and record emit the key sets
 * shared by many sections. A manufacturer object first goes through mergedEntries, which needs its
 * rules sorted by sub-index, and is then laid out as a plain variable or a record depending on the
 * form and its entries.
 */
#include "core/canopen/eds_objects.h"

#include "core/project/model_profile.h"

namespace swz::eds {

namespace {

// The keys of a plain variable of the communication and PDO objects; an empty default leaves
// the DefaultValue line out.
template <typename... Default>
void variable(EdsText &out, QByteArrayView name, const char *dataType, const char *access,
              const char *pdoMapping, const Default &...defaultValue)
{
    // The key order is fixed. The default's parts are concatenated into one value, so "0x" with
    // Hex{0x181, 8} writes DefaultValue=0x00000181; with no parts the line is left out.
    out.key("ParameterName", name);
    out.key("ObjectType", "0x07");
    out.key("DataType", dataType);
    out.key("AccessType", access);
    if constexpr (sizeof...(Default) > 0)
        out.key("DefaultValue", defaultValue...);
    out.key("PDOMapping", pdoMapping);
}

// SubNumber counts every sub-index including 0; for example, 0x1016 gets 3 for sub-indexes 0, 1
// and 2.
void record(EdsText &out, int subNumber, QByteArrayView name, const char *objectType)
{
    out.key("SubNumber", subNumber);
    out.key("ParameterName", name);
    out.key("ObjectType", objectType);
}

} // namespace

void writeFixedObjects(EdsText &out)
{
    // These sections are the same for every project; only the PDO and manufacturer objects depend
    // on the section files.
    out.object(0x1000);
    variable(out, "Device Type", "0x0007", "const", "0", "0x000101A4");
    out.object(0x1001);
    variable(out, "Error Register", "0x0005", "ro", "0", "0x00");
    out.object(0x1005);
    variable(out, "COB-ID SYNC", "0x0007", "rw", "0", "0x80000080");
    out.object(0x1006);
    variable(out, "Communication Cycle Period", "0x0007", "rw", "0", "0x00000000");
    out.object(0x1008);
    variable(out, "Manufacturer Device Name", "0x0009", "const", "0", "s1");
    out.object(0x1014);
    // The default is written as a $NODEID expression rather than a number, so the reader resolves
    // it against the node ID.
    variable(out, "COB-ID EMCY", "0x0007", "ro", "0", "$NODEID+0x80");
    out.object(0x1016);
    record(out, 3, "Heartbeat Consumer Entries", "0x08");
    out.sub(0x1016, 0);
    variable(out, "Number of Entries", "0x0005", "ro", "0", "0x02");
    out.sub(0x1016, 1);
    variable(out, "Consumer Heartbeat Time 1", "0x0007", "rw", "0", "0x00000000");
    out.sub(0x1016, 2);
    variable(out, "Consumer Heartbeat Time 2", "0x0007", "rw", "0", "0x00000000");
    out.object(0x1017);
    variable(out, "Producer Heartbeat Time", "0x0006", "rw", "0", "0x000003E8");
    out.object(0x1018);
    record(out, 5, "Identity Object", "0x09");
    // Lower-case name and a one-digit default: kept as master tools have always seen them.
    out.sub(0x1018, 0);
    variable(out, "number of entries", "0x0005", "ro", "0", "0x4");
    out.sub(0x1018, 1);
    // No default argument is passed here, so the identity entries get no DefaultValue line.
    variable(out, "Vendor Id", "0x0007", "ro", "0");
    out.sub(0x1018, 2);
    variable(out, "Product Code", "0x0007", "ro", "0");
    out.sub(0x1018, 3);
    variable(out, "Revision number", "0x0007", "ro", "0");
    out.sub(0x1018, 4);
    variable(out, "Serial number", "0x0007", "ro", "0");
    out.object(0x1029);
    record(out, 2, "Error Behaviour", "0x08");
    out.sub(0x1029, 0);
    variable(out, "Number of Entries", "0x0005", "ro", "0", "1");
    out.sub(0x1029, 1);
    variable(out, "Communication Error", "0x0005", "rw", "0", "0x0");
    out.object(0x1280);
    record(out, 4, "Client SDO Parameter 1", "0x09");
    out.sub(0x1280, 0);
    variable(out, "Number of Entries", "0x0005", "ro", "0", "0x03");
    out.sub(0x1280, 1);
    variable(out, "COB-ID Client -> Server", "0x0007", "rw", "0");
    out.sub(0x1280, 2);
    variable(out, "COB-ID Server -> Client", "0x0007", "rw", "0");
    out.sub(0x1280, 3);
    variable(out, "Node ID of the SDO Server", "0x0005", "rw", "0");
}

void writeCommunicationObject(EdsText &out, int index, bool receive, int pdoNumber, const PdoEntry &pdo)
{
    out.object(index);
    out.key("SubNumber", 4);
    out.key("ParameterName",
            receive ? "Receive PDO Communication Parameter " : "Transmit PDO Communication Parameter ",
            pdoNumber);
    out.key("ObjectType", "0x09");
    out.sub(index, 0);
    variable(out, "Number of Entries", "0x0005", "ro", "0", "0x03");
    out.sub(index, 1);
    // The table's signed COB-ID is reinterpreted as 32 bits and padded to eight digits. So 385
    // gives 0x00000181, and -2147483648 gives 0x80000000.
    variable(out, "COB-ID", "0x0007", "rw", "0", "0x", Hex{quint32(pdo.cobId), 8});
    out.sub(index, 2);
    // Transmission type and inhibit time are fixed for every PDO; only the COB-ID comes from the
    // table.
    variable(out, "Transmission Type", "0x0005", "rw", "0", "0xFE");
    out.sub(index, 3);
    variable(out, "Inhibit Time", "0x0006", "rw", "0", "0x0");
}

void writeMappingObject(EdsText &out, int index, int mapped, bool receive, int pdoNumber,
                        const PdoEntry &pdo)
{
    const int d = pdo.dimension;
    out.object(index);
    // SubNumber is the dimension plus sub-index 0, so a dimension of 8 gives 9.
    out.key("SubNumber", d + 1);
    // The receive name carries no number, unlike the three other PDO object names; master
    // tools have been reading it so.
    if (receive)
        out.key("ParameterName", "Receive PDO Mapping Parameter");
    else
        out.key("ParameterName", "Transmit PDO Mapping Parameter ", pdoNumber);
    out.key("ObjectType", "0x09");
    out.sub(index, 0);
    variable(out, "Number of Entries", "0x0005", "ro", "0", "0x", Hex{quint32(d), 2});
    for (int k = 1; k <= d; ++k) {
        // Sub-index k of the data object, 8 bits long.
        out.sub(index, k);
        // Each entry points at object mapped, sub-index k, with a length of 0x08 bits. For
        // example, mapped 0x2001 and k 3 give 0x20010308.
        variable(out, "Mapping Entry " + QByteArray::number(k), "0x0007", "ro", "0", "0x",
                 Hex{quint32(mapped), 4}, Hex{quint32(k), 2}, "08");
    }
}

void writeDataObject(EdsText &out, int index, bool receive, int pdoNumber, const PdoEntry &pdo)
{
    const int d = pdo.dimension;
    out.object(index);
    out.key("SubNumber", d + 1);
    out.key("ParameterName", receive ? "RPDO" : "TPDO", pdoNumber);
    out.key("ObjectType", "0x08");
    out.sub(index, 0);
    // Sub-index 0 is read-only for a receive PDO and writable for a transmit PDO. The data entries
    // below use rww or rwr and are marked mappable.
    variable(out, "Number of Entries", "0x0005", receive ? "ro" : "rw", "0", "0x",
             Hex{quint32(d), 2});
    // Each entry name is the PDO's prefix followed by the entry number.
    const QByteArray prefix = edsDataPrefix(receive, pdoNumber).toLatin1();
    for (int k = 1; k <= d; ++k) {
        out.sub(index, k);
        variable(out, prefix + QByteArray::number(k), "0x0005", receive ? "rww" : "rwr", "1",
                 "0x00");
    }
}


ManufacturerEntries mergedEntries(const SdoObject &object)
{
    // Merging compares only with the previous entry, so equal sub-indexes must be adjacent, which
    // sortSubIndexes provides.
    ManufacturerEntries entries;
    for (const SdoSubIndex &rule : object.subIndexes) {
        // Example: a read rule (sub 1, size 2) followed by a write rule (sub 1, size 4) becomes
        // one entry with sub 1, size 4, writable.
        if (!entries.isEmpty() && entries.last().sub == rule.sub) {
            entries.last().quantity = rule.quantity;
            entries.last().readonly = entries.last().readonly && rule.readonly;
        } else {
            entries.append({rule.sub, rule.quantity, rule.readonly});
        }
    }
    return entries;
}

namespace {

// The data type and value range of an application variable, from the rule's size; any size
// but 1 and 2 is described as 32 bits, the widest the device keeps.
void variableValue(EdsText &out, qint32 quantity)
{
    // Sizes 0, 3 and negative sizes fall to the 32-bit branch, matching variableBits.
    if (quantity == 1) {
        out.key("DataType", "0x0005");
        out.key("LowLimit", "0x00");
        out.key("HighLimit", "0xFF");
        out.key("DefaultValue", "0x00");
    } else if (quantity == 2) {
        out.key("DataType", "0x0006");
        out.key("LowLimit", "0x0000");
        out.key("HighLimit", "0xFFFF");
        out.key("DefaultValue", "0x0000");
    } else {
        out.key("DataType", "0x0007");
        out.key("LowLimit", "0x00000000");
        out.key("HighLimit", "0xFFFFFFFF");
        out.key("DefaultValue", "0x00000000");
    }
}

} // namespace

int variableBits(qint32 quantity)
{
    // Makes the same choice as variableValue, so the width agrees with the DataType written for
    // the same size.
    return quantity == 1 ? 8 : quantity == 2 ? 16 : 32;
}

namespace {

void writeApplicationVariable(EdsText &out, const ManufacturerEntry &entry)
{
    // Writes keys into whatever section the caller has opened; it opens none itself.
    out.key("ParameterName", "Application Variable");
    out.key("ObjectType", "0x7");
    variableValue(out, entry.quantity);
    out.key("AccessType", entry.readonly ? "ro" : "rw");
    out.key("PDOMapping", "0");
}

} // namespace

void writeManufacturerObject(EdsText &out, const SdoObject &object, EdsForm form)
{
    const ManufacturerEntries entries = mergedEntries(object);
    // Nothing at all is written for an object without entries, not even its section header.
    if (entries.isEmpty())
        return;
    // Because the entries are sorted, first and last are the lowest and highest sub-index.
    const int first = entries.front().sub;
    const int last = entries.back().sub;
    const int count = int(entries.size());

    // In the default form, such an object is still written as a record whose only member is its
    // sub-index 0.
    if (form == EdsForm::Strict && count == 1 && first == 0) {
        // The device answers this object on sub-index 0 alone, which is what a plain variable
        // is; strict readers take a record with nothing but its sub-index 0 for a mistake.
        out.object(object.index);
        writeApplicationVariable(out, entries.front());
        return;
    }

    out.object(object.index);
    // When a rule names sub-index 0, that rule becomes the record's sub 0; otherwise a generated
    // sub 0 is added. For example, entries on 1, 2 and 5 give SubNumber 4, while entries on 0 and
    // 3 give SubNumber 2.
    out.key("SubNumber", first == 0 ? count : count + 1);
    out.key("ParameterName", "App Vars");
    out.key("ObjectType", "0x9");
    // The generated sub 0 holds the highest sub-index, not the entry count, because entries may
    // skip numbers. Entries on 1, 2 and 5 give 0x05.
    if (first != 0) {
        out.sub(object.index, 0);
        out.key("ParameterName", "Largest Sub-Index supported");
        out.key("ObjectType", "0x7");
        out.key("DataType", "0x0005");
        out.key("AccessType", "ro");
        out.key("DefaultValue", "0x", Hex{quint32(last), 2});
        out.key("PDOMapping", "0");
    }
    // An entry on sub-index 0 is written as an application variable of its own size, which may be
    // wider than 8 bits.
    for (const ManufacturerEntry &entry : entries) {
        out.sub(object.index, entry.sub);
        writeApplicationVariable(out, entry);
    }
}

} // namespace swz::eds
