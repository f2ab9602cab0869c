/*
 * Describes the LoRaWAN rules window as a two-list rule table whose columns carry their own value
 * ranges, reads the payload size and FPort mode from the parameter file, adapts the table to them
 * and checks its enabled rows. readLoRaLimits returns either the limits or a reading failure;
 * applyLoRaLimits and checkLoRaWanRules take the limits, so the parameter file is read before the
 * table is prepared or checked. The shared definition is built once; uplink rows add trigger flags
 * and a timer, downlink rows hold only start byte, length, FPort and mnemonic.
 */
#include "core/lorawan/lorawan_rules.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/params/par_gen.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"

namespace swz {

namespace {

// The missing text comes before the range here; the overload below lets a column take a range
// without a missing text.
RuleColumn column(RuleColumn::Kind kind, int width, quint32 tint, TextId header, TextId hint,
                  const QString &attribute, const QString &missing = {}, ValueRange range = {})
{
    return {kind, width, tint, header, hint, attribute, missing, range};
}

RuleColumn column(RuleColumn::Kind kind, int width, quint32 tint, TextId header, TextId hint,
                  const QString &attribute, ValueRange range)
{
    return column(kind, width, tint, header, hint, attribute, QString(), range);
}

// The values of the columns. The start byte is a position of the data array; a rule moves at
// most lora::kLargestRule bytes, and no more than the payload size allows (the check and the
// map bound it by that too); the timer runs from 30 s to a day; variable FPorts are 1 to 223.
constexpr ValueRange kStartByteRange{0, lora::kLastStartByte};
// kLargestRule is the ceiling the column declares; checkLoRaWanRules lowers it further to what the
// payload size allows.
constexpr ValueRange kNumByteRange{0, lora::kLargestRule};
constexpr ValueRange kTimeRange{30, 86400};
constexpr ValueRange kFPortRange{1, 223};

constexpr auto kText = RuleColumn::Kind::Text;
constexpr auto kBox = RuleColumn::Kind::CheckBox;

// Columns with a range carry it in the definition; the enable box gets kFlagYes as missing text
// and the trigger boxes get kFlagNo.
RuleTableDefinition makeDefinition()
{
    RuleTableDefinition d;
    d.windowName = QStringLiteral("TFLoRa_Set_Access");
    d.pageControlName = QStringLiteral("PC_LoRa");
    d.clientWidth = 900;
    d.captionText = text::kLoRaCaption;
    d.descriptionText = text::kLoRaDescription;
    d.buttonTexts = text::kLoRaButtons;
    d.buttonHintTexts = text::kLoRaButtonHints;
    d.deleteQuestionText = text::kLoRaDeleteRowQuestion;
    d.rowPrefixText = text::kLoRaErrorRow;
    d.rootElement = QStringLiteral("LoRaWAN_Set_Access");
    d.rowCount = lora::kRowsFixedFPort;
    d.newRowsEnabled = true;

    d.lists[0].gridName = QStringLiteral("ACG_LoRa_Uplink");
    d.lists[0].pageName = QStringLiteral("TS_LoRa_Uplink");
    d.lists[0].tabText = text::kLoRaUplinkTab;
    d.lists[0].rowNumberHeaderText = text::kLoRaUplinkNumberHeader;
    d.lists[0].element = lora::kUplinkList;
    d.lists[0].keyColumn = lora::kStartByte;
    d.lists[0].columns = {
        column(kBox, 50, tint::kEnable, text::kLoRaUplinkEnableHeader,
               text::kLoRaUplinkEnableHint, lora::kEnableAttribute, kFlagYes),
        column(kText, 80, tint::kIdentity, text::kLoRaUplinkStartByteHeader,
               text::kLoRaUplinkStartByteHint, lora::kStartByteAttribute, kStartByteRange),
        column(kText, 80, tint::kIdentity, text::kLoRaUplinkNumByteHeader,
               text::kLoRaUplinkNumByteHint, lora::kNumByteAttribute, kNumByteRange),
        column(kBox, 70, tint::kTrigger, text::kLoRaUplinkOnChangeHeader,
               text::kLoRaUplinkOnChangeHint, lora::kOnChangeAttribute, kFlagNo),
        column(kBox, 55, tint::kTrigger, text::kLoRaUplinkOnCommandHeader,
               text::kLoRaUplinkOnCommandHint, lora::kOnCmdAttribute, kFlagNo),
        column(kBox, 65, tint::kTrigger, text::kLoRaUplinkOnTimerHeader,
               text::kLoRaUplinkOnTimerHint, lora::kOnTimerAttribute, kFlagNo),
        column(kText, 80, tint::kTrigger, text::kLoRaUplinkTimeHeader,
               text::kLoRaUplinkTimeHint, lora::kTimeAttribute, kTimeRange),
        column(kText, 60, tint::kAddress, text::kLoRaUplinkFPortHeader,
               text::kLoRaUplinkFPortHint, lora::kFPortAttribute, kFPortRange),
        column(kText, 280, tint::kWhite, text::kLoRaUplinkMnemonicHeader,
               text::kLoRaUplinkMnemonicHint, lora::kMnemonicAttribute),
    };

    d.lists[1].gridName = QStringLiteral("ACG_LoRa_Downlink");
    d.lists[1].pageName = QStringLiteral("TS_LoRa_Downlink");
    d.lists[1].tabText = text::kLoRaDownlinkTab;
    d.lists[1].rowNumberHeaderText = text::kLoRaDownlinkNumberHeader;
    d.lists[1].element = lora::kDownlinkList;
    d.lists[1].keyColumn = lora::kStartByte;
    // The downlink list has no trigger or timer columns, so its FPort column sits at its own
    // index, kDownFPort.
    d.lists[1].columns = {
        column(kBox, 50, tint::kEnable, text::kLoRaDownlinkEnableHeader,
               text::kLoRaDownlinkEnableHint, lora::kEnableAttribute, kFlagYes),
        column(kText, 80, tint::kIdentity, text::kLoRaDownlinkStartByteHeader,
               text::kLoRaDownlinkStartByteHint, lora::kStartByteAttribute, kStartByteRange),
        column(kText, 80, tint::kIdentity, text::kLoRaDownlinkNumByteHeader,
               text::kLoRaDownlinkNumByteHint, lora::kNumByteAttribute, kNumByteRange),
        column(kText, 60, tint::kAddress, text::kLoRaDownlinkFPortHeader,
               text::kLoRaDownlinkFPortHint, lora::kFPortAttribute, kFPortRange),
        column(kText, 550, tint::kWhite, text::kLoRaDownlinkMnemonicHeader,
               text::kLoRaDownlinkMnemonicHint, lora::kMnemonicAttribute),
    };
    return d;
}

} // namespace

const RuleTableDefinition &loRaWanRulesDefinition()
{
    // Built on the first call and then shared for the rest of the run.
    static const RuleTableDefinition definition = makeDefinition();
    return definition;
}

Result<LoRaWanLimits> readLoRaLimits(const ProjectModel &project)
{
    // Only the two values this window needs; the parameter file has its own reader.
    LoRaWanLimits limits;
    const XmlLoad &xml = project.parGen();
    // A failed read ends here with the parameter file's path and the reason; no limits are
    // returned.
    if (xml.failed())
        return Failure::reading(project.files().parGen, xml.failure->reason);
    // An absent element keeps the default size; a text that is no integer gives 0.
    if (const std::optional<QString> size
        = parameterText(xml, parGenElementName(pargen::LoRaPayloadSize)))
        limits.maxPayloadSize = readIntegerOr(*size, 0);
    const std::optional<QString> fPort = parameterText(xml, parGenElementName(pargen::LoRaFPort));
    // Only "Variable", in any case and with blanks around it, unfixes the port; any other or
    // missing text keeps the default.
    if (fPort && trimBlanks(*fPort).toUpper() == QStringLiteral("VARIABLE"))
        limits.fPortFixed = false;
    return limits;
}

Result<LoRaWanLimits> readLoRaLimits(const QString &parGenPath)
{
    // A model with only the parameter file's path set, which is all the reader above uses.
    ProjectFiles files;
    files.parGen = parGenPath;
    return readLoRaLimits(ProjectModel(files));
}

void applyLoRaLimits(RuleTable &table, const LoRaWanLimits &limits)
{
    // A fixed port hides both FPort columns; prepare then sizes the grid for that mode.
    table.list(lora::kUplink).setColumnHidden(lora::kUpFPort, limits.fPortFixed);
    table.list(lora::kDownlink).setColumnHidden(lora::kDownFPort, limits.fPortFixed);
    table.prepare(loRaGridRows(limits.fPortFixed));
}

Faults checkLoRaWanRules(const RuleTable &table, const LoRaWanLimits &limits)
{
    Faults faults;
    const QString prefix = uiText(loRaWanRulesDefinition().rowPrefixText);
    // One bound serves both lists; it is derived from the payload size and appended to both
    // NumByte messages.
    const qint64 maxNumByte = largestNumByte(limits.maxPayloadSize);
    const QString bound = QString::number(maxNumByte);

    RuleChecker up(table.list(lora::kUplink), prefix, faults);
    const RuleList &uplink = table.list(lora::kUplink);
    up.forEachRule([&](int row) {
        // Disabled rows are skipped, so none of their cells is checked.
        if (!flagSet(uplink.cell(row, lora::kEnable)))
            return;
        up.range(row, lora::kStartByte, uiText(text::kLoRaErrorUplinkStartByte));
        // NumByte keeps the lower bound its column declares but takes the payload-derived upper
        // bound in place of kLargestRule.
        up.range(row, lora::kNumByte, up.declaredRange(lora::kNumByte).low, maxNumByte,
                 uiText(text::kLoRaErrorUplinkNumByte) + bound);
        // The period is checked only for rows sent on the timer.
        if (flagSet(uplink.cell(row, lora::kUpOnTimer)))
            up.range(row, lora::kUpTime, uiText(text::kLoRaErrorUplinkTime));
        // A fixed port leaves the FPort cells hidden and unchecked.
        if (!limits.fPortFixed)
            up.range(row, lora::kUpFPort, uiText(text::kLoRaErrorUplinkFPort));
    });

    RuleChecker down(table.list(lora::kDownlink), prefix, faults);
    const RuleList &downlink = table.list(lora::kDownlink);
    down.forEachRule([&](int row) {
        if (!flagSet(downlink.cell(row, lora::kEnable)))
            return;
        // Downlink rows get the same start-byte and length checks; they have no timer column to
        // check.
        down.range(row, lora::kStartByte, uiText(text::kLoRaErrorDownlinkStartByte));
        down.range(row, lora::kNumByte, down.declaredRange(lora::kNumByte).low, maxNumByte,
                   uiText(text::kLoRaErrorDownlinkNumByte) + bound);
        if (!limits.fPortFixed)
            down.range(row, lora::kDownFPort, uiText(text::kLoRaErrorDownlinkFPort));
    });
    return faults;
}

} // namespace swz
