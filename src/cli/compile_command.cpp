/*
 * Runs step 8's build for the command line. buildAndReport calls buildDeviceImage and turns its
 * outcome into prefixed lines on err. runCompileCommand checks the project folder, builds with a
 * fresh compiler and reports the sizes of the two banks. Compiler warnings are written whether or
 * not the build succeeds.
 */
#include "cli/compile_command.h"
#include "core/project/model_profile.h"

#include "cli/check_command.h"
#include "core/project/project.h"
#include "core/workflows/device_update_build.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace swz {

// When buildDeviceImage fills the fault list, only those faults are written and the failure's own
// message and detail are not.
bool buildAndReport(image::DeviceImageCompiler &compiler, const ProjectFiles &files,
                    QIODevice &err)
{
    // One prefixed line each, for a message and its detail alike.
    auto say = [&err](const QString &text) {
        // A text with embedded line breaks becomes several prefixed lines; empty lines are
        // dropped.
        for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
            err.write("swz8k20-cli: " + line.toUtf8() + '\n');
    };
    QList<ProjectFault> windowFaults;
    const Result<void> built = buildDeviceImage(compiler, files, &windowFaults);
    for (const QString &warning : compiler.warnings())
        say(warning);
    if (built)
        return true;
    if (!windowFaults.isEmpty()) {
        // Every fault, as `check` lists them: one run shows all there is to mend.
        for (const ProjectFault &fault : std::as_const(windowFaults))
            err.write("swz8k20-cli: " + checkFaultLine(fault.file, fault.fault));
        return false;
    }
    say(fileFailureMessage(built.error()));
    say(built.error().detail);
    return false;
}

int runCompileCommand(const QString &projectFolder, bool quiet, QIODevice &err)
{
    // The built-in texts are loaded only when the table is empty, so a table already loaded by the
    // caller is kept.
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    auto say = [&err](const QString &line) { err.write("swz8k20-cli: " + line.toUtf8() + '\n'); };

    if (const std::optional<Failure> refused = projectFolderRefusal(projectFolder)) {
        const QString refusal = fileFailureMessage(*refused);
        say(QStringLiteral("compile: ") + refusal);
        return 1;
    }
    const ProjectFiles files = ProjectFiles::of(QDir::cleanPath(projectFolder));
    image::DeviceImageCompiler compiler;
    if (!buildAndReport(compiler, files, err))
        return 1;
    if (!quiet) {
        // The lengths are read from the compiler after a successful build, so they describe the
        // banks just written.
        say(QStringLiteral("%1 %2 bytes, %3 %4 bytes written")
                .arg(profile::bank1FileName)
                .arg(compiler.bank1().length)
                .arg(profile::bank2FileName)
                .arg(compiler.bank2().length));
    }
    return 0;
}

} // namespace swz
