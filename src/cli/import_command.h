#pragma once

#include <QStringList>

class QIODevice;

namespace swz {

// `swz8k20-cli import BANK1 BANK2 FOLDER`: a project made from a device image, written into
// a new or empty FOLDER. What the images do not hold and was filled in as a new project has it
// goes to out, one line each; a refusal to err. Exit status 0, 1 when refused or not written,
// 2 when a file cannot be read or the arguments are wrong.
int runImportCommand(const QStringList &arguments, QIODevice &out, QIODevice &err);

} // namespace swz
