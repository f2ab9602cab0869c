// Headless companion of the configurator: commands that need no display.
#include "cli/commands.h"
#include "cli/report_command.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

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
    // The report's PDF needs Qt Gui (fonts); the command line never needs a display, so it runs
    // on the offscreen platform unless another one is set. The other commands stay on Qt Core.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::unique_ptr<QCoreApplication> app;
    if (swz::commandNeedsGui(arguments)) {
#ifndef Q_OS_WIN
        // Windows' own platform needs no display (the dist ships it); elsewhere there may be none.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return swz::runCli(QCoreApplication::arguments().mid(1));
}
