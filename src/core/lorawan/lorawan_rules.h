#pragma once

#include "core/files/failure.h"
#include "core/files/faults.h"
#include "core/rules/rule_table.h"

#include <QString>

namespace swz { class ProjectModel; }

namespace swz {

// Grid columns of the two LoRaWAN lists.
namespace lora {
inline constexpr int kEnable = 1;
inline constexpr int kStartByte = 2;
inline constexpr int kNumByte = 3;
inline constexpr int kUpOnChange = 4;
inline constexpr int kUpOnCmd = 5;
inline constexpr int kUpOnTimer = 6;
inline constexpr int kUpTime = 7;
inline constexpr int kUpFPort = 8;
inline constexpr int kDownFPort = 4;

inline constexpr int kUplink = 0;
inline constexpr int kDownlink = 1;

// The last data array position a start byte may name, and the most bytes one rule moves (a
// frame carries at most 255 bytes of payload, the payload size less 2 for a rule).
inline constexpr int kLastStartByte = 1536;
inline constexpr int kLargestRule = 253;

inline constexpr int kRowsFixedFPort = 257;
inline constexpr int kRowsVariableFPort = 224;

// Element and attribute names of LoRaWAN_SetAccess.xml. The declaration is built from them and
// every reader of the file looks the rows up by them.
inline const QString kUplinkList = QStringLiteral("LoRaWAN_Uplink");
inline const QString kDownlinkList = QStringLiteral("LoRaWAN_Downlink");
inline const QString kEnableAttribute = QStringLiteral("Enable");
inline const QString kStartByteAttribute = QStringLiteral("StartByte");
inline const QString kNumByteAttribute = QStringLiteral("NumByte");
inline const QString kOnChangeAttribute = QStringLiteral("OnChange");
inline const QString kOnCmdAttribute = QStringLiteral("OnCMD");
inline const QString kOnTimerAttribute = QStringLiteral("OnTimer");
inline const QString kTimeAttribute = QStringLiteral("Time");
inline const QString kFPortAttribute = QStringLiteral("FPort");
inline const QString kMnemonicAttribute = QStringLiteral("Mnemonic");
} // namespace lora

// The LoRaWAN uplink and downlink rule lists and LoRaWAN_SetAccess.xml.
const RuleTableDefinition &loRaWanRulesDefinition();

// What the rules depend on in the communication parameters.
struct LoRaWanLimits
{
    qint32 maxPayloadSize = 0; // 0 when unknown
    bool fPortFixed = true;
};

// Reads LoRa_Payload_Size and LoRa_FPort from ParGen.xml. A missing file or element gives
// the defaults; a file that cannot be read fails with the reader's reason.
Result<LoRaWanLimits> readLoRaLimits(const QString &parGenPath);
Result<LoRaWanLimits> readLoRaLimits(const ProjectModel &project);

// The most bytes one rule may move with a payload size: the size less 2. 64-bit, so that a
// huge or negative payload size does not wrap.
inline qint64 largestNumByte(qint64 payloadSize)
{
    return payloadSize - 2;
}

// Grid rows for an FPort mode, header included.
inline int loRaGridRows(bool fPortFixed)
{
    return fPortFixed ? lora::kRowsFixedFPort : lora::kRowsVariableFPort;
}

// Resizes both grids for the FPort mode, hides or shows the FPort columns and prepares every
// row.
void applyLoRaLimits(RuleTable &table, const LoRaWanLimits &limits);

// Checks the enabled rules, uplink list first, in check order.
Faults checkLoRaWanRules(const RuleTable &table, const LoRaWanLimits &limits);

} // namespace swz
