#pragma once

#include "core/map/data_array_map.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace swz {

// A rule as the windows name it: "SDO Client, SDO Read, row 3".
QString mapRuleText(const DataArrayMap &map, int rule);
// One byte of a rule: "SDO Client, SDO Read, row 3, byte 2: Boiler temperature".
QString mapUseText(const DataArrayMap &map, const ByteUse &use);
// Every rule on a position, writers first, as the hover over a byte lists them.
QString mapPositionText(const DataArrayMap &map, int position);
// A finding as the window lists it: what it is and which bytes.
QString mapFindingText(const DataArrayMap &map, const MapFinding &finding);

// A finding as the command-line tool prints it, one line without the line end:
// "written-twice: bytes 120-121: SDO_Client_CANopen.xml SDO_Read row 3, PDO_CANopen.xml Receive_PDO row 1".
QString mapFindingLine(const DataArrayMap &map, const MapFinding &finding);
// A finding in JSON: kind, first, last and its rules (file, list, row).
QJsonObject mapFindingJson(const DataArrayMap &map, const MapFinding &finding);
// The whole map in JSON: size, every touched byte with its rules, the findings, not_mapped.
QJsonObject mapJson(const DataArrayMap &map, const QList<MapFinding> &findings);

} // namespace swz
