#include "cli/compile_command.h"

#include "cli/check_command.h"
#include "core/project/project.h"
#include "core/workflows/device_update_build.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace swz {

int runCompileCommand(const QString &projectFolder, bool quiet, QIODevice &err)
{
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    auto say = [&err](const QString &line) { err.write("swz8k20-cli: " + line.toUtf8() + '\n'); };

    if (!QFileInfo(projectFolder).isDir()) {
        say(QStringLiteral("compile: not a project folder: ") + projectFolder);
        return 1;
    }
    const ProjectFiles files = ProjectFiles::of(QDir::cleanPath(projectFolder));
    image::DeviceImageCompiler compiler;
    QList<ProjectFault> windowFaults;
    const Result<void> built = buildDeviceImage(compiler, files, &windowFaults);
    for (const QString &warning : compiler.warnings())
        say(warning);
    if (!built) {
        if (!windowFaults.isEmpty()) {
            // Every fault, as `check` lists them: one run shows all there is to mend.
            for (const ProjectFault &fault : std::as_const(windowFaults))
                err.write("swz8k20-cli: " + checkFaultLine(fault.file, fault.fault));
        } else {
            say(fileFailureMessage(built.error()));
            const QString &detail = built.error().detail;
            for (const QString &line : detail.split(u'\n', Qt::SkipEmptyParts))
                say(line);
        }
        return 1;
    }
    if (!quiet) {
        say(QStringLiteral("bank1.bin %1 bytes, bank2.bin %2 bytes written")
                .arg(compiler.bank1().length)
                .arg(compiler.bank2().length));
    }
    return 0;
}

} // namespace swz
