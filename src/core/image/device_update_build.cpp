#include "core/image/device_update_build.h"

#include "core/lorawan/payload_gate.h"
#include "core/text/text_table.h"

namespace swz::image {

Result<void> buildDeviceImage(DeviceImageCompiler &compiler, const ProjectFiles &files)
{
    // One reading of the project serves the gate and the compile.
    const ProjectModel project(files);
    const PayloadGateResult gate = checkPayloadSizes(project);
    if (gate.readFailed()) {
        Failure failure = Failure::refused(uiText(text::kCannotReadFile) + gate.readError);
        failure.unreadable = true;
        return failure;
    }
    if (!gate.passed)
        return Failure::refused(gate.faults.first().message);

    // On a refusal the earlier bank files stay as they were.
    if (Result<void> compiled = compiler.compileDeviceImage(project); !compiled)
        return compiled;

    Result<void> saved = compiler.saveDeviceImage(files.binFolder);
    if (!saved) {
        // Step 8's message has always put the reason after a colon on the same line.
        saved.error().text = uiText(text::kCannotWriteFile) + saved.error().file
                             + QStringLiteral(": ") + saved.error().reason;
    }
    return saved;
}

} // namespace swz::image
