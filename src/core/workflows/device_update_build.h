#pragma once

#include "core/project/project.h"
#include "core/image/device_image.h"
#include "core/workflows/project_check.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace swz {

// What step 8 does before the update window opens, shared by the main window and the
// command-line compile and update: the payload gate, every check the windows run at OK, the
// compile and the save of both bank files. A failure's text is the message to show: the gate's
// first fault (its detail says where and which limit), a window's first fault as that window
// shows it (with its file, list and row), a file that could not be read, the compile's refusal
// (with its place), or a bank file that could not be written (action Write). When the windows'
// checks stop it, windowFaults (if given) receives all their faults. The rows left out are the
// compiler's warnings().
//
// keepKeys, when given, is asked before anything is compiled whether to go on with the LoRaWAN
// address, EUI or keys the device would get other than typed (the project check's warnings,
// each naming its field). When it answers false the build stops there with a Failure that has
// no text (the caller knows what it answered), and the bank files stay as they were. Without
// it (the command line) the build goes on: check lists the same warnings.
using KeepKeysQuestion = std::function<bool(const QList<ProjectFault> &warnings)>;
Result<void> buildDeviceImage(image::DeviceImageCompiler &compiler, const ProjectFiles &files,
                              QList<ProjectFault> *windowFaults = nullptr,
                              const KeepKeysQuestion &keepKeys = {});

} // namespace swz
