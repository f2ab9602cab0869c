#pragma once

#include "core/canopen/eds_file.h"

#include <QStringList>

class QIODevice;

namespace swz {

// swz8k20-cli fleet TEMPLATE DEVICES FOLDER [--generate-keys] [--quiet]: one project per row of
// the devices file, made from the template project, with their device images and EDS files and
// the network server's import file, written whole into a new or empty FOLDER. Returns 0, or 1
// with every fault on err (nothing written), or 2 for wrong arguments or a file that cannot be
// read.
int runFleetCommand(const QStringList &arguments, QIODevice &out, QIODevice &err,
                    const EdsClock &clock = systemEdsClock());

} // namespace swz
