#pragma once

#include "core/image/device_image.h"
#include "core/project/project.h"

#include <QString>

class QIODevice;

namespace swz {

// Step 8's build for a command: the checks, the compile and the save, with the compiler's
// warnings and any failure written to err the command-line way (every fault of the windows'
// checks as `check` lists it; otherwise the message and its detail). True when both bank files
// are written.
bool buildAndReport(image::DeviceImageCompiler &compiler, const ProjectFiles &files,
                    QIODevice &err);

// `swz8k20-cli compile PROJECT_FOLDER [--quiet]`: step 8 without its window. Runs the payload
// gate and every check of the windows, compiles the section files and writes bin/bank1.bin and
// bin/bank2.bin. Exit status 0 when both files are written, with a line saying so on err
// unless quiet; otherwise 1 with the message (every fault the windows' checks found) on err.
// Warnings go to err as well.
int runCompileCommand(const QString &projectFolder, bool quiet, QIODevice &err);

} // namespace swz
