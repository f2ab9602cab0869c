#include "core/lorawan/payload_gate.h"

#include "core/text/text_values.h"
#include "core/files/xml_file.h"
#include "core/lorawan/lora_access.h"
#include "core/project/project_model.h"
#include "core/text/text_table.h"

namespace swz {

namespace {

QString readFailure(const QString &path, const QString &error)
{
    return path + QStringLiteral(": ") + error;
}

} // namespace

PayloadGateResult checkPayloadSizes(const ProjectModel &project)
{
    PayloadGateResult result;

    qint64 maxPayload = 0;
    const XmlLoad &parGen = project.parGen();
    if (parGen.failed()) {
        result.readError = readFailure(project.files().parGen, parGen.error);
        return result;
    }
    if (const std::optional<QString> size = parameterText(parGen, lora::kPayloadSizeElement))
        maxPayload = readIntegerOr(*size, 0);

    const XmlSection &access = project.loRaWanAccess();
    if (access.failed()) {
        result.readError = readFailure(project.files().loRaWanAccess, access.error);
        return result;
    }
    result.passed = true;
    if (!access.loaded())
        return result;

    // The uplink's byte counts as the window's check takes them.
    const ValueRange numBytes{
        columnRange(loRaAccessDefinition().lists[lora::kUplink], lora::kNumByteAttribute).low,
        largestNumByte(maxPayload)};
    int row = 0;
    for (const QXmlStreamAttributes &rule : access.rows(lora::kUplinkList)) {
        ++row;
        // Exactly "Y": the gate is stricter than the compiler, which trims and ignores case.
        if (rule.value(lora::kEnableAttribute) != kFlagYes)
            continue;
        const qint64 numByte = readIntegerOr(rule.value(lora::kNumByteAttribute).toString(), -1);
        if (!numBytes.contains(numByte))
            result.faults.append({lora::kUplinkList, row, uiText(text::kMainPayloadTooLarge)});
    }
    result.passed = result.faults.isEmpty();
    return result;
}

PayloadGateResult checkPayloadSizes(const ProjectFiles &files)
{
    return checkPayloadSizes(ProjectModel(files));
}

} // namespace swz
