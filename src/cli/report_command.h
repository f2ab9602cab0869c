#pragma once

#include <QStringList>

class QIODevice;

namespace swz {

// `swz8k20-cli report PROJECT_FOLDER OUT.pdf [--show-keys]`: the commissioning report of a
// project as a PDF. Exit status 0 when written (a project with faults too: they are listed on
// its first page), 1 when OUT.pdf cannot be written, 2 for wrong arguments or a folder that is
// no project.
int runReportCommand(const QStringList &arguments, QIODevice &out, QIODevice &err);

// Whether the command line needs Qt Gui (fonts, the PDF writer) for these arguments: the
// report, and the fleet roll-out with reports. It then runs on the offscreen platform unless
// another one is set, so that no display is needed.
bool commandNeedsGui(const QStringList &arguments);

} // namespace swz
