/*
 * Checks LoRaWAN rules against the payload size in ParGen.xml and turns the results into
 * user-facing texts. checkPayloadSizes reads the payload size, band and data rate, then walks the
 * enabled uplink rows and records each Num. Byte outside the column's low bound to size less 2.
 * payloadFaultDetail formats the first of those faults. findPayloadOverruns scans both lists
 * against a new payload size, and payloadOverrunWarning lists what it finds. All of them read the
 * project's parsed ParGen and LoRaWAN_SetAccess sections.
 */
#include "core/lorawan/payload_gate.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/params/par_gen.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"

namespace swz {

namespace {

// A data-rate text as the list shows it on one line ("0\t- LoRa: ..." has a tab).
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // simplified() trims the text and collapses each run of whitespace to one space, so "0\t-
    // LoRa" becomes "0 - LoRa".
    return text.simplified();
}

QString listCaption(int list)
{
    return uiText(list == lora::kUplink ? text::kLoRaUplinkTab : text::kLoRaDownlinkTab);
}

} // namespace

PayloadGateResult checkPayloadSizes(const ProjectModel &project)
{
    PayloadGateResult result;

    // Stays 0 when the element is missing or not an integer, which makes the upper bound
    // largestNumByte(0) = -2.
    qint64 maxPayload = 0;
    const XmlLoad &parGen = project.parGen();
    // A ParGen read failure returns before any rule is looked at, with passed still false.
    if (parGen.failed()) {
        result.readFailure = parGen.failure;
        return result;
    }
    if (const std::optional<QString> size = parameterText(parGen, parGenElementName(pargen::LoRaPayloadSize)))
        maxPayload = readIntegerOr(*size, 0);
    result.maxPayload = maxPayload;
    result.band = parameterText(parGen, parGenElementName(pargen::LoRaRfBand)).value_or(QString());
    result.dataRate = parameterText(parGen, parGenElementName(pargen::LoRaDataRate)).value_or(QString());

    const XmlSection &access = project.loRaWanRules();
    if (access.failed()) {
        result.readFailure = access.failure;
        return result;
    }
    // Set before the loaded check so that a project without the LoRaWAN file passes with no
    // faults.
    result.passed = true;
    if (!access.loaded())
        return result;

    // The uplink's byte counts as the window's check takes them.
    const ValueRange numBytes{
        columnRange(loRaWanRulesDefinition().lists[lora::kUplink], lora::kNumByteAttribute).low,
        largestNumByte(maxPayload)};
    // Counts every row from 1, disabled ones included, so that it matches the rule's position in
    // the list.
    int row = 0;
    for (const QXmlStreamAttributes &rule : access.rows(lora::kUplinkList)) {
        ++row;
        // Exactly "Y": the gate is stricter than the compiler, which trims and ignores case.
        if (rule.value(lora::kEnableAttribute) != kFlagYes)
            continue;
        const QString numByteText = rule.value(lora::kNumByteAttribute).toString();
        // A Num. Byte that is not an integer reads as -1, which lies below the range, so it is
        // reported with its stored text.
        const qint64 numByte = readIntegerOr(numByteText, -1);
        if (!numBytes.contains(numByte)) {
            result.faults.append({lora::kUplinkList, row, uiText(text::kMainPayloadTooLarge),
                                  lora::kNumByteAttribute});
            result.numBytes.append(numByteText);
        }
    }
    result.passed = result.faults.isEmpty();
    return result;
}

PayloadGateResult checkPayloadSizes(const ProjectFiles &files)
{
    // Builds a model from the file set and runs the model check on it.
    return checkPayloadSizes(ProjectModel(files));
}

QString payloadFaultDetail(const PayloadGateResult &gate)
{
    if (gate.faults.isEmpty())
        return {};
    const Fault &first = gate.faults.first();
    QString detail = uiText(text::kPayloadFaultDetail)
                         .arg(listCaption(lora::kUplink))
                         .arg(first.row)
                         .arg(gate.numBytes.value(0).isEmpty() ? QStringLiteral("-")
                                                               : gate.numBytes.value(0))
                         .arg(largestNumByte(gate.maxPayload))
                         .arg(gate.maxPayload)
                         .arg(gate.band.isEmpty() ? QStringLiteral("-") : gate.band)
                         .arg(gate.dataRate.isEmpty() ? QStringLiteral("-") : oneLine(gate.dataRate));
    if (gate.faults.size() > 1)
        detail += u'\n' + uiText(text::kPayloadFaultsMore).arg(gate.faults.size() - 1);
    return detail;
}

QList<PayloadOverrun> findPayloadOverruns(const ProjectModel &project, qint64 payloadSize)
{
    QList<PayloadOverrun> overruns;
    const XmlSection &access = project.loRaWanRules();
    // A missing or unreadable file gives no overruns, whereas checkPayloadSizes reports the read
    // failure.
    if (access.failed() || !access.loaded())
        return overruns;
    const qint64 largest = largestNumByte(payloadSize);
    const struct
    {
        int list;
        const QString &name;
    } lists[] = {{lora::kUplink, lora::kUplinkList}, {lora::kDownlink, lora::kDownlinkList}};
    for (const auto &list : lists) {
        int row = 0;
        for (const QXmlStreamAttributes &rule : access.rows(list.name)) {
            ++row;
            // As the window reads the rules: a trimmed "Y" enables one.
            if (!flagSet(rule.value(lora::kEnableAttribute).toString()))
                continue;
            // A non-integer Num. Byte is skipped here rather than reported. With payloadSize 11
            // the largest is 9, so a Num. Byte of 10 is listed.
            const std::optional<qint32> numByte = readInteger(rule.value(lora::kNumByteAttribute));
            if (numByte && *numByte > largest)
                overruns.append({list.list, row, *numByte});
        }
    }
    return overruns;
}

QString payloadOverrunWarning(const QList<PayloadOverrun> &overruns, qint64 payloadSize)
{
    if (overruns.isEmpty())
        return {};
    QString warning = uiText(text::kPayloadShrunkWarning)
                          .arg(payloadSize)
                          .arg(qMax<qint64>(largestNumByte(payloadSize), 0));
    for (const PayloadOverrun &overrun : overruns) {
        warning += u'\n'
                   + uiText(text::kPayloadShrunkRule)
                         .arg(listCaption(overrun.list))
                         .arg(overrun.row)
                         .arg(overrun.numByte);
    }
    return warning;
}

} // namespace swz
