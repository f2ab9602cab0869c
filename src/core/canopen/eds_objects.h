#pragma once

// The objects of the data sheet as text: the fixed communication objects, the PDO objects and
// the manufacturer objects of the SDO server rules.

#include "core/canopen/eds_file.h"
#include "core/canopen/eds_text.h"

#include <QVarLengthArray>

namespace swz::eds {

// ProductNumber of the strict form: CiA 306 wants a number there, and the model has no numeric
// product code; its product code travels in [Comments] instead.
inline constexpr quint32 kStrictProductNumber = 0;

void writeFixedObjects(EdsText &out);
void writeCommunicationObject(EdsText &out, int index, bool receive, int pdoNumber, const PdoEntry &pdo);
void writeMappingObject(EdsText &out, int index, int mapped, bool receive, int pdoNumber,
                        const PdoEntry &pdo);
void writeDataObject(EdsText &out, int index, bool receive, int pdoNumber, const PdoEntry &pdo);

// One entry of a manufacturer object as the file describes it.
struct ManufacturerEntry
{
    int sub;
    qint32 quantity;
    bool readonly;
};
using ManufacturerEntries = QVarLengthArray<ManufacturerEntry, 16>;

// One entry per sub-index: rules that name the same sub-index twice (in both lists, or twice
// in one) become one entry, writable when any of them is a write rule, with the size of the
// last of them. Two sections of one name would make strict readers refuse the file. The rules
// are sorted by sub-index already.
ManufacturerEntries mergedEntries(const SdoObject &object);
// The width in bits of the variable a rule's size describes.
int variableBits(qint32 quantity);
void writeManufacturerObject(EdsText &out, const SdoObject &object, EdsForm form);

} // namespace swz::eds
