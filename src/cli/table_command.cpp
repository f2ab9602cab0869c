/*
 * Runs the table command, which moves one rule list of a project between its section file and CSV.
 * The arguments are parsed into TableArguments. findList then resolves the list name to a section
 * editor and a list index, and loadSection reads that section file into a RuleTable prepared as
 * its window prepares it. Export turns the chosen list into CSV with the locale's list separator.
 * Import replaces the list's rows from a CSV file, runs the section's check over the whole table
 * and saves only when no fault is found.
 */
#include "cli/table_command.h"

#include "cli/commands.h"

#include "core/canopen/canopen_rules.h"
#include "cli/check_command.h"
#include "core/rules/csv.h"
#include "core/files/file_io.h"
#include "core/text/messages.h"
#include "core/files/xml_file.h"
#include "core/editors/rule_editors.h"
#include "core/text/text_table.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/project/project.h"
#include "core/project/project_model.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <functional>
#include <optional>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli table export PROJECT_FOLDER LIST [--output FILE]\n"
    "       swz8k20-cli table import PROJECT_FOLDER LIST FILE\n"
    "One rule list of a project as CSV: a header of the attribute names, one line per rule,\n"
    "UTF-8, the separator this system's spreadsheets use for lists (an import takes commas or\n"
    "semicolons). An import also takes the grid's column captions, in any language the\n"
    "configurator ships, for the attribute names (letter case and blanks aside); a column the\n"
    "list hides (FPort in fixed mode) may be left out. In the Index, SubIndex and COB-ID\n"
    "columns 2000h is taken as 0x2000.\n"
    "LIST is the list element: Receive_PDO, Transmit_PDO, LoRaWAN_Uplink, LoRaWAN_Downlink, or,\n"
    "since both SDO files have lists of the same names, SDO_Server_CANopen.xml:SDO_Read,\n"
    "SDO_Server_CANopen.xml:SDO_Write, SDO_Client_CANopen.xml:SDO_Read or\n"
    "SDO_Client_CANopen.xml:SDO_Write. Any list may be named with its file.\n"
    "  export  writes the rules of the list to standard output, or to FILE with --output\n"
    "  import  replaces the rules of the list with those of FILE, runs the check the window\n"
    "          runs at OK on the whole section file and writes it only when that passes; the\n"
    "          faults are listed as `check` lists them and the file is left as it was\n"
    "Exit status: 0 done, 1 refused or failed, 2 wrong arguments.\n";

// A section file with rule lists, read and checked the way its window does.
struct ListChoice
{
    // section points at an entry of ruleEditors(); listIndex picks one of that section's lists, 0
    // or 1, as findList fills it in.
    const RuleEditor *section = nullptr;
    int listIndex = 0;

    // Gives the section's file name, a colon and the list element, e.g.
    // "SDO_Server_CANopen.xml:SDO_Read", the form a user may type to pick one of two lists with
    // the same name.
    QString qualifiedName() const
    {
        const RuleListDefinition &list = section->definition().lists[std::size_t(listIndex)];
        return sectionFileName(*section) + u':' + list.element;
    }
};

// The list a name stands for; refused, saying why, when it stands for none or for several.
Result<ListChoice> findList(const QString &name)
{
    // The name is split at its last colon; without a colon the element is matched in every
    // section, so "SDO_Read" matches in both SDO files.
    const qsizetype colon = name.lastIndexOf(u':');
    const QString file = colon >= 0 ? name.left(colon) : QString();
    const QString element = colon >= 0 ? name.mid(colon + 1) : name;
    QList<ListChoice> matches;
    QStringList all;
    for (const RuleEditor &section : ruleEditors()) {
        // Lists 0 and 1 of each section are visited; all collects every qualified name so that a
        // refusal can list them.
        for (int i = 0; i < 2; ++i) {
            const ListChoice choice{&section, i};
            all.append(choice.qualifiedName());
            if (section.definition().lists[std::size_t(i)].element == element
                && (colon < 0 || sectionFileName(section) == file))
                matches.append(choice);
        }
    }
    // Exactly one match is the answer. No match lists every name, and several matches list only
    // the candidates so the user can add the file.
    if (matches.size() == 1)
        return matches.first();
    if (matches.isEmpty()) {
        return Failure::refused(QStringLiteral("no list ") + name + QStringLiteral("; the lists are ")
                                + all.join(QStringLiteral(", ")));
    }
    QStringList names;
    for (const ListChoice &choice : matches)
        names.append(choice.qualifiedName());
    return Failure::refused(QStringLiteral("two files have a list ") + name
                            + QStringLiteral(": name one of ") + names.join(QStringLiteral(", ")));
}

// A section file loaded into grids prepared as its window prepares them.
struct LoadedSection
{
    // rowBuffer is handed to the RuleTable when it is made and lives beside it in the same struct.
    QStringList rowBuffer;
    std::unique_ptr<RuleTable> table;
    LoRaWanLimits limits;
    QString path;
    std::optional<Failure> failure; // the file could not be read
};

void loadSection(LoadedSection &loaded, const RuleEditor &section, const ProjectFiles &files)
{
    const ProjectModel project(files);
    // The pointer to member section.file picks this section's path out of ProjectFiles; the same
    // member selects its XmlSection below.
    loaded.path = files.*section.file;
    loaded.table = std::make_unique<RuleTable>(section.definition(), loaded.rowBuffer);
    // Limits are read only for sections that need them; for the others limits stays default-made
    // and is passed as it is to prepare and check.
    if (section.needsParameterLimits) {
        // The LoRaWAN lists take their size and FPort mode from the parameter file.
        const Result<LoRaWanLimits> read = readLoRaLimits(project);
        // On failure the function returns before prepare, so the table exists but is empty, and
        // the caller must test failure before using it.
        if (!read) {
            loaded.failure = read.error();
            return;
        }
        loaded.limits = *read;
    }
    section.prepare(*loaded.table, loaded.limits);
    const XmlSection &rows = project.section(section.file);
    // A section that failed to read leaves the table prepared but unloaded, with failure set.
    if (rows.failed())
        loaded.failure = rows.failure;
    else
        loaded.table->load(rows);
}

// The check gets the same limits the grids were prepared with, as the window's check at OK would.
Faults checkSection(const LoadedSection &loaded, const RuleEditor &section)
{
    return section.check(*loaded.table, loaded.limits);
}

// What the command line asks for: export (to standard output when output is empty) or import.
struct TableArguments
{
    bool exporting = false;
    QString folder;
    QString list;
    QString output;  // export: the file to write
    QString csvPath; // import: the file to read
};

// The words after "table"; nullopt when they do not make a call the help shows.
std::optional<TableArguments> parseTableArguments(QStringList rest)
{
    // rest is taken by value, so taking out --output wherever it stands leaves the caller's list
    // untouched. For example, "export P Receive_PDO --output f.csv" leaves three words.
    TableArguments parsed;
    const qsizetype outputAt = rest.indexOf(QStringLiteral("--output"));
    if (outputAt >= 0) {
        if (outputAt + 1 >= rest.size())
            return std::nullopt;
        parsed.output = rest.at(outputAt + 1);
        rest.remove(outputAt, 2);
    }
    const bool exporting = !rest.isEmpty() && rest.first() == QLatin1String("export");
    const bool importing = !rest.isEmpty() && rest.first() == QLatin1String("import");
    // Export needs exactly three words and import exactly four, and import refuses --output, since
    // its FILE is read, not written.
    if ((!exporting && !importing) || (exporting && rest.size() != 3)
        || (importing && (rest.size() != 4 || outputAt >= 0)))
        return std::nullopt;
    parsed.exporting = exporting;
    // The folder is cleaned, while the list name is kept as typed for findList.
    parsed.folder = QDir::cleanPath(rest.at(1));
    parsed.list = rest.at(2);
    if (importing)
        parsed.csvPath = rest.at(3);
    return parsed;
}

using Say = std::function<void(QString)>;

// Writes the list as CSV to standard output or to the output file.
int exportList(const RuleList &list, const QString &output, QIODevice &out, const Say &say)
{
    // The separator follows the system locale; the same list may therefore come out with commas on
    // one system and semicolons on another.
    const QByteArray csv = ruleListCsv(list, localeListSeparator());
    if (output.isEmpty()) {
        // A short write to out counts as a failure with status 1, and out's errorString says why.
        if (out.write(csv) != csv.size()) {
            say(QStringLiteral("cannot write to standard output: ") + out.errorString());
            return 1;
        }
        return 0;
    }
    // The file is saved atomically, and a failure names the path with native separators.
    if (const Result<void> saved = saveFileAtomically(output, csv); !saved) {
        say(fileFailureMessage(Failure::writing(QDir::toNativeSeparators(output), saved.error().reason)));
        return 1;
    }
    return 0;
}

// Replaces the list's rules with the CSV file's and saves the section file, when the editor's
// checks pass; otherwise prints the faults and leaves the file as it was.
int importList(LoadedSection &loaded, const RuleEditor &section, RuleList &list,
               const QString &csvPath, QIODevice &out, const Say &say)
{
    const Result<QByteArray> file = readCsvFile(csvPath);
    if (!file) {
        say(fileFailureMessage(file.error()));
        return 1;
    }
    const Result<QList<QStringList>> read = readRuleListCsv(list, *file, uiText);
    if (!read) {
        // A CSV that cannot be read as this list gives its own message text as it stands and
        // status 1, before the table is touched.
        say(read.error().text);
        return 1;
    }
    QList<QStringList> rows = *read;
    // The rows are padded with the list's prepared empty row up to lastRow, so the grid keeps its
    // full size: with lastRow 16 and 3 CSV rows, 13 empty rows follow. setRows then places them
    // from row 1.
    const QStringList empty = list.preparedRow();
    while (rows.size() < list.lastRow())
        rows.append(empty);
    list.setRows(1, rows);

    // The whole section table is checked, both lists, so a fault in the list not imported also
    // blocks the save.
    const Faults faults = checkSection(loaded, section);
    if (!faults.isEmpty()) {
        // The faults go to out in the check command's format, the closing note goes to err, and
        // the file on disk is not touched.
        for (const Fault &fault : faults)
            out.write(checkFaultLine(sectionFileName(section), fault));
        say(QDir::toNativeSeparators(loaded.path) + QStringLiteral(" is left as it was"));
        return 1;
    }
    // The table is saved to the same path it was loaded from.
    if (const Result<void> saved = loaded.table->save(loaded.path); !saved) {
        say(fileFailureMessage(saved.error()));
        return 1;
    }
    return 0;
}

} // namespace

int runTableCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    // Every message of this command is prefixed "swz8k20-cli: table: " and folded onto one line.
    const Say say = [&err](QString line) {
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: table: " + line.toUtf8() + '\n');
    };

    // No flags are allowed, and only --output takes a value.
    if (refuseUnknownOption(QStringLiteral("table"), arguments, {}, err,
                            {QStringLiteral("--output")}))
        return 2;
    const std::optional<TableArguments> parsed = parseTableArguments(arguments);
    if (!parsed) {
        err.write(kHelp);
        return 2;
    }
    // The built-in texts are loaded before the list is found and read, since the messages and the
    // CSV reader's uiText depend on them.
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    // A folder that is no project and a list name that fits no list are usage errors with status
    // 2; a section that cannot be read is status 1.
    if (const std::optional<Failure> refused = projectFolderRefusal(parsed->folder)) {
        say(fileFailureMessage(*refused));
        return 2;
    }
    const Result<ListChoice> choice = findList(parsed->list);
    if (!choice) {
        say(fileFailureMessage(choice.error()));
        return 2;
    }
    const RuleEditor &section = *choice->section;
    LoadedSection loaded;
    loadSection(loaded, section, ProjectFiles::of(QDir::toNativeSeparators(parsed->folder)));
    if (loaded.failure) {
        say(fileFailureMessage(*loaded.failure));
        return 1;
    }
    // list refers into loaded.table, so loaded must outlive it; importList also receives loaded in
    // order to check and save the whole section.
    RuleList &list = loaded.table->list(choice->listIndex);
    if (parsed->exporting)
        return exportList(list, parsed->output, out, say);
    return importList(loaded, section, list, parsed->csvPath, out, say);
}

} // namespace swz
