/*
 * Turns the project's PDO file and SDO server file into a CANopen EDS data sheet, built in memory
 * as ASCII text with CR LF line ends. EdsGenerator::readAll fills the receive and transmit PDO
 * tables and groups the SDO rules by index into manufacturer objects, sorted by sub-index.
 * composeText then streams everything through one EdsText in a fixed order: the info and listing
 * sections, the fixed communication objects, the PDO communication, mapping and data objects, and
 * the manufacturer objects. In strict form, collectStrictFindings runs before composing, and its
 * findings become [Comments] lines and warnings. strictWarnings and the failure place describe the
 * files as of the last buildText call.
 */
#include "canopen/eds_file.h"

#include "common/model_profile.h"
#include "common/text_values.h"
#include "common/xml_file.h"
#include "lang/text_table.h"

#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace swz {

namespace {

// The file as it is built: ASCII bytes, line by line with CR LF; every section is followed by
// one empty line. Written straight into one buffer, because a maximal project has thousands of
// sections.
class EdsText
{
public:
    // 1 << 19 is 524288 bytes, reserved so that appending the sections of a large project rarely
    // makes the buffer grow.
    EdsText() { m_text.reserve(1 << 19); }

    // "[XXXX]" or "[XXXXsubN]" with the index in four upper-case hexadecimal digits and the
    // sub-index without leading zeros.
    void object(int index) { openSection(index, -1); }
    // For example, sub(0x1016, 2) opens "[1016sub2]" after closing the section before it.
    void sub(int index, int subIndex) { openSection(index, subIndex); }
    // Takes the whole bracketed line as given, for example "[FileInfo]", and closes the open
    // section first so that section keeps its empty line.
    void section(QByteArrayView name)
    {
        closeSection();
        line(name);
        m_open = true;
    }

    // One "name=value" line; the value is made of the parts given.
    template <typename... Parts>
    void key(QByteArrayView name, const Parts &...parts)
    {
        // Name and parts are appended unchanged, so a CR or LF inside a part would start a line of
        // its own; buildText refuses file names holding control characters for this reason.
        m_text.append(name);
        m_text.append('=');
        (append(parts), ...);
        m_text.append("\r\n");
    }

    // The closing empty line of the last section, then the final empty line.
    QByteArray finish()
    {
        // closeSection ends the last section with its empty line, and one more CR LF adds the
        // file's final empty line. The buffer is moved out rather than copied.
        closeSection();
        m_text.append("\r\n");
        return std::move(m_text);
    }

    // Parts of a value: text, a decimal number, or a number in fixed-width hexadecimal.
    struct Hex
    {
        // Printed without a "0x" prefix; callers that want one pass "0x" as an earlier part.
        quint32 value;
        // The minimum width; shorter values get leading zeros. For example, Hex{0x80, 8} gives
        // 00000080, and a longer value is never cut.
        int digits;
    };
    void append(QByteArrayView text) { m_text.append(text); }
    void append(const char *text) { m_text.append(text); }
    void append(const QByteArray &text) { m_text.append(text); }
    // The magnitude is taken in unsigned arithmetic so the most negative int does not overflow.
    // For -5, quint32(-5) is 0xFFFFFFFB and 0 minus that is 5; for INT_MIN, it gives 2147483648.
    void append(int number)
    {
        if (number < 0)
            m_text.append('-');
        appendDigits(number < 0 ? quint32(0) - quint32(number) : quint32(number), 10, 1);
    }
    void append(Hex hex) { appendDigits(hex.value, 16, hex.digits); }

private:
    void line(QByteArrayView text)
    {
        m_text.append(text);
        m_text.append("\r\n");
    }
    // Adds the empty line only while a section is open, so a second call adds nothing. The first
    // section of the file therefore gets no empty line before it.
    void closeSection()
    {
        if (m_open)
            m_text.append("\r\n");
        m_open = false;
    }
    // The sub-index is written in hexadecimal with at least one digit, so openSection(0x1400, 10)
    // writes "[1400subA]".
    void openSection(int index, int subIndex)
    {
        closeSection();
        m_text.append('[');
        append(Hex{quint32(index), 4});
        if (subIndex >= 0) {
            m_text.append("sub");
            append(Hex{quint32(subIndex), 1});
        }
        m_text.append("]\r\n");
        m_open = true;
    }

    // Upper-case digits, with leading zeros up to minDigits.
    void appendDigits(quint32 value, quint32 base, int minDigits)
    {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        // A 32-bit value has at most 10 decimal digits, and at most 8 hexadecimal digits here,
        // because base is only ever 10 or 16.
        char digits[32];
        int n = 0;
        // Digits are collected least significant first and written in reverse. The do-while makes
        // zero give "0". For example, 0x1A in base 16 collects 'A', '1'; with minDigits 4 this
        // writes 001A.
        do {
            digits[n++] = kDigits[value % base];
            value /= base;
        } while (value != 0);
        for (int pad = n; pad < minDigits; ++pad)
            m_text.append('0');
        while (n > 0)
            m_text.append(digits[--n]);
    }

    QByteArray m_text;
    // True between opening a section and the empty line that closes it.
    bool m_open = false;
};

using Hex = EdsText::Hex;

// ProductNumber of the strict form: CiA 306 wants a number there, and the model has no numeric
// product code; its product code travels in [Comments] instead.
constexpr quint32 kStrictProductNumber = 0;

// The keys of a plain variable of the communication and PDO objects; an empty default leaves
// the DefaultValue line out.
template <typename... Default>
void variable(EdsText &out, QByteArrayView name, const char *dataType, const char *access,
              const char *pdoMapping, const Default &...defaultValue)
{
    // The keys come out in this fixed order: name, ObjectType 0x07, data type, access, the
    // optional DefaultValue, and PDOMapping.
    out.key("ParameterName", name);
    out.key("ObjectType", "0x07");
    out.key("DataType", dataType);
    out.key("AccessType", access);
    // The default may be several parts joined into one value, such as "0x" followed by a Hex.
    if constexpr (sizeof...(Default) > 0)
        out.key("DefaultValue", defaultValue...);
    out.key("PDOMapping", pdoMapping);
}

// The header of an array or record object; subNumber must equal the number of sub sections written
// after it. 0x1016 has 3 (subs 0 to 2), 0x1018 has 5, 0x1029 has 2 and 0x1280 has 4.
void record(EdsText &out, int subNumber, QByteArrayView name, const char *objectType)
{
    out.key("SubNumber", subNumber);
    out.key("ParameterName", name);
    out.key("ObjectType", objectType);
}

// Independent of the project: the same objects and values are written for every file.
void writeFixedObjects(EdsText &out)
{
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
    // No default is passed for the four identity entries, so their sections have no DefaultValue
    // line.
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

// n is the 1-based PDO number and index is 0x1400 or 0x1800 plus n minus 1. A COB-ID of 0x181 is
// written as DefaultValue=0x00000181.
void writeCommunicationObject(EdsText &out, int index, bool receive, int n, const PdoEntry &pdo)
{
    out.object(index);
    out.key("SubNumber", 4);
    out.key("ParameterName",
            receive ? "Receive PDO Communication Parameter " : "Transmit PDO Communication Parameter ",
            n);
    out.key("ObjectType", "0x09");
    out.sub(index, 0);
    variable(out, "Number of Entries", "0x0005", "ro", "0", "0x03");
    out.sub(index, 1);
    variable(out, "COB-ID", "0x0007", "rw", "0", "0x", Hex{quint32(pdo.cobId), 8});
    out.sub(index, 2);
    variable(out, "Transmission Type", "0x0005", "rw", "0", "0xFE");
    out.sub(index, 3);
    variable(out, "Inhibit Time", "0x0006", "rw", "0", "0x0");
}

// Each mapping entry packs the data object's index (4 hex digits), sub-index k (2 digits) and bit
// length 08. For mapped 0x7000 and k 3, this gives 0x70000308.
void writeMappingObject(EdsText &out, int index, int mapped, bool receive, int n,
                        const PdoEntry &pdo)
{
    const int d = pdo.dimension;
    out.object(index);
    // Sub 0 plus one sub per mapped byte; Read_PDO_Table keeps dimension between 1 and 8.
    out.key("SubNumber", d + 1);
    // The receive name carries no number, unlike the three other PDO object names; master
    // tools have been reading it so.
    if (receive)
        out.key("ParameterName", "Receive PDO Mapping Parameter");
    else
        out.key("ParameterName", "Transmit PDO Mapping Parameter ", n);
    out.key("ObjectType", "0x09");
    out.sub(index, 0);
    variable(out, "Number of Entries", "0x0005", "ro", "0", "0x", Hex{quint32(d), 2});
    for (int k = 1; k <= d; ++k) {
        // Sub-index k of the data object, 8 bits long.
        out.sub(index, k);
        variable(out, "Mapping Entry " + QByteArray::number(k), "0x0007", "ro", "0", "0x",
                 Hex{quint32(mapped), 4}, Hex{quint32(k), 2}, "08");
    }
}

// Holds one 8-bit variable (0x0005) per PDO byte, PDO mappable. Receive sub-entries use access rww
// and transmit ones use rwr, while sub 0 is ro for receive and rw for transmit.
void writeDataObject(EdsText &out, int index, bool receive, int n, const PdoEntry &pdo)
{
    const int d = pdo.dimension;
    out.object(index);
    out.key("SubNumber", d + 1);
    out.key("ParameterName", receive ? "RPDO" : "TPDO", n);
    out.key("ObjectType", "0x08");
    out.sub(index, 0);
    variable(out, "Number of Entries", "0x0005", receive ? "ro" : "rw", "0", "0x",
             Hex{quint32(d), 2});
    // n never exceeds the count read, which stops at kMaxPdos, so a name is always found. For
    // receive PDO 1, sub 2 is named b2.
    const QByteArray prefix = edsDataPrefix(receive, n).toLatin1();
    for (int k = 1; k <= d; ++k) {
        out.sub(index, k);
        variable(out, prefix + QByteArray::number(k), "0x0005", receive ? "rww" : "rwr", "1",
                 "0x00");
    }
}

// One entry of a manufacturer object as the file describes it.
struct ManufacturerEntry
{
    // Sub-index, 0 to 255 as read.
    int sub;
    // The NByte value of the rule, any qint32; only 1 and 2 get narrower types.
    qint32 quantity;
    // True only when every rule merged into this entry came from the read list.
    bool readonly;
};
using ManufacturerEntries = QVarLengthArray<ManufacturerEntry, 16>;

// One entry per sub-index: rules that name the same sub-index twice (in both lists, or twice
// in one) become one entry, writable when any of them is a write rule, with the size of the
// last of them. Two sections of one name would make strict readers refuse the file. The rules
// are sorted by sub-index already.
ManufacturerEntries mergedEntries(const SDO_Index &object)
{
    // Merging relies on duplicates being adjacent, which Sort_Sub_Indexs ensures. For example,
    // (sub 1, 2 bytes, read) followed by (sub 1, 4 bytes, write) gives one entry: sub 1, 4 bytes,
    // writable.
    ManufacturerEntries entries;
    for (const SDO_Sub_Type &rule : object.Sub_Indexs) {
        if (!entries.isEmpty() && entries.last().sub == rule.Sub) {
            entries.last().quantity = rule.Quantity;
            entries.last().readonly = entries.last().readonly && rule.Readonly;
        } else {
            entries.append({rule.Sub, rule.Quantity, rule.Readonly});
        }
    }
    return entries;
}

// The data type and value range of an application variable, from the rule's size; any size
// but 1 and 2 is described as 32 bits, the widest the device keeps.
void variableValue(EdsText &out, qint32 quantity)
{
    // Sizes such as 0, 3 or -1 fall through to the 32-bit description as well.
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

// Must agree with variableValue: 1 gives 8 bits, 2 gives 16 bits, anything else 32 bits.
int variableBits(qint32 quantity)
{
    return quantity == 1 ? 8 : quantity == 2 ? 16 : 32;
}

void writeApplicationVariable(EdsText &out, const ManufacturerEntry &entry)
{
    out.key("ParameterName", "Application Variable");
    out.key("ObjectType", "0x7");
    variableValue(out, entry.quantity);
    out.key("AccessType", entry.readonly ? "ro" : "rw");
    out.key("PDOMapping", "0");
}

// An object without entries writes no section. Read_SDO_Objects creates each object with one rule,
// so this case does not come from it.
void writeManufacturerObject(EdsText &out, const SDO_Index &object, EdsForm form)
{
    const ManufacturerEntries entries = mergedEntries(object);
    if (entries.isEmpty())
        return;
    const int first = entries.front().sub;
    const int last = entries.back().sub;
    const int count = int(entries.size());

    // Only in strict form; the plain form writes the record with its single sub 0, as below.
    if (form == EdsForm::Strict && count == 1 && first == 0) {
        // The device answers this object on sub-index 0 alone, which is what a plain variable
        // is; strict readers take a record with nothing but its sub-index 0 for a mistake.
        out.object(object.Index);
        writeApplicationVariable(out, entries.front());
        return;
    }

    out.object(object.Index);
    // When sub 0 is one of the entries it is already counted. Otherwise a generated sub 0 is
    // added. For example, entries at subs 1 and 3 give SubNumber 3 and a sub 0 whose default is
    // 0x03.
    out.key("SubNumber", first == 0 ? count : count + 1);
    out.key("ParameterName", "App Vars");
    out.key("ObjectType", "0x9");
    if (first != 0) {
        out.sub(object.Index, 0);
        out.key("ParameterName", "Largest Sub-Index supported");
        out.key("ObjectType", "0x7");
        out.key("DataType", "0x0005");
        out.key("AccessType", "ro");
        // The highest sub-index, since entries are sorted; sub 255 gives 0xFF.
        out.key("DefaultValue", "0x", Hex{quint32(last), 2});
        out.key("PDOMapping", "0");
    }
    for (const ManufacturerEntry &entry : entries) {
        out.sub(object.Index, entry.sub);
        writeApplicationVariable(out, entry);
    }
}

QString readFailure(const QString &path, const QString &reason)
{
    return uiText(kTextCannotReadFile) + path + QStringLiteral(": ") + reason;
}

// The place names only the file, with row 0 and its last field set to true. The project check
// treats such a place as an unreadable file rather than a row fault.
QString unreadable(FailurePlace &place, const QString &path, const QString &reason)
{
    place = {path, {}, 0, {}, true};
    return readFailure(path, reason);
}

// Points the place at one row and attribute of one list, so the project check can list it beside
// that file's other faults.
QString rowFailure(FailurePlace &place, const QString &path, const QString &list, int row,
                   const QString &attribute, const QString &problem)
{
    place = {path, list, row, attribute};
    // The three-argument arg fills %2 to %4 in one pass, so a % sequence inside the quoted file
    // value is not replaced again. A result looks like "row 3 of SDO_Read, attribute Index:
    // missing".
    return readFailure(path, QStringLiteral("row %1 of %2, attribute %3: %4")
                                 .arg(row)
                                 .arg(list, attribute, problem));
}

// Reads a whole-integer attribute of an SDO rule within [low, high]; the message when it is
// missing, no integer or out of range.
std::optional<QString> readRuleValue(const QXmlStreamAttributes &rule, const QString &attribute,
                                     qint64 low, qint64 high, const QString &range,
                                     const QString &path, const QString &list, int row,
                                     qint32 &value, FailurePlace &place)
{
    // Checks run in order: missing, then not an integer, then out of range. Each failure sets the
    // place and returns its message.
    const QXmlStreamAttribute *found = attributeOf(rule, attribute);
    if (!found)
        return rowFailure(place, path, list, row, attribute, QStringLiteral("missing"));
    const QString text = found->value().toString();
    const std::optional<qint32> read = readInteger(text);
    if (!read)
        return rowFailure(place, path, list, row, attribute,
                          QStringLiteral("\"%1\" is not an integer").arg(text));
    if (*read < low || *read > high)
        return rowFailure(place, path, list, row, attribute,
                          QStringLiteral("\"%1\" is not between %2").arg(text, range));
    // value is written only on success, so after a failure the caller's variable keeps what it
    // held.
    value = *read;
    return std::nullopt;
}

// The value of an attribute, empty when the row does not have it.
QString attributeText(const QXmlStreamAttributes &rule, QStringView name)
{
    // A missing attribute and an empty one give the same empty text.
    const QXmlStreamAttribute *found = attributeOf(rule, name);
    return found ? found->value().toString() : QString();
}

} // namespace

// Reads the local date and time anew at each call. The constructor falls back to it when it is
// given an empty clock.
EdsClock systemEdsClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

// Writes month, day and four-digit year, each zero-padded and joined by hyphens; month 3, day 5
// begins 03-05-.
QString edsDate(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

// For example, 0:07 gives 12:07AM, 12:30 gives 12:30PM and 13:05 gives 01:05PM.
QString edsTime(const QTime &time)
{
    const int hour = time.hour();
    // 0 is midnight (12 AM) and 12 is noon (12 PM); neither is written as 00.
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2%3")
        .arg(shown, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Receive PDO 1 gives b and transmit PDO 11 gives ca. An n outside 1 to kMaxPdos gives an empty
// prefix.
QString edsDataPrefix(bool receive, int n)
{
    // Receive 8, 9, 10 are j, k, i; the two-letter series skip the second letters j and k.
    static const char *const kReceive[] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",
                                           "k",  "i",  "aa", "ab", "ac", "ad", "ae", "af",
                                           "ag", "ah", "ai", "al", "am", "an", "ao", "ap",
                                           "aq", "ar", "as", "at", "au", "av"};
    static const char *const kTransmit[] = {"l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",
                                            "t",  "u",  "ca", "cb", "cc", "cd", "ce", "cf",
                                            "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp",
                                            "cq", "cr", "cs", "ct", "cu", "cv"};
    if (n < 1 || n > EdsGenerator::kMaxPdos)
        return QString();
    return QLatin1String(receive ? kReceive[n - 1] : kTransmit[n - 1]);
}

// A COB-ID with bit 31 or bit 29 set is never flagged. Otherwise only the 11-bit identifier is
// tested against the ranges. 0x7F and 0x601 are flagged; 0x181, 0x580 and 0x80000001 are not.
bool isRestrictedPdoCobId(quint32 cobId)
{
    constexpr quint32 kNotValid = 0x80000000u;
    constexpr quint32 kExtendedFrame = 0x20000000u;
    if (cobId & (kNotValid | kExtendedFrame))
        return false;
    // Bits 11 to 28 are ignored, so 0x00000881 is tested as 0x081.
    const quint32 canId = cobId & 0x7FFu;
    return canId <= 0x7F || (canId >= 0x101 && canId <= 0x180) || (canId >= 0x581 && canId <= 0x5FF)
           || (canId >= 0x601 && canId <= 0x67F) || (canId >= 0x6E0 && canId <= 0x6FF)
           || canId >= 0x701;
}

// The ASCII text of one [Comments] line. For a reserved COB-ID on receive PDO 2 with value 0x7F,
// it gives "RPDO 2 (object 0x1401) COB-ID 0x0000007F is reserved in CiA 301".
QByteArray EdsStrictFinding::comment() const
{
    const QByteArray object = "0x" + QByteArray::number(index, 16).toUpper().rightJustified(4, '0');
    switch (kind) {
    case Kind::WideSubIndex0:
        return "Object " + object + " sub-index 0 is a " + QByteArray::number(value)
               + "-bit variable beside other sub-indexes, not the 8-bit number of entries";
    case Kind::SubIndex255:
        return "Object " + object + " sub-index 255 is reserved in CiA 301";
    case Kind::ReservedCobId:
        return QByteArray(receive ? "RPDO " : "TPDO ") + QByteArray::number(pdo) + " (object "
               + object + ") COB-ID 0x"
               + QByteArray::number(value, 16).toUpper().rightJustified(8, '0')
               + " is reserved in CiA 301";
    }
    // Reached only for a kind outside the three enumerators.
    return QByteArray();
}

QString EdsStrictFinding::warning() const
{
    // The index in four upper-case hexadecimal digits without a 0x prefix; the numbers are filled
    // into the translated texts.
    const QString object = QStringLiteral("%1").arg(index, 4, 16, QLatin1Char('0')).toUpper();
    switch (kind) {
    case Kind::WideSubIndex0:
        return uiText(kTextEdsWideSubIndex0).arg(object).arg(value);
    case Kind::SubIndex255:
        return uiText(kTextEdsSubIndex255).arg(object);
    case Kind::ReservedCobId:
        return uiText(receive ? kTextEdsReservedReceiveCobId : kTextEdsReservedTransmitCobId)
            .arg(pdo)
            .arg(QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper());
    }
    return QString();
}

// Keeps the first kEdsWarningsShown lines. When there are more, a last line carries the count of
// those left out: with three extra warnings, it receives 3.
QString edsStrictWarningMessage(const QStringList &warnings)
{
    QStringList shown = warnings.mid(0, kEdsWarningsShown);
    if (warnings.size() > kEdsWarningsShown)
        shown << uiText(kTextEdsMoreWarnings).arg(warnings.size() - kEdsWarningsShown);
    return shown.join(QLatin1Char('\n'));
}

EdsGenerator::EdsGenerator(ProjectFiles files, EdsClock clock)
    : m_files(std::move(files))
    , m_clock(clock ? std::move(clock) : systemEdsClock())
{
}

// The counts and the place are reset first. A failing file therefore leaves no PDOs from an
// earlier call, and a file the loader reports as neither failed nor loaded simply gives zero PDOs.
std::optional<QString> EdsGenerator::Read_PDO_Table()
{
    m_rpdoCount = 0;
    m_tpdoCount = 0;
    m_failurePlace = {};
    const QString receive = QStringLiteral("Receive_PDO");
    const QString transmit = QStringLiteral("Transmit_PDO");
    const XmlRowLists xml = loadXmlRowLists(m_files.pdo, {receive, transmit});
    if (xml.failed())
        return unreadable(m_failurePlace, m_files.pdo, xml.error);
    if (!xml.loaded())
        return std::nullopt;

    auto readList = [this](const QList<QXmlStreamAttributes> &rules, const QString &listName,
                           std::array<PdoEntry, kMaxPdos> &table,
                           int &count) -> std::optional<QString> {
        int row = 0;
        for (const QXmlStreamAttributes &rule : rules) {
            // Rules beyond kMaxPdos in a list are dropped without a message, and the rest of that
            // list is not read.
            if (count >= kMaxPdos)
                break;
            // Rows are numbered from 1 within each list, as they appear in the messages.
            ++row;
            PdoEntry entry;
            entry.cobId = readIntegerOr(attributeText(rule, u"COB-ID"), 0);
            const QString dimension = attributeText(rule, u"Dimension");
            entry.dimension = readIntegerOr(dimension, 8);
            // A frame carries 1 to 8 bytes; any other length would describe mapping entries
            // and data bytes that do not exist.
            if (entry.dimension < 1 || entry.dimension > 8) {
                return rowFailure(m_failurePlace, m_files.pdo, listName, row,
                                  QStringLiteral("Dimension"),
                                  QStringLiteral("\"%1\" is not between 1 and 8").arg(dimension));
            }
            // An entry is stored only after its dimension passed, so on failure the count covers
            // only the rules before it.
            table[count++] = entry;
        }
        return std::nullopt;
    };
    // A failure in the receive list returns before the transmit list is read, leaving m_tpdoCount
    // at 0.
    if (auto failure = readList(xml.lists[0], receive, m_rpdo, m_rpdoCount))
        return failure;
    return readList(xml.lists[1], transmit, m_tpdo, m_tpdoCount);
}

// Returns the position in m_sdoObjects, or -1 for an index not seen yet.
int EdsGenerator::Find_SDO_Index(int index) const
{
    return m_positionOfIndex.value(index, -1);
}

// Read rules are taken first and marked read-only, then write rules. Objects keep the order their
// index first appears in. For example, Read(0x2000 sub 1), Write(0x2001 sub 0), Write(0x2000 sub
// 2) give 0x2000 with subs 1 and 2, then 0x2001.
std::optional<QString> EdsGenerator::Read_SDO_Objects()
{
    m_sdoObjects.clear();
    m_positionOfIndex.clear();
    m_failurePlace = {};
    const QString &path = m_files.sdoServer;
    const QStringList listNames = {QStringLiteral("SDO_Read"), QStringLiteral("SDO_Write")};
    const XmlRowLists xml = loadXmlRowLists(path, listNames);
    if (xml.failed())
        return unreadable(m_failurePlace, path, xml.error);
    if (!xml.loaded())
        return std::nullopt;

    for (const bool readonly : {true, false}) {
        const QString &listName = listNames[readonly ? 0 : 1];
        int row = 0;
        for (const QXmlStreamAttributes &rule : xml.lists[readonly ? 0 : 1]) {
            ++row;
            // The same ranges as the SDO server window: anything outside would collide with
            // the communication and PDO objects or not fit an object dictionary at all.
            qint32 index = 0;
            qint32 sub = 0;
            qint32 size = 0;
            if (auto failure = readRuleValue(rule, QStringLiteral("Index"), 0x2000, 0x5FFF,
                                             QStringLiteral("0x2000 and 0x5FFF"), path, listName,
                                             row, index, m_failurePlace))
                return failure;
            if (auto failure = readRuleValue(rule, QStringLiteral("SubIndex"), 0, 255,
                                             QStringLiteral("0x00 and 0xFF"), path, listName, row,
                                             sub, m_failurePlace))
                return failure;
            // Any qint32 passes; only variableValue interprets the size.
            if (auto failure = readRuleValue(rule, QStringLiteral("NByte"),
                                             std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max(), QString(), path,
                                             listName, row, size, m_failurePlace))
                return failure;

            SDO_Sub_Type entry;
            // The range check above keeps sub within 0 to 255, so the narrowing loses nothing.
            entry.Sub = quint8(sub);
            entry.Quantity = size;
            entry.Readonly = readonly;
            const int position = Find_SDO_Index(index);
            if (position < 0) {
                // The position is recorded before the append, so it equals the new object's place
                // in m_sdoObjects.
                m_positionOfIndex.insert(index, int(m_sdoObjects.size()));
                m_sdoObjects.append({quint16(index), {entry}});
            } else {
                m_sdoObjects[position].Sub_Indexs.append(entry);
            }
        }
    }
    return std::nullopt;
}

// The stable sort keeps file order among equal sub-indexes, so read rules stay before write rules.
// In mergedEntries, the size of the last of them wins.
void EdsGenerator::Sort_Sub_Indexs()
{
    for (SDO_Index &object : m_sdoObjects) {
        std::stable_sort(object.Sub_Indexs.begin(), object.Sub_Indexs.end(),
                         [](const SDO_Sub_Type &a, const SDO_Sub_Type &b) { return a.Sub < b.Sub; });
    }
}

// The SDO data is cleared before the PDO file is read, so a PDO failure leaves no objects from an
// earlier call.
std::optional<QString> EdsGenerator::readAll()
{
    m_sdoObjects.clear();
    m_positionOfIndex.clear();
    if (auto failure = Read_PDO_Table())
        return failure;
    if (auto failure = Read_SDO_Objects())
        return failure;
    Sort_Sub_Indexs();
    return std::nullopt;
}

// path only supplies the name for the FileName key; an empty path gives an empty name. Findings
// are cleared first so a failed build leaves none from an earlier build.
std::optional<QString> EdsGenerator::buildText(const QString &path, QByteArray &text)
{
    m_strictFindings.clear();
    // The name goes into the data sheet's FileName line; a line break there would start lines
    // of its own.
    const QString fileName = QFileInfo(path).fileName();
    for (const QChar c : fileName) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return uiText(kTextCannotWriteFile) + path + QStringLiteral("\n")
                   + QStringLiteral("The file name holds a line break or another control character, "
                                    "which the EDS file cannot carry");
    }
    if (auto failure = readAll())
        return failure;
    // Findings must exist before composing, because the [Comments] section writes them.
    if (m_form == EdsForm::Strict)
        collectStrictFindings();
    // The clock is read once, so the creation and modification keys carry the same moment.
    text = composeText(fileName, m_clock());
    return std::nullopt;
}

// Findings are added per PDO in table order, then per manufacturer object in first-seen order.
// Receive PDO i uses object 0x1400 + i and transmit PDO i uses 0x1800 + i.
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

    for (const SDO_Index &object : m_sdoObjects) {
        const ManufacturerEntries entries = mergedEntries(object);
        if (entries.isEmpty())
            continue;
        // Sub-index 0 of an object with more entries is read as the number of entries, an
        // 8-bit value; the device keeps its variable there all the same.
        const ManufacturerEntry &first = entries.front();
        // Sub 0 with NByte 2 next to a sub 1 gives a finding with value 16. A lone sub 0 is
        // written as a plain variable in strict form and is not listed.
        if (entries.size() > 1 && first.sub == 0 && variableBits(first.quantity) != 8) {
            EdsStrictFinding finding;
            finding.kind = EdsStrictFinding::Kind::WideSubIndex0;
            finding.index = object.Index;
            finding.value = quint32(variableBits(first.quantity));
            m_strictFindings.append(finding);
        }
        // Entries are sorted, so only the last can be sub 255.
        if (entries.back().sub == 255) {
            EdsStrictFinding finding;
            finding.kind = EdsStrictFinding::Kind::SubIndex255;
            finding.index = object.Index;
            m_strictFindings.append(finding);
        }
    }
}

// Reflects the findings of the last buildText call, which fills them only in strict form.
QStringList EdsGenerator::strictWarnings() const
{
    QStringList warnings;
    for (const EdsStrictFinding &finding : m_strictFindings)
        warnings << finding.warning();
    return warnings;
}

// Nothing is written when reading or building fails; the text is then passed to
// saveFileAtomically.
std::optional<QString> EdsGenerator::Write_EDS_File(const QString &path)
{
    QByteArray text;
    if (auto failure = buildText(path, text))
        return failure;
    if (auto reason = saveFileAtomically(path, text))
        return uiText(kTextCannotWriteFile) + path + QStringLiteral("\n") + *reason;
    return std::nullopt;
}

QByteArray EdsGenerator::composeText(const QString &fileName, const QDateTime &moment) const
{
    // Everything generated is ASCII; only the file name may need the system's code page.
    const QByteArray date = edsDate(moment.date()).toLatin1();
    const QByteArray time = edsTime(moment.time()).toLatin1();
    // Unlike the ASCII date and time, the maker and model texts are converted with the local code
    // page.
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
    // The strict form writes 0x00000000 here; the model's own product code goes to Line1 of
    // [Comments].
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
    // Writes Dummy0001 through Dummy0007, each with the value 0.
    for (int i = 1; i <= 7; ++i)
        out.key(QByteArray("Dummy000") + char('0' + i), "0");
    out.section("[MandatoryObjects]");
    out.key("SupportedObjects", "3");
    out.key("1", "0x1000");
    out.key("2", "0x1001");
    out.key("3", "0x1018");

    out.section("[OptionalObjects]");
    // Eight fixed objects, plus three per receive PDO (0x1400, 0x1600 and 0x7000 plus i) and three
    // per transmit PDO (0x1800, 0x1A00 and 0x7050 plus i). For example, r = 2 and t = 1 give 17,
    // matching the keys listed below.
    out.key("SupportedObjects", 8 + 3 * r + 3 * t);
    int k = 1;
    // k is captured by reference in listRange, so the key numbers run on from 9 without a gap.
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
    // The count and list cover every object read, in first-seen order rather than sorted by index.
    out.key("SupportedObjects", int(m_sdoObjects.size()));
    for (int i = 0; i < m_sdoObjects.size(); ++i)
        out.key(QByteArray::number(i + 1), "0x", Hex{m_sdoObjects[i].Index, 4});

    // The object sections follow the listings, in the order the listing sections name them: fixed,
    // PDO communication, mapping, data, then manufacturer objects.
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
    for (const SDO_Index &object : m_sdoObjects)
        writeManufacturerObject(out, object, m_form);
    return out.finish();
}

} // namespace swz
