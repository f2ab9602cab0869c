/*
 * Builds the XML text of small projects for the data-array map tests. Row builders give single
 * LoRaWAN, SDO server, SDO client and PDO rule elements, and section wraps such rows in a root
 * with two named list elements. parGen gives the parameter file, and writeProject writes each
 * non-empty content under its fixed file name in a project folder. All values are passed as text,
 * so tests can give hex, blank or invalid cells.
 */
#pragma once

#include "test_support.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// Small projects for the data-array map: rules as the windows write them, a few to a list.
namespace map_support {

// Writes Address_B1 to Address_B<columns> from positions in order, leaving the rest empty; e.g.
// positions {8, 7} with 4 columns gives B1="8", B2="7", B3="" and B4="". Positions beyond columns
// are not written.
inline QByteArray addresses(const QList<int> &positions, int columns)
{
    QByteArray out;
    for (int byte = 1; byte <= columns; ++byte) {
        const QByteArray value = byte <= positions.size() ? QByteArray::number(positions[byte - 1])
                                                          : QByteArray();
        out += " Address_B" + QByteArray::number(byte) + "=\"" + value + '"';
    }
    return out;
}

// An uplink row with every attribute of the rules file: change on, command and timer off, FPort 1.
inline QByteArray uplink(const QByteArray &start, const QByteArray &count,
                         const QByteArray &enable = "Y", const QByteArray &mnemonic = "")
{
    return "<row Enable=\"" + enable + "\" StartByte=\"" + start + "\" NumByte=\"" + count
           + "\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" FPort=\"1\" Mnemonic=\""
           + mnemonic + "\"/>";
}

// A downlink row with its start, count, FPort 1 and mnemonic.
inline QByteArray downlink(const QByteArray &start, const QByteArray &count,
                           const QByteArray &enable = "Y", const QByteArray &mnemonic = "")
{
    return "<row Enable=\"" + enable + "\" StartByte=\"" + start + "\" NumByte=\"" + count
           + "\" FPort=\"1\" Mnemonic=\"" + mnemonic + "\"/>";
}

// An SDO server rule on an object, one byte per address (1, 2 or 4).
inline QByteArray sdoServer(const QByteArray &index, int subIndex, const QList<int> &positions,
                            const QByteArray &mnemonic = "")
{
    // NByte is the number of positions, written as given even when it is not 1, 2 or 4, so tests
    // can build rules that must not map.
    return "<row Index=\"" + index + "\" SubIndex=\"" + QByteArray::number(subIndex)
           + "\" NByte=\"" + QByteArray::number(positions.size()) + '"' + addresses(positions, 4)
           + " Mnemonic=\"" + mnemonic + "\"/>";
}

// An SDO client rule; write rules carry On_Change.
inline QByteArray sdoClient(bool write, const QList<int> &positions, const QByteArray &mnemonic = "")
{
    // Device, object and poll time are fixed, so rules differ only in count, addresses and the
    // presence of On_Change.
    return "<row Device_ID=\"3\" Index=\"0x6000\" SubIndex=\"1\" NByte=\""
           + QByteArray::number(positions.size()) + "\" Poll_Time=\"500\""
           + (write ? QByteArray(" On_Change=\"N\"") : QByteArray()) + addresses(positions, 4)
           + " Mnemonic=\"" + mnemonic + "\"/>";
}

// A PDO of as many bytes as addresses; transmit PDOs carry Send_Time and On_Change.
inline QByteArray pdo(bool transmit, const QByteArray &cobId, const QList<int> &positions,
                      const QByteArray &mnemonic = "")
{
    // Dimension counts all positions but only eight address columns are written, so nine positions
    // give Dimension 9 with eight addresses. Receive PDOs carry TimeOut instead of Send_Time and
    // On_Change.
    return "<row COB-ID=\"" + cobId + "\" Dimension=\"" + QByteArray::number(positions.size())
           + '"' + addresses(positions, 8)
           + (transmit ? QByteArray(" Send_Time=\"100\" On_Change=\"N\"")
                       : QByteArray(" TimeOut=\"0\""))
           + " Mnemonic=\"" + mnemonic + "\"/>";
}

// A section file with its two lists.
inline QByteArray section(const QByteArray &root, const QByteArray &firstList,
                          const QByteArrayList &firstRows, const QByteArray &secondList,
                          const QByteArrayList &secondRows)
{
    QByteArray out = "<" + root + ">\n";
    // Pairs of references let one loop write both lists without copying their rows.
    const std::pair<const QByteArray &, const QByteArrayList &> lists[] = {
        {firstList, firstRows}, {secondList, secondRows}};
    for (const auto &[name, rows] : lists) {
        out += "  <" + name + ">\n";
        for (const QByteArray &row : rows)
            out += "    " + row + "\n";
        out += "  </" + name + ">\n";
    }
    // Ends with the version comment the rule files carry.
    return out + "</" + root + ">\n<!--SW_VERSION = 1.000-->\n";
}

inline QByteArray loRaFile(const QByteArrayList &uplinks, const QByteArrayList &downlinks)
{
    return section("LoRaWAN_Set_Access", "LoRaWAN_Uplink", uplinks, "LoRaWAN_Downlink", downlinks);
}
inline QByteArray sdoServerFile(const QByteArrayList &reads, const QByteArrayList &writes)
{
    return section("SDO_Server_CANopen", "SDO_Read", reads, "SDO_Write", writes);
}
inline QByteArray sdoClientFile(const QByteArrayList &reads, const QByteArrayList &writes)
{
    return section("SDO_Client_CANopen", "SDO_Read", reads, "SDO_Write", writes);
}
inline QByteArray pdoFile(const QByteArrayList &receive, const QByteArrayList &transmit)
{
    return section("PDO_CANopen", "Receive_PDO", receive, "Transmit_PDO", transmit);
}

// The two elements of ParGen.xml the LoRaWAN rules depend on.
inline QByteArray parGen(int payloadSize = 51, const QByteArray &fPort = "Fixed")
{
    // The defaults give payload 51 in fixed FPort mode, and the fPort text is written as given,
    // blanks included.
    return "<Par_Gen>\n  <LoRa_Payload_Size>" + QByteArray::number(payloadSize)
           + "</LoRa_Payload_Size>\n  <LoRa_FPort>" + fPort + "</LoRa_FPort>\n</Par_Gen>\n";
}

// A project folder in dir with the files given (an empty content leaves the file out).
inline QString writeProject(const QTemporaryDir &dir, const QByteArray &loRa,
                            const QByteArray &server, const QByteArray &client,
                            const QByteArray &pdos, const QByteArray &parameters = parGen())
{
    // Files go under Plant, with a bin folder created beside them.
    const QString folder = dir.filePath(QStringLiteral("Plant"));
    QDir().mkpath(folder + QStringLiteral("/bin"));
    const std::pair<const char *, const QByteArray &> files[] = {
        {"ParGen.xml", parameters},
        {"LoRaWAN_SetAccess.xml", loRa},
        {"SDO_Server_CANopen.xml", server},
        {"SDO_Client_CANopen.xml", client},
        {"PDO_CANopen.xml", pdos},
    };
    for (const auto &[name, content] : files) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        // Removing first lets a test call writeProject again on the same dir without stale files
        // from the previous call.
        QFile::remove(path);
        if (!content.isEmpty())
            testing_support::writeFile(path, content);
    }
    // The folder is what ProjectFiles::of takes.
    return folder;
}

} // namespace map_support
