#include "cli/check_command.h"

#include "core/workflows/project_check.h"
#include "core/text/text_table.h"
#include "core/map/data_array_map.h"
#include "core/map/map_report.h"
#include "core/project/project_model.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli check PROJECT_FOLDER [--json] [--warnings]\n"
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
    "  --warnings  also list the findings of `map` (bytes written twice, objects and COB-IDs\n"
    "              twice, bytes read that nothing writes or written that nothing reads),\n"
    "              after the faults, each as \"warning: \" and the line `map` prints; in JSON\n"
    "              every entry gets a severity, \"error\" for a fault, and a finding is an\n"
    "              object with severity \"warning\", kind, first, last, rules and message.\n"
    "              Warnings leave the exit status as it is.\n"
    "Exit status: 0 no fault, 1 faults, 2 a file cannot be read or the arguments are wrong.\n";

QByteArray faultLine(const ProjectFault &entry)
{
    return checkFaultLine(entry.file, entry.fault);
}

// The findings of the data-array map, as warnings beside the faults.
struct Warnings
{
    DataArrayMap map;
    QList<MapFinding> findings;
};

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
        for (const MapFinding &finding : warnings->findings) {
            QJsonObject warning = mapFindingJson(warnings->map, finding);
            warning.insert(QStringLiteral("severity"), QStringLiteral("warning"));
            warning.insert(QStringLiteral("message"), mapFindingLine(warnings->map, finding));
            array.append(warning);
        }
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace

QByteArray checkFaultLine(const QString &file, const Fault &fault)
{
    QString line = file + QStringLiteral(": ");
    if (!fault.list.isEmpty())
        line += fault.list + QStringLiteral(": ");
    if (fault.row > 0)
        line += QStringLiteral("row %1: ").arg(fault.row);
    // One line per fault; a message of several lines keeps its words.
    QString message = fault.message;
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return (line + message).toUtf8() + '\n';
}

int runCheckCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    QStringList rest = arguments;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    const bool withWarnings = rest.removeAll(QStringLiteral("--warnings")) > 0;
    if (rest.size() != 1 || rest.first().startsWith(QLatin1String("--"))) {
        err.write(kHelp);
        return 2;
    }
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    const QString folder = QDir::cleanPath(rest.first());
    if (!QFileInfo(folder).isDir()) {
        err.write("swz8k20-cli: check: not a project folder: "
                  + QDir::toNativeSeparators(folder).toUtf8() + '\n');
        return 2;
    }
    const ProjectFiles files = ProjectFiles::of(QDir::toNativeSeparators(folder));
    const ProjectCheck result = checkProject(files);
    std::optional<Warnings> warnings;
    if (withWarnings) {
        // A file the map cannot read is among the check's read errors already.
        warnings.emplace(Warnings{DataArrayMap::of(ProjectModel(files)), {}});
        warnings->findings = findFindings(warnings->map);
    }
    for (const QString &error : result.readErrors) {
        QString line = error;
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: " + line.toUtf8() + '\n');
    }
    if (json) {
        out.write(faultsJson(result.faults, warnings ? &*warnings : nullptr));
    } else {
        for (const ProjectFault &entry : result.faults)
            out.write(faultLine(entry));
        if (warnings) {
            for (const MapFinding &finding : warnings->findings)
                out.write("warning: " + mapFindingLine(warnings->map, finding).toUtf8() + '\n');
        }
    }
    if (!result.readErrors.isEmpty())
        return 2;
    return result.faults.isEmpty() ? 0 : 1;
}

} // namespace swz
