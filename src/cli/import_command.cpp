/*
 * Runs the import command: it answers --help, refuses unknown options and a wrong argument count
 * with status 2, then hands the two bank files and the folder to importProjectFromImages. Each
 * filled-in field goes to out on its own line, and a summary goes to err unless --quiet is given.
 * A failed import prints its failure message on err and returns 2 when the failure is marked
 * unreadable, otherwise 1.
 */
#include "cli/import_command.h"

#include "cli/commands.h"

#include "core/text/text_table.h"
#include "core/workflows/project_import.h"

#include <QDir>
#include <QIODevice>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli import BANK1 BANK2 FOLDER [--quiet]\n"
    "Makes a configuration project from a device image (bank1.bin and bank2.bin, in that\n"
    "order) and writes it into FOLDER, which must be new or an empty folder: ParGen.xml, the\n"
    "four rule files as the configurator's windows save them, and the bin folder. Compiling\n"
    "the project gives the same two files byte for byte.\n"
    "What the images do not hold (rule mnemonics, a switched-off gateway's or DNS server's\n"
    "address, the keys of the other activation method, ...) gets the value of a new project;\n"
    "each such field is printed on standard output, one line each:\n"
    "  FILE: ELEMENT            for ParGen.xml\n"
    "  FILE: LIST ATTRIBUTE     for the rule files\n"
    "Images that no project compiles to are refused with the file and the reason on standard\n"
    "error: a wrong file size, the files swapped, an erased bank, a bank1.bin checksum that does\n"
    "not match, tables claiming more entries than they have room for, values the configurator\n"
    "cannot set or its checks refuse (with the offset). Nothing is written then, and a FOLDER\n"
    "that holds anything is never written into. The project appears whole or not at all.\n"
    "On success one line on standard error says where the project was written and how many\n"
    "fields were filled in.\n"
    "  --quiet  no such line\n"
    "Exit status: 0 when the project is written; 1 when it is refused or cannot be written;\n"
    "2 when a file cannot be read or the arguments are wrong.\n";

} // namespace

int runImportCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    // --help is looked for anywhere among the arguments and wins over everything else, even an
    // unknown option; its text goes to out with status 0.
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    if (refuseUnknownOption(QStringLiteral("import"), arguments, {QStringLiteral("--quiet")}, err))
        return 2;
    QStringList rest = arguments;
    // removeAll drops every --quiet, so giving it twice is accepted; what remains must be exactly
    // BANK1, BANK2 and FOLDER, in that order.
    const bool quiet = rest.removeAll(QStringLiteral("--quiet")) > 0;
    if (rest.size() != 3) {
        err.write(kHelp);
        return 2;
    }
    // The built-in texts are loaded only when none are loaded yet, so texts already in place are
    // kept.
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    const Result<ImportedProject> imported =
        importProjectFromImages(rest.at(0), rest.at(1), rest.at(2));
    if (!imported) {
        err.write("swz8k20-cli: " + fileFailureMessage(imported.error()).toUtf8() + '\n');
        // An unreadable file gives 2, as the help promises; any other refusal gives 1.
        return imported.error().unreadable ? 2 : 1;
    }
    // These lines go to out even with --quiet, which silences only the summary on err.
    for (const FilledInValue &value : imported->filledIn)
        out.write(value.elementLine().toUtf8() + '\n');
    if (!quiet) {
        // The count picks the wording: 1 gives "1 field", 3 gives "3 fields", and 0 gives "0
        // fields".
        const qsizetype filled = imported->filledIn.size();
        err.write(QStringLiteral("swz8k20-cli: import: project written to %1; %2 filled in as a "
                                 "new project has them\n")
                      .arg(QDir::toNativeSeparators(rest.at(2)),
                           filled == 1 ? QStringLiteral("1 field")
                                       : QStringLiteral("%1 fields").arg(filled))
                      .toUtf8());
    }
    return 0;
}

} // namespace swz
