/*
 * Runs the `check` subcommand: it validates the options and the project folder, runs checkProject
 * on a model of the project's section files, and prints the faults to standard output as lines or
 * as one JSON array. Read failures go to standard error. Warnings (key warnings from the check
 * plus the data-array map findings) are always computed, because the summary counts them, but they
 * are printed only with --warnings. The exit status is 2 for wrong arguments, an unusable folder
 * or any read failure, then 1 for faults, else 0.
 */
#include "cli/check_command.h"

#include "cli/commands.h"

#include "core/workflows/project_check.h"
#include "core/text/text_table.h"
#include "core/map/data_array_map.h"
#include "core/map/map_report.h"
#include "core/project/project.h"
#include "core/project/project_model.h"
#include "core/editors/rule_editors.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace swz {

namespace {

// Written to standard output with status 0 for --help, and to standard error with status 2 when
// the arguments are wrong.
constexpr const char *kHelp =
    "usage: swz8k20-cli check PROJECT_FOLDER [--json] [--warnings] [--quiet]\n"
    "Runs every check the configurator's windows run at OK on the section files of the\n"
    "project (communication parameters, LoRaWAN uplink and downlink, SDO server, SDO client,\n"
    "PDO) and the payload check of the device update, and lists every fault: one line per\n"
    "fault with the file, the list and row where there is one, and the window's message.\n"
    "The first fault listed for a file is the one its window shows.\n"
    "It also runs the readers of `compile` (the compile of bank1.bin and bank2.bin) and of\n"
    "`eds` (the EDS file) on the project, in memory, and lists what either refuses after the\n"
    "other faults of that file, with that command's message; each stops at its first refusal.\n"
    "The check writes no file.\n"
    "  --json      print the faults as a JSON array of objects with file, list, row, message\n"
    "  --warnings  also list, after the faults, the LoRaWAN address, EUI and keys the device\n"
    "              gets other than they were typed (too few digits: padded with zeros on the\n"
    "              left; characters that are no hexadecimal digits), each as \"warning: \",\n"
    "              the file and the message, then the findings of `map` (bytes written twice,\n"
    "              objects and COB-IDs twice, bytes read that nothing writes or written that\n"
    "              nothing reads), each as \"warning: \" and the line `map` prints; in JSON\n"
    "              every entry gets a severity, \"error\" for a fault; a key is an object with\n"
    "              severity \"warning\", kind \"key\", file and message, a finding one with\n"
    "              severity \"warning\", kind, first, last, rules and message.\n"
    "              Warnings leave the exit status as it is.\n"
    "  --quiet     no summary line; without it a project with no fault gets one line on\n"
    "              standard error: the files checked, no faults and the number of warnings\n"
    "Exit status: 0 no fault, 1 faults, 2 a file cannot be read or the arguments are wrong.\n";

QByteArray faultLine(const ProjectFault &entry)
{
    return checkFaultLine(entry.file, entry.fault);
}

// The findings of the data-array map, as warnings beside the faults.
struct Warnings
{
    // The key warnings taken from ProjectCheck::warnings, listed before the map findings.
    QList<ProjectFault> keys;
    // Kept beside the findings because mapFindingJson and mapFindingLine both need the map to
    // render a finding.
    DataArrayMap map;
    QList<MapFinding> findings;

    // Counted for the summary even when --warnings is not given.
    qsizetype count() const { return keys.size() + findings.size(); }
};

// With warnings null the objects carry only file, list, row and message. Otherwise each fault also
// gets severity "error", and all key warnings and then all map findings follow the faults.
QByteArray faultsJson(const QList<ProjectFault> &faults, const Warnings *warnings)
{
    QJsonArray array;
    for (const ProjectFault &entry : faults) {
        QJsonObject fault{{QStringLiteral("file"), entry.file},
                          {QStringLiteral("list"), entry.fault.list},
                          {QStringLiteral("row"), entry.fault.row},
                          {QStringLiteral("message"), entry.fault.message}};
        if (warnings)
            fault.insert(QStringLiteral("severity"), QStringLiteral("error"));
        array.append(fault);
    }
    if (warnings) {
        for (const ProjectFault &key : warnings->keys) {
            array.append(QJsonObject{{QStringLiteral("severity"), QStringLiteral("warning")},
                                     {QStringLiteral("kind"), QStringLiteral("key")},
                                     {QStringLiteral("file"), key.file},
                                     {QStringLiteral("message"), key.fault.message}});
        }
        for (const MapFinding &finding : warnings->findings) {
            // The finding's own fields come from mapFindingJson. The message added below is the
            // same line the text output prints after "warning: ".
            QJsonObject warning = mapFindingJson(warnings->map, finding);
            warning.insert(QStringLiteral("severity"), QStringLiteral("warning"));
            warning.insert(QStringLiteral("message"), mapFindingLine(warnings->map, finding));
            array.append(warning);
        }
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// "ParGen.xml and 4 rule files: no faults, 2 warnings": the files there were to check.
QString checkSummary(const ProjectModel &project, qsizetype warningCount)
{
    const ProjectFiles &files = project.files();
    qsizetype ruleFiles = 0;
    for (const RuleEditor &editor : ruleEditors()) {
        // files.*editor.file selects, through a pointer to member, the ProjectFiles path of that
        // editor's rule file. Only rule files that exist on disk are counted.
        if (QFileInfo::exists(files.*editor.file))
            ++ruleFiles;
    }
    QString checked = ruleFiles == 1 ? QStringLiteral("1 rule file")
                                     : QStringLiteral("%1 rule files").arg(ruleFiles);
    // The ParGen file name is prefixed only when that file exists, so a project without it reads
    // like "4 rule files: no faults, 0 warnings".
    if (QFileInfo::exists(files.parGen))
        checked = QFileInfo(files.parGen).fileName() + QStringLiteral(" and ") + checked;
    return checked + QStringLiteral(": no faults, ")
           + (warningCount == 1 ? QStringLiteral("1 warning")
                                : QStringLiteral("%1 warnings").arg(warningCount));
}

} // namespace

QByteArray checkFaultLine(const QString &file, const Fault &fault)
{
    // The trailing newline makes each fault exactly one output line.
    return projectFaultLine(file, fault).toUtf8() + '\n';
}

int runCheckCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    // --help anywhere in the arguments wins before any other check, even beside unknown options or
    // a missing folder.
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    if (refuseUnknownOption(QStringLiteral("check"), arguments,
                            {QStringLiteral("--json"), QStringLiteral("--warnings"),
                             QStringLiteral("--quiet")},
                            err))
        return 2;
    QStringList rest = arguments;
    // removeAll drops every repetition of a flag, so "--json --json" counts once and leaves only
    // the folder in rest.
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    const bool withWarnings = rest.removeAll(QStringLiteral("--warnings")) > 0;
    const bool quiet = rest.removeAll(QStringLiteral("--quiet")) > 0;
    // After the flags are removed, exactly one argument must remain, and it must not look like an
    // option.
    if (rest.size() != 1 || rest.first().startsWith(QLatin1String("--"))) {
        err.write(kHelp);
        return 2;
    }
    // The built-in texts are loaded only when no texts are present, so texts loaded earlier stay
    // in use.
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    // The path is cleaned before the folder is checked. ProjectFiles then gets it with native
    // separators.
    const QString folder = QDir::cleanPath(rest.first());
    if (const std::optional<Failure> refused = projectFolderRefusal(folder)) {
        const QString refusal = fileFailureMessage(*refused);
        err.write("swz8k20-cli: check: " + refusal.toUtf8() + '\n');
        return 2;
    }
    const ProjectFiles files = ProjectFiles::of(QDir::toNativeSeparators(folder));
    const ProjectModel project(files);
    const ProjectCheck result = checkProject(project);
    // Counted for the summary even when not listed. A file the map cannot read is among the
    // check's read errors already.
    Warnings warnings{result.warnings, DataArrayMap::of(project), {}};
    warnings.findings = findFindings(warnings.map);
    for (const Failure &failure : result.readFailures) {
        QString line = fileFailureMessage(failure);
        // A multi-line failure message is joined with ": " so each failure stays on one line of
        // standard error.
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: " + line.toUtf8() + '\n');
    }
    if (json) {
        // The fault list is printed even when read failures occurred; the status is then still 2.
        out.write(faultsJson(result.faults, withWarnings ? &warnings : nullptr));
    } else {
        for (const ProjectFault &entry : result.faults)
            out.write(faultLine(entry));
        if (withWarnings) {
            // Key warnings are printed before map findings, the same order the JSON uses.
            for (const ProjectFault &key : std::as_const(warnings.keys))
                out.write("warning: " + checkFaultLine(key.file, key.fault));
            for (const MapFinding &finding : warnings.findings)
                out.write("warning: " + mapFindingLine(warnings.map, finding).toUtf8() + '\n');
        }
    }
    // Read failures outrank faults: a project with both exits with 2.
    if (!result.readFailures.isEmpty())
        return 2;
    if (!result.faults.isEmpty())
        return 1;
    // The summary appears only when there are no read failures and no faults, and --quiet is
    // absent. It goes to standard error so standard output stays empty.
    if (!quiet)
        err.write(checkSummary(project, warnings.count()).toUtf8() + '\n');
    return 0;
}

} // namespace swz
