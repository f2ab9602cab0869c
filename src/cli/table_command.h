#pragma once

#include <QStringList>

class QIODevice;

namespace swz {

// `swz8k20-cli table export PROJECT_FOLDER LIST [--output FILE]` and
// `swz8k20-cli table import PROJECT_FOLDER LIST FILE`: one rule list of a project as CSV, out
// and back in. An import runs the check its window runs at OK on the whole file and writes the
// section file only when it passes. Exit status 0 done, 1 refused or failed, 2 wrong arguments.
int runTableCommand(const QStringList &arguments, QIODevice &out, QIODevice &err);

} // namespace swz
