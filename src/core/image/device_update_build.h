#pragma once

#include "core/project/project.h"
#include "core/image/device_image.h"

#include <QString>
#include <QStringList>

namespace swz::image {

// What step 8 does before the update window opens, shared by the main window and the
// command-line compile: the payload gate, the compile and the save of both bank files. A
// failure's text is the message to show: the gate's first fault (nothing read or written
// failed), a file that could not be read, the compile's refusal (with its place), or a bank
// file that could not be written (action Write). The rows left out are the compiler's
// warnings().
Result<void> buildDeviceImage(DeviceImageCompiler &compiler, const ProjectFiles &files);

} // namespace swz::image
