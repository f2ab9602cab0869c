#include "core/image/device_update_build.h"

#include "core/lorawan/payload_gate.h"
#include "core/text/text_table.h"

namespace swz::image {

ImageBuildResult buildDeviceImage(DeviceImageCompiler &compiler, const ProjectFiles &files)
{
    ImageBuildResult result;
    // One reading of the project serves the gate and the compile.
    const ProjectModel project(files);
    const PayloadGateResult gate = checkPayloadSizes(project);
    if (gate.readFailed()) {
        result.outcome = ImageBuildResult::Outcome::ReadFailed;
        result.message = uiText(text::kCannotReadFile) + gate.readError;
        return result;
    }
    if (!gate.passed) {
        result.outcome = ImageBuildResult::Outcome::GateRefused;
        result.message = gate.faults.first().message;
        return result;
    }

    const CompileResult compiled = compiler.compileDeviceImage(project);
    result.warnings = compiled.warnings;
    if (!compiled.ok) {
        // The earlier bank files stay as they were.
        result.outcome = ImageBuildResult::Outcome::CompileFailed;
        result.message = compiled.error;
        return result;
    }

    if (const Result<void> saved = compiler.saveDeviceImage(files.binFolder); !saved) {
        result.outcome = ImageBuildResult::Outcome::SaveFailed;
        // Step 8's message has always put the reason after a colon on the same line.
        result.message = uiText(text::kCannotWriteFile) + saved.error().file + QStringLiteral(": ")
                         + saved.error().reason;
    }
    return result;
}

} // namespace swz::image
