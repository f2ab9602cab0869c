/*
 * Starts the Qt application, builds the configurator on the program's folder and runs the event
 * loop.
 */
#include "ui/app/configurator.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("swz8k20"));
    swz::Configurator configurator(QCoreApplication::applicationDirPath());
    return app.exec();
}
