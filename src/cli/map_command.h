#pragma once

#include <QStringList>

class QIODevice;

namespace swz {

// `swz8k20-cli map PROJECT_FOLDER [--json] [--svg FILE]`: the data-array map of a project and
// its findings, one line each, or the whole map in JSON; --svg also writes the map's picture.
// Exit status 0 without conflicts, 1 with a byte written twice, an SDO server object or a PDO
// COB-ID twice, 2 when a file cannot be read or written (or wrong arguments).
int runMapCommand(const QStringList &arguments, QIODevice &out, QIODevice &err);

} // namespace swz
