#include "core/workflows/device_update_build.h"

#include "core/lorawan/payload_gate.h"
#include "core/text/text_table.h"

#include "core/editors/rule_editors.h"

#include <QFileInfo>

namespace swz {

namespace {

// The full path of a section file the check names by its file name.
QString sectionFilePath(const ProjectFiles &files, const QString &fileName)
{
    if (QFileInfo(files.parGen).fileName() == fileName)
        return files.parGen;
    for (const RuleEditor &editor : ruleEditors()) {
        if (QFileInfo(files.*editor.file).fileName() == fileName)
            return files.*editor.file;
    }
    return fileName;
}

} // namespace

Result<void> buildDeviceImage(image::DeviceImageCompiler &compiler, const ProjectFiles &files,
                              QList<ProjectFault> *windowFaults, const KeepKeysQuestion &keepKeys)
{
    // One reading of the project serves the gate, the checks and the compile.
    const ProjectModel project(files);
    const PayloadGateResult gate = checkPayloadSizes(project);
    if (gate.readFailed()) {
        Failure failure = *gate.readFailure;
        failure.unreadable = true;
        return failure;
    }
    if (!gate.passed) {
        const Fault &first = gate.faults.first();
        Failure failure = Failure::refused(first.message, files.loRaWanRules, first.list,
                                           first.row, first.attribute);
        failure.detail = payloadFaultDetail(gate);
        return failure;
    }

    // Nothing a window refuses at OK goes to the device, whoever edited the files. A file the
    // checks cannot read is left to the compile, which reports it as it always has.
    const ProjectCheck checked = checkProjectWindows(project);
    if (!checked.faults.isEmpty()) {
        if (windowFaults)
            *windowFaults = checked.faults;
        const ProjectFault &first = checked.faults.first();
        return Failure::refused(first.fault.message, sectionFilePath(files, first.file),
                                first.fault.list, first.fault.row);
    }

    if (keepKeys && !checked.warnings.isEmpty() && !keepKeys(checked.warnings))
        return Failure();

    // On a refusal the earlier bank files stay as they were.
    if (Result<void> compiled = compiler.compileDeviceImage(project); !compiled)
        return compiled;

    Result<void> saved = compiler.saveDeviceImage(files.binFolder);
    // Step 8's message has always put the reason after a colon on the same line.
    if (!saved)
        saved.error().layout = Failure::Layout::ReasonAfterColon;
    return saved;
}

} // namespace swz
