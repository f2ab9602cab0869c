#pragma once

#include <QStringList>

class QIODevice;

namespace swz {

// Runs one command of the command-line tool; output goes to out, diagnostics to err.
// Returns the process exit code.
int runCli(const QStringList &arguments, QIODevice &out, QIODevice &err);
int runCli(const QStringList &arguments);

// For a command's arguments: the first that looks like an option ("-x", "--xyz") but is none
// of the command's options (nor --help) gets one line on err, naming it and pointing to the
// command's --help, and true is returned. valueOptions take the next argument as their value.
bool refuseUnknownOption(const QString &command, const QStringList &arguments,
                         const QStringList &options, QIODevice &err,
                         const QStringList &valueOptions = {});

} // namespace swz
