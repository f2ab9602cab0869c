/*
 * Builds a temporary project folder named Max whose rule files are generated row by row, so each
 * rule gets its own start byte or addresses. The constructor writes the general parameters, then
 * the LoRaWAN rules, the SDO server and client lists and the PDO lists, each through write. The
 * public members give the caller the folder and its paths. The temporary directory removes the
 * files when the object is destroyed.
 */
#pragma once

// A project whose every rule list is full to what its window holds, every rule valid: 256
// uplinks and 256 downlinks of 240 bytes each (payload size 242, fixed FPort), 500 + 500 SDO
// server objects, 256 + 256 SDO client rules of 4 bytes and 30 + 30 PDOs of 8 bytes, spread
// over the whole data array so that they overlap as a busy plant's would.

#include "core/project/project.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

class MaximalMapProject
{
public:
    MaximalMapProject()
    {
        // dir is a member built before this body runs, and one mkpath call creates both Max and
        // Max/bin.
        folder = dir.filePath(QStringLiteral("Max"));
        QDir().mkpath(folder + QStringLiteral("/bin"));
        files = swz::ProjectFiles::of(folder);
        write(files.parGen, "<Par_Gen>\n  <LoRa_Payload_Size>242</LoRa_Payload_Size>\n"
                            "  <LoRa_FPort>Fixed</LoRa_FPort>\n</Par_Gen>\n");

        QByteArray uplinks;
        QByteArray downlinks;
        for (int i = 0; i < 256; ++i) {
            // Start bytes step by 5 and wrap at 1297. Uplink 255 starts at 1275 and downlink 255
            // at (255*7+3)%1297 = 491, so later rows land among earlier ones.
            uplinks += "    <row Enable=\"Y\" StartByte=\"" + QByteArray::number(i * 5 % 1297)
                       + "\" NumByte=\"240\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"60\" "
                         "FPort=\"1\" Mnemonic=\"Uplink " + QByteArray::number(i) + "\"/>\n";
            downlinks += "    <row Enable=\"Y\" StartByte=\"" + QByteArray::number((i * 7 + 3) % 1297)
                         + "\" NumByte=\"240\" FPort=\"1\" Mnemonic=\"Downlink "
                         + QByteArray::number(i) + "\"/>\n";
        }
        write(files.loRaWanRules, "<LoRaWAN_Set_Access>\n  <LoRaWAN_Uplink>\n" + uplinks
                                       + "  </LoRaWAN_Uplink>\n  <LoRaWAN_Downlink>\n" + downlinks
                                       + "  </LoRaWAN_Downlink>\n</LoRaWAN_Set_Access>\n");

        QByteArray server;
        for (const char *list : {"SDO_Read", "SDO_Write"}) {
            server += QByteArray("  <") + list + ">\n";
            for (int i = 0; i < 500; ++i)
                server += "    <row Index=\"0x" + QByteArray::number(0x2000 + i, 16) + "\" SubIndex=\""
                          + (list[4] == 'R' ? "1" : "2") + "\" NByte=\"4\"" + addresses(i * 3, 4)
                          + " Mnemonic=\"Object " + QByteArray::number(i) + "\"/>\n";
            server += QByteArray("  </") + list + ">\n";
        }
        write(files.sdoServer, "<SDO_Server_CANopen>\n" + server + "</SDO_Server_CANopen>\n");

        QByteArray client;
        for (const char *list : {"SDO_Read", "SDO_Write"}) {
            // This bool hides the static write only inside the loop, and the call after the loop
            // reaches the function again. Write rows sit two bytes after read rows: client 1 reads
            // bytes 5 to 8 and writes bytes 7 to 10.
            const bool write = list[4] == 'W';
            client += QByteArray("  <") + list + ">\n";
            for (int i = 0; i < 256; ++i)
                client += "    <row Device_ID=\"3\" Index=\"0x6000\" SubIndex=\"1\" NByte=\"4\" "
                          "Poll_Time=\"500\"" + QByteArray(write ? " On_Change=\"N\"" : "")
                          + addresses(i * 5 + (write ? 2 : 0), 4) + " Mnemonic=\"Client "
                          + QByteArray::number(i) + "\"/>\n";
            client += QByteArray("  </") + list + ">\n";
        }
        write(files.sdoClient, "<SDO_Client_CANopen>\n" + client + "</SDO_Client_CANopen>\n");

        QByteArray pdos;
        for (const char *list : {"Receive_PDO", "Transmit_PDO"}) {
            const bool transmit = list[0] == 'T';
            pdos += QByteArray("  <") + list + ">\n";
            for (int i = 0; i < 30; ++i)
                pdos += "    <row COB-ID=\"" + QByteArray::number((transmit ? 0x200 : 0x180) + i + 1)
                        + "\" Dimension=\"8\"" + addresses(i * 50 + (transmit ? 20 : 0), 8)
                        + (transmit ? " Send_Time=\"100\" On_Change=\"N\"" : " TimeOut=\"0\"")
                        + " Mnemonic=\"PDO " + QByteArray::number(i) + "\"/>\n";
            pdos += QByteArray("  </") + list + ">\n";
        }
        write(files.pdo, "<PDO_CANopen>\n" + pdos + "</PDO_CANopen>\n");
    }

    QTemporaryDir dir;
    QString folder;
    swz::ProjectFiles files;

private:
    // Numbers the attributes from Address_B1 over consecutive bytes from first, wrapping at 1500.
    // Server object 499 starts at 1497 and gets 1497, 1498, 1499 and 0.
    static QByteArray addresses(int first, int bytes)
    {
        QByteArray out;
        for (int byte = 1; byte <= bytes; ++byte)
            out += " Address_B" + QByteArray::number(byte) + "=\""
                   + QByteArray::number((first + byte - 1) % 1500) + '"';
        return out;
    }

    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        // A failed open or a short write ends the process, so no benchmark runs on a partial
        // project.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            std::abort();
    }
};
