#pragma once

#include "core/map/data_array_map.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace swz {

// UI texts of the map, for the window, the saved picture and the language files.
namespace map_text {
inline constexpr int kCaption = 5200;         // "Data Array Map"
inline constexpr int kButtonHint = 5201;      // the main window's button
inline constexpr int kDescription = 5202;
inline constexpr int kSaveImage = 5203;
inline constexpr int kSaveImageHint = 5204;
inline constexpr int kClose = 5205;
inline constexpr int kCloseHint = 5206;
inline constexpr int kDataArray = 5207;
inline constexpr int kFindings = 5208;
inline constexpr int kRulesOnByte = 5209;     // "Rules on byte %1"
inline constexpr int kFirstCategory = 5210;   // one per ByteCategory, in its order
inline constexpr int kHighlighted = 5215;
inline constexpr int kFirstFinding = 5216;    // one per FindingKind, in its order
inline constexpr int kOneByte = 5221;         // "byte %1"
inline constexpr int kByteRange = 5222;       // "bytes %1 to %2"
inline constexpr int kUse = 5223;             // "%1, %2, row %3, byte %4: %5"
inline constexpr int kWrittenBy = 5224;
inline constexpr int kReadBy = 5225;
inline constexpr int kByte = 5226;            // "Byte %1"
inline constexpr int kSummary = 5227;
inline constexpr int kPngFilter = 5228;
inline constexpr int kSvgFilter = 5229;
// 5230 to 5233: the editors' short names (MapSource::nameText)
inline constexpr int kSaveImageTitle = 5234;
inline constexpr int kRule = 5235;            // "%1, %2, row %3"
inline constexpr int kNoFindings = 5236;
inline constexpr int kDataArrayHint = 5237;
inline constexpr int kWrites = 5238;          // "%1 (writes)"
inline constexpr int kReads = 5239;           // "%1 (reads)"
inline constexpr int kPictureTitle = 5240;    // "Data array map of %1"
inline constexpr int kMore = 5241;            // "and %1 more"
inline constexpr int kNoRules = 5242;
inline constexpr int kFindingsHint = 5243;
inline constexpr int kRulesOnByteHint = 5244;
} // namespace map_text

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
