#pragma once

#include "core/files/faults.h"
#include "core/rules/rule_table.h"

namespace swz {

// Size of the data array areas the CANopen rule addresses point into; the last address is
// one less.
inline constexpr qint32 kCanopenArrayBytes = 1500;

// Element and attribute names of the three CANopen section files. The editor declarations are
// built from them, and every reader of the files (image compiler, EDS writer, map) looks the
// rows up by them.
namespace canopen_names {
inline const QString kSdoRead = QStringLiteral("SDO_Read");
inline const QString kSdoWrite = QStringLiteral("SDO_Write");
inline const QString kReceivePdo = QStringLiteral("Receive_PDO");
inline const QString kTransmitPdo = QStringLiteral("Transmit_PDO");
inline const QString kDeviceId = QStringLiteral("Device_ID");
inline const QString kIndex = QStringLiteral("Index");
inline const QString kSubIndex = QStringLiteral("SubIndex");
inline const QString kNByte = QStringLiteral("NByte");
inline const QString kPollTime = QStringLiteral("Poll_Time");
inline const QString kOnChange = QStringLiteral("On_Change");
inline const QString kCobId = QStringLiteral("COB-ID");
inline const QString kDimension = QStringLiteral("Dimension");
inline const QString kTimeOut = QStringLiteral("TimeOut");
inline const QString kSendTime = QStringLiteral("Send_Time");
inline const QString kMnemonic = QStringLiteral("Mnemonic");
// Address_B1 to Address_B8: the data array position of the rule's byte.
QString addressAttribute(int byte);
} // namespace canopen_names

// The three CANopen rule-table editors, each a declaration of its two lists and its file.
const RuleTableDefinition &sdoServerDefinition();
const RuleTableDefinition &sdoClientDefinition();
const RuleTableDefinition &pdoDefinition();

// An SDO rule moves 1, 2 or 4 bytes (its NByte).
bool isSdoSize(qint64 nByte);

// Their checks, first list first, in check order. nByteIn and nByteOut are the sizes of the
// areas of the first and the second list.
Faults checkSdoServer(const RuleTable &table, qint32 nByteIn, qint32 nByteOut);
Faults checkSdoClient(const RuleTable &table, qint32 nByteIn, qint32 nByteOut);
Faults checkPdo(const RuleTable &table, qint32 nByteIn, qint32 nByteOut);

} // namespace swz
