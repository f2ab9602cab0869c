// Headless companion of the configurator: commands that need no display.
#include "cli/commands.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#  include <cstdio>
#  include <fcntl.h>
#  include <io.h>
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // The commands write their bytes as composed, CR LF only where a format has it (CSV), as
    // on every other system; in text mode every LF would become CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    return swz::runCli(QCoreApplication::arguments().mid(1));
}
