/*
 * Describes the LoRaWAN access window as a two-list rule table, reads the payload size and FPort
 * mode from the parameter file, adapts the table to them and checks its enabled rows. The
 * definition is built once and shared; readLoRaLimits yields the limits that applyLoRaLimits and
 * checkLoRaAccess take, so the parameter file is read before the table is prepared or checked.
 * Uplink rows carry trigger flags and a timer, downlink rows do not; both have an FPort column
 * that only counts when the port is variable.
 */
#include "core/lorawan/lora_access.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"

namespace swz {

namespace {

// Bundles one column's kind, width, tint, header and hint texts, the row attribute it is stored
// under and its missing text, which is empty unless given.
RuleColumn column(RuleColumn::Kind kind, int width, quint32 tint, TextId header, TextId hint,
                  const QString &attribute, const QString &missing = {})
{
    return {kind, width, tint, header, hint, attribute, missing};
}

constexpr auto kText = RuleColumn::Kind::Text;
constexpr auto kBox = RuleColumn::Kind::CheckBox;

// Both lists key their rows on the start byte and number them from 0; rowCount starts at the
// fixed-port count, and applyLoRaLimits later prepares the grid for the mode actually read.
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
    d.firstRowNumber = 0;
    d.newRowsEnabled = true;

    d.lists[0].gridName = QStringLiteral("ACG_LoRa_Uplink");
    d.lists[0].pageName = QStringLiteral("TS_LoRa_Uplink");
    d.lists[0].tabText = text::kLoRaUplinkTab;
    d.lists[0].rowNumberHeaderText = text::kLoRaUplinkNumberHeader;
    d.lists[0].element = lora::kUplinkList;
    d.lists[0].keyColumn = lora::kStartByte;
    // The enable box gets kFlagYes as its missing text and the three trigger boxes get kFlagNo;
    // the text columns get none.
    d.lists[0].columns = {
        column(kBox, 50, tint::kEnable, text::kLoRaUplinkEnableHeader,
               text::kLoRaUplinkEnableHint, lora::kEnableAttribute, kFlagYes),
        column(kText, 80, tint::kIdentity, text::kLoRaUplinkStartByteHeader,
               text::kLoRaUplinkStartByteHint, lora::kStartByteAttribute),
        column(kText, 80, tint::kIdentity, text::kLoRaUplinkNumByteHeader,
               text::kLoRaUplinkNumByteHint, lora::kNumByteAttribute),
        column(kBox, 70, tint::kTrigger, text::kLoRaUplinkOnChangeHeader,
               text::kLoRaUplinkOnChangeHint, lora::kOnChangeAttribute, kFlagNo),
        column(kBox, 55, tint::kTrigger, text::kLoRaUplinkOnCommandHeader,
               text::kLoRaUplinkOnCommandHint, lora::kOnCmdAttribute, kFlagNo),
        column(kBox, 65, tint::kTrigger, text::kLoRaUplinkOnTimerHeader,
               text::kLoRaUplinkOnTimerHint, lora::kOnTimerAttribute, kFlagNo),
        column(kText, 80, tint::kTrigger, text::kLoRaUplinkTimeHeader,
               text::kLoRaUplinkTimeHint, lora::kTimeAttribute),
        column(kText, 60, tint::kAddress, text::kLoRaUplinkFPortHeader,
               text::kLoRaUplinkFPortHint, lora::kFPortAttribute),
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
    // index, kDownFPort, rather than kUpFPort.
    d.lists[1].columns = {
        column(kBox, 50, tint::kEnable, text::kLoRaDownlinkEnableHeader,
               text::kLoRaDownlinkEnableHint, lora::kEnableAttribute, kFlagYes),
        column(kText, 80, tint::kIdentity, text::kLoRaDownlinkStartByteHeader,
               text::kLoRaDownlinkStartByteHint, lora::kStartByteAttribute),
        column(kText, 80, tint::kIdentity, text::kLoRaDownlinkNumByteHeader,
               text::kLoRaDownlinkNumByteHint, lora::kNumByteAttribute),
        column(kText, 60, tint::kAddress, text::kLoRaDownlinkFPortHeader,
               text::kLoRaDownlinkFPortHint, lora::kFPortAttribute),
        column(kText, 550, tint::kWhite, text::kLoRaDownlinkMnemonicHeader,
               text::kLoRaDownlinkMnemonicHint, lora::kMnemonicAttribute),
    };
    return d;
}

} // namespace

const RuleTableDefinition &loRaAccessDefinition()
{
    // Built on the first call and then shared by every caller for the rest of the run.
    static const RuleTableDefinition definition = makeDefinition();
    return definition;
}

LoRaParGenRead readLoRaLimits(const ProjectModel &project)
{
    // Only the two values this window needs; the parameter file has its own reader.
    LoRaParGenRead result;
    const XmlLoad &xml = project.parGen();
    // On a failed read the limits keep their defaults and the error text starts with the parameter
    // file's path.
    if (xml.failed()) {
        result.error = project.files().parGen + QStringLiteral(": ") + xml.error;
        return result;
    }
    // An absent element keeps the default size; a text that is no integer gives 0.
    if (const std::optional<QString> size = parameterText(xml, lora::kPayloadSizeElement))
        result.limits.MaxPayloadSize = readIntegerOr(*size, 0);
    const std::optional<QString> fPort = parameterText(xml, lora::kFPortElement);
    // Only "Variable", in any case and with blanks around it, unfixes the port; any other or
    // missing text keeps the default.
    if (fPort && trimBlanks(*fPort).toUpper() == QStringLiteral("VARIABLE"))
        result.limits.FPortFixed = false;
    return result;
}

LoRaParGenRead readLoRaLimits(const QString &parGenPath)
{
    // A model holding only the parameter file's path, which is all the reader above uses.
    ProjectFiles files;
    files.parGen = parGenPath;
    return readLoRaLimits(ProjectModel(files));
}

void applyLoRaLimits(RuleTable &table, const LoRaAccessLimits &limits)
{
    // A fixed port hides both FPort columns; prepare then sizes the grid for that mode.
    table.list(lora::kUplink).setColumnHidden(lora::kUpFPort, limits.FPortFixed);
    table.list(lora::kDownlink).setColumnHidden(lora::kDownFPort, limits.FPortFixed);
    table.prepare(loRaGridRows(limits.FPortFixed));
}

Faults checkLoRaAccess(const RuleTable &table, const LoRaAccessLimits &limits)
{
    Faults faults;
    const QString prefix = uiText(loRaAccessDefinition().rowPrefixText);
    // 64-bit bound: a huge or negative payload size must not wrap.
    const qint64 maxNumByte = qint64(limits.MaxPayloadSize) - 2;
    const QString bound = QString::number(maxNumByte);

    RuleChecker up(table.list(lora::kUplink), prefix, faults);
    const RuleList &uplink = table.list(lora::kUplink);
    up.forEachRule([&](int row) {
        // Disabled rows are not checked at all, whatever their cells hold.
        if (!flagSet(uplink.cell(row, lora::kEnable)))
            return;
        up.range(row, lora::kStartByte, 0, 1536, uiText(text::kLoRaErrorUplinkStartByte));
        up.range(row, lora::kNumByte, 0, maxNumByte, uiText(text::kLoRaErrorUplinkNumByte) + bound);
        // The period is checked only for rows sent on the timer.
        if (flagSet(uplink.cell(row, lora::kUpOnTimer)))
            up.range(row, lora::kUpTime, 30, 86400, uiText(text::kLoRaErrorUplinkTime));
        // With a fixed port the FPort cells are hidden and left unchecked.
        if (!limits.FPortFixed)
            up.range(row, lora::kUpFPort, 1, 223, uiText(text::kLoRaErrorUplinkFPort));
    });

    RuleChecker down(table.list(lora::kDownlink), prefix, faults);
    const RuleList &downlink = table.list(lora::kDownlink);
    down.forEachRule([&](int row) {
        if (!flagSet(downlink.cell(row, lora::kEnable)))
            return;
        down.range(row, lora::kStartByte, 0, 1536, uiText(text::kLoRaErrorDownlinkStartByte));
        down.range(row, lora::kNumByte, 0, maxNumByte,
                   uiText(text::kLoRaErrorDownlinkNumByte) + bound);
        if (!limits.FPortFixed)
            down.range(row, lora::kDownFPort, 1, 223, uiText(text::kLoRaErrorDownlinkFPort));
    });
    return faults;
}

} // namespace swz
