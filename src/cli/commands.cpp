/*
 * Dispatches the command-line tool's arguments to the code that handles them: it answers help,
 * version and the texts command itself, and hands every other command the arguments after its
 * name. runCli first loads the built-in English text table. It then tries the forms in a fixed
 * order: help for texts and compile, the global help and version, the texts forms, eds, the
 * commands with runners of their own, compile, and finally an unknown leading option. Anything
 * left over gets the usage text on err and exit status 2. refuseUnknownOption is the shared option
 * gate that the runners call before they strip their own flags, and the stdio overload of runCli
 * wraps standard output and standard error in QFile devices.
 */
#include "cli/commands.h"

#include "cli/check_command.h"
#include "cli/compile_command.h"
#include "cli/decode_command.h"
#include "cli/diff_command.h"
#include "cli/eds_command.h"
#include "cli/fleet_command.h"
#include "cli/import_command.h"
#include "cli/map_command.h"
#include "cli/report_command.h"
#include "cli/table_command.h"
#include "cli/update_command.h"
#include "core/files/file_io.h"
#include "core/project/model_profile.h"
#include "core/text/language_files.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace swz {

namespace {

// Written on out with status 0 for a lone --help, and on err with status 2 whenever no command
// form matches the arguments.
constexpr const char *kUsage =
    "usage: swz8k20-cli <command>\n"
    "       swz8k20-cli --version\n"
    "commands:\n"
    "  texts [--check FILE | --install FOLDER]\n"
    "          write the built-in English UI texts as a language file to standard output,\n"
    "          check a translation against them, or put the shipped languages into a folder\n"
    "  eds [--strict] PROJECT_FOLDER OUT.eds\n"
    "          write the CANopen EDS file of a configuration project to OUT.eds\n"
    "          (--strict: the strict CiA 306 form)\n"
    "  compile PROJECT_FOLDER [--quiet]\n"
    "          check the project as the windows do, compile the section files and write\n"
    "          bin/bank1.bin and bin/bank2.bin of the project\n"
    "  check PROJECT_FOLDER [--json] [--warnings] [--quiet]\n"
    "          list every fault the configurator's checks, compile and eds find in a project\n"
    "          (--warnings: and the findings of map)\n"
    "  map PROJECT_FOLDER [--json] [--svg FILE]\n"
    "          map the rules onto the data array and list what conflicts there\n"
    "  decode BANK1 BANK2 [--json]\n"
    "          print every field of a device image by name\n"
    "  diff BANK1_A BANK2_A BANK1_B BANK2_B\n"
    "          print the fields in which two device images differ\n"
    "  import BANK1 BANK2 FOLDER [--quiet]\n"
    "          make a configuration project from a device image in a new or empty FOLDER\n"
    "  fleet TEMPLATE DEVICES FOLDER [--generate-keys] [--quiet]\n"
    "          one project per row of a CSV file, from a template project, with the images,\n"
    "          EDS files and the LoRaWAN network server's import file, in a new or empty FOLDER\n"
    "  table export PROJECT_FOLDER LIST [--output FILE]\n"
    "  table import PROJECT_FOLDER LIST FILE\n"
    "          one rule list of a project as CSV, out and back in (checked before it is saved)\n"
    "  update PROJECT_FOLDER ADDRESS [--option both|firmware|configuration] [--no-read-back]\n"
    "         [--limit SECONDS]\n"
    "          compile the project and update the gateway at ADDRESS\n"
    "Each command takes --help. The command line speaks English, whatever language the\n"
    "configurator is set to.\n";

// Help of the texts command, answered by runCli itself because texts has no runner of its own.
constexpr const char *kTextsHelp =
    "usage: swz8k20-cli texts\n"
    "       swz8k20-cli texts --check FILE\n"
    "       swz8k20-cli texts --install FOLDER\n"
    "Writes the built-in English table of the configurator's texts to standard output as a\n"
    "language file (UTF-8 with a byte-order mark), one line STR<index> = \xC2\xB6<text>\xC2\xB6 for\n"
    "every index in use: the starting point of a translation.\n"
    "--check lists, one per line, what a translator has to look at in FILE: lines the reader\n"
    "ignores, indexes the table does not have, indexes given twice, placeholders (%1 to %9) or\n"
    "blanks at the ends that differ from the English, and indexes the file does not translate.\n"
    "--install puts the languages shipped with the configurator (English, Deutsch, Espa\xC3\xB1ol,\n"
    "Fran\xC3\xA7" "ais, Italiano, Polski) and their flags into FOLDER, where they are missing; files\n"
    "already there are left as they are.\n"
    "Exit status: 0; 1 when --check found something, a file cannot be written or standard\n"
    "output cannot be written; 2 when FILE cannot be read.\n";

// Help of the compile command, answered by runCli because compile's arguments are parsed here
// rather than in its runner.
constexpr const char *kCompileHelp =
    "usage: swz8k20-cli compile PROJECT_FOLDER [--quiet]\n"
    "Does what step 8 does before its update window: checks that every enabled uplink rule\n"
    "fits the maximum LoRaWAN payload (and says which rule does not and what the limit is),\n"
    "runs every check the configurator's windows run at OK (and lists every fault they find,\n"
    "as `check` does), compiles the section files of the project and writes bin/bank1.bin\n"
    "and bin/bank2.bin. Rows beyond a table's capacity are left out with a warning line on\n"
    "standard error. On success one line on standard error says what was written.\n"
    "  --quiet  no line on success\n"
    "Exit status: 0 when both files are written; 1 with the message on standard error.\n";

// Loads the built-in table into a local TextTable, not into uiTexts(), and writes it as one
// language file. A short write or a failed write (-1) both differ from the file's size, and either
// gives the device's error string on err and status 1.
int writeTexts(QIODevice &out, QIODevice &err)
{
    TextTable table;
    table.loadBuiltin();
    const QByteArray file = languageFileFromTable(table);
    if (out.write(file) != file.size()) {
        err.write("swz8k20-cli: cannot write the texts: " + out.errorString().toUtf8() + '\n');
        return 1;
    }
    return 0;
}

// An unreadable or oversized file gives status 2, as the help says; any issue found gives status
// 1.
int checkTexts(const QString &path, QIODevice &out, QIODevice &err)
{
    const Result<QByteArray> read = readInputFile(path, input_limits::kLanguageFileBytes);
    if (!read) {
        err.write((fileFailureMessage(read.error()) + u'\n').toUtf8());
        return 2;
    }
    const QList<LanguageFileIssue> issues = checkLanguageFile(*read);
    for (const LanguageFileIssue &issue : issues) {
        const QString place = issue.line > 0 ? QStringLiteral("%1:%2: ").arg(path).arg(issue.line)
                                             : path + QStringLiteral(": ");
        out.write((place + issue.message + u'\n').toUtf8());
    }
    return issues.isEmpty() ? 0 : 1;
}

// Creates the folder (with its parents) when it is missing, then writes each failure reported by
// installShippedLanguages on its own line on err; a single failure is enough for status 1.
int installTexts(const QString &folder, QIODevice &err)
{
    // An existing folder skips mkpath through the short-circuit, so only a folder that cannot be
    // created stops the install.
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        const Failure failure = Failure::writing(folder, QStringLiteral("cannot create the folder"));
        err.write((fileFailureMessage(failure) + u'\n').toUtf8());
        return 1;
    }
    const QStringList failures = installShippedLanguages(folder);
    for (const QString &failure : failures)
        err.write((failure + u'\n').toUtf8());
    return failures.isEmpty() ? 0 : 1;
}

} // namespace

// Scans left to right and reports only the first unknown option. Arguments not starting with '-',
// a lone "-", the listed options and --help all pass as they are. With command "compile" and
// argument "--json" the line is "swz8k20-cli: compile: unknown option --json; see swz8k20-cli
// compile --help"; with an empty command both the "compile: " part and the command in the pointer
// are dropped.
bool refuseUnknownOption(const QString &command, const QStringList &arguments,
                         const QStringList &options, QIODevice &err,
                         const QStringList &valueOptions)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The argument after a value option is skipped unexamined, so "texts --check -de.lng" is
        // not refused for its file name.
        if (valueOptions.contains(argument)) {
            ++i;
            continue;
        }
        // size() < 2 lets a lone "-" through as a positional argument.
        if (argument.size() < 2 || !argument.startsWith(u'-') || options.contains(argument)
            || argument == QLatin1String("--help"))
            continue;
        const QString call = command.isEmpty() ? QStringLiteral("swz8k20-cli")
                                               : QStringLiteral("swz8k20-cli ") + command;
        err.write((QStringLiteral("swz8k20-cli: ")
                   + (command.isEmpty() ? QString() : command + QStringLiteral(": "))
                   + QStringLiteral("unknown option ") + argument + QStringLiteral("; see ") + call
                   + QStringLiteral(" --help\n"))
                      .toUtf8());
        return true;
    }
    return false;
}

// The order of the checks matters: the texts and compile help forms must come before the generic
// option gates, and the leading-option check must come last so known commands are never reported
// as unknown options.
int runCli(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    // The command line speaks English whatever language the configurator is set to: scripts
    // and support read its messages, and the update command's start-up would otherwise load
    // the user's language.
    uiTexts().loadBuiltin();
    // Every command takes --help; the two without options of their own answer here.
    if (arguments.size() == 2 && arguments.at(1) == QLatin1String("--help")) {
        // Only the exact form "texts --help" or "compile --help" is answered here; every other
        // command finds --help among its own arguments.
        if (arguments.first() == QLatin1String("texts")) {
            out.write(kTextsHelp);
            return 0;
        }
        if (arguments.first() == QLatin1String("compile")) {
            out.write(kCompileHelp);
            return 0;
        }
    }
    // --help and --version are answered only as the sole argument; "--version x" falls through to
    // the usage and status 2.
    if (arguments == QStringList{QStringLiteral("--help")}) {
        out.write(kUsage);
        return 0;
    }
    if (arguments == QStringList{QStringLiteral("--version")}) {
        out.write(QStringLiteral("swz8k20-cli %1\n").arg(profile::softwareVersion).toUtf8());
        return 0;
    }
    // A bare "texts" writes the built-in table to out.
    if (arguments.size() == 1 && arguments.first() == QLatin1String("texts"))
        return writeTexts(out, err);
    // --check and --install take the next argument as their value, so their paths are never
    // mistaken for options; an unknown option gives status 2.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("texts")
        && refuseUnknownOption(QStringLiteral("texts"), arguments.mid(1), {}, err,
                               {QStringLiteral("--check"), QStringLiteral("--install")}))
        return 2;
    // Only exactly three arguments are accepted, so "texts --check" without a file falls through
    // to the usage with status 2.
    if (arguments.size() == 3 && arguments.first() == QLatin1String("texts")) {
        if (arguments.at(1) == QLatin1String("--check"))
            return checkTexts(arguments.at(2), out, err);
        if (arguments.at(1) == QLatin1String("--install"))
            return installTexts(arguments.at(2), err);
    }
    // eds gets the arguments after its name, with the system clock as the default for its EDS
    // timestamps.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("eds"))
        return runEdsCommand(arguments.mid(1), out, err);
    // Each named command gets the arguments after its name; its runner checks its own options, its
    // help and its argument count.
    if (!arguments.isEmpty()) {
        const QString &command = arguments.first();
        const QStringList rest = arguments.mid(1);
        if (command == QLatin1String("check"))
            return runCheckCommand(rest, out, err);
        if (command == QLatin1String("map"))
            return runMapCommand(rest, out, err);
        if (command == QLatin1String("decode"))
            return runDecodeCommand(rest, out, err);
        if (command == QLatin1String("diff"))
            return runDiffCommand(rest, out, err);
        if (command == QLatin1String("import"))
            return runImportCommand(rest, out, err);
        if (command == QLatin1String("fleet"))
            return runFleetCommand(rest, out, err);
        if (command == QLatin1String("report"))
            return runReportCommand(rest, out, err);
        if (command == QLatin1String("table"))
            return runTableCommand(rest, out, err);
        if (command == QLatin1String("update"))
            return runUpdateCommand(rest, out, err);
    }
    // Unknown options are refused with status 2, --quiet is removed wherever it stands, and
    // exactly one remaining argument that does not start with "--" is taken as the project folder.
    // "compile proj --quiet" builds proj quietly; "compile a b" falls through to the usage with
    // status 2.
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("compile")) {
        QStringList rest = arguments.mid(1);
        if (refuseUnknownOption(QStringLiteral("compile"), rest, {QStringLiteral("--quiet")}, err))
            return 2;
        const bool quiet = rest.removeAll(QStringLiteral("--quiet")) > 0;
        if (rest.size() == 1 && !rest.first().startsWith(QLatin1String("--")))
            return runCompileCommand(rest.first(), quiet, err);
    }
    // Only the first argument is examined, so an unknown leading option such as "--verbose" gets
    // the unknown-option line rather than the whole usage. A leading "--help" followed by more
    // arguments passes the gate and reaches the usage.
    if (!arguments.isEmpty() && arguments.first().startsWith(u'-')
        && refuseUnknownOption(QString(), arguments.mid(0, 1), {}, err))
        return 2;
    // An empty argument list or an unknown command name also ends here.
    err.write(kUsage);
    return 2;
}

// The command's own status is kept when it already failed. A failed flush of standard output turns
// only a successful run into status 1, so output lost on a closed pipe is not reported as success.
int runCli(const QStringList &arguments)
{
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    const int code = runCli(arguments, out, err);
    if (!out.flush() && code == 0) {
        err.write("swz8k20-cli: cannot write to standard output\n");
        return 1;
    }
    return code;
}

} // namespace swz
