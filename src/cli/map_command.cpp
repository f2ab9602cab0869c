/*
 * Runs the map command. It parses --json and --svg FILE, checks that the one remaining argument is
 * a project folder, builds a DataArrayMap from the project's files and derives the findings with
 * findFindings. The findings go to out one line each, or the whole map goes to out as indented
 * JSON with --json. The SVG picture, when asked for, is saved after the text output. The exit
 * status is 1 only when some finding's kind counts as a conflict.
 */
#include "cli/map_command.h"

#include "cli/commands.h"

#include "core/files/file_io.h"
#include "core/text/text_table.h"
#include "core/map/data_array_map.h"
#include "core/map/map_picture.h"
#include "core/map/map_report.h"
#include "core/project/project.h"
#include "core/project/project_model.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonDocument>

#include <algorithm>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli map PROJECT_FOLDER [--json] [--svg FILE]\n"
    "Maps the rules of the project onto the gateway's data array: for every byte, the rules\n"
    "that write it (LoRaWAN downlink, SDO server \"SDO in Write\", SDO client \"SDO Read\",\n"
    "receive PDO) and those that read it (LoRaWAN uplink, \"SDO in Read\", SDO client\n"
    "\"SDO Write\", transmit PDO). Only rules the windows take count: down to the first empty\n"
    "key cell, LoRaWAN rules only when enabled. A rule whose cells do not place it on the array\n"
    "is left out (`check` names its fault). Prints the findings, one line each:\n"
    "  written-twice       bytes written by more than one rule\n"
    "  duplicate-object    an index and sub-index twice in one SDO server list\n"
    "  duplicate-cob-id    a COB-ID on more than one PDO\n"
    "  read-never-written  bytes read that no rule writes\n"
    "  written-never-read  bytes written that no rule reads\n"
    "  --json       print the map instead: size, every byte in use with its rules, the\n"
    "               findings and the number of rules not mapped\n"
    "  --svg FILE   also write the map as an SVG picture to FILE\n"
    "Exit status: 0 no conflict, 1 written-twice, duplicate-object or duplicate-cob-id,\n"
    "2 a file cannot be read or written or the arguments are wrong.\n";

// Prefixes every message and turns each newline of a multi-line failure message into ": ", so one
// message is always one line of err.
void say(QIODevice &err, QString line)
{
    line.replace(QLatin1Char('\n'), QStringLiteral(": "));
    err.write("swz8k20-cli: " + line.toUtf8() + '\n');
}

} // namespace

int runMapCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    // --json is named as a flag and --svg as an option that takes a value; anything else that
    // refuseUnknownOption refuses ends the call with status 2.
    if (refuseUnknownOption(QStringLiteral("map"), arguments, {QStringLiteral("--json")}, err,
                            {QStringLiteral("--svg")}))
        return 2;
    QStringList rest = arguments;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    QString svgPath;
    const qsizetype svg = rest.indexOf(QStringLiteral("--svg"));
    if (svg >= 0) {
        // --svg as the last word has no file after it, which is a usage error.
        if (svg + 1 >= rest.size()) {
            err.write(kHelp);
            return 2;
        }
        svgPath = rest.at(svg + 1);
        // Only the first --svg is taken out with its value; a second --svg stays in rest and makes
        // the count check below fail.
        rest.remove(svg, 2);
    }
    // A word left over that starts with "--" is refused too, so an option is never mistaken for
    // the folder.
    if (rest.size() != 1 || rest.first().startsWith(QLatin1String("--"))) {
        err.write(kHelp);
        return 2;
    }
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    const QString folder = QDir::cleanPath(rest.first());
    // A folder that is no project ends the call with status 2 before anything is read.
    if (const std::optional<Failure> refused = projectFolderRefusal(folder)) {
        const QString refusal = fileFailureMessage(*refused);
        say(err, QStringLiteral("map: ") + refusal);
        return 2;
    }
    const ProjectModel project(ProjectFiles::of(QDir::toNativeSeparators(folder)));
    const DataArrayMap map = DataArrayMap::of(project);
    // Any project file that cannot be read makes the command return 2, with each failure on its
    // own line and no findings printed.
    if (!map.readFailures().isEmpty()) {
        for (const Failure &failure : map.readFailures())
            say(err, fileFailureMessage(failure));
        return 2;
    }
    const QList<MapFinding> findings = findFindings(map);

    if (json) {
        out.write(QJsonDocument(mapJson(map, findings)).toJson(QJsonDocument::Indented));
    } else {
        for (const MapFinding &finding : findings)
            out.write(mapFindingLine(map, finding).toUtf8() + '\n');
        // In line mode only, the number of rules left off the map goes to err, so out holds
        // nothing but findings.
        if (map.notMapped() > 0)
            say(err, QStringLiteral("map: rules not mapped, their cells being faulty (see check): %1")
                         .arg(map.notMapped()));
    }
    if (!svgPath.isEmpty()) {
        const MapPicture picture = drawMapPicture(
            map, findings, uiText(text::kMapPictureTitle).arg(QFileInfo(folder).fileName()));
        // The picture is written with saveFileAtomically. A failure is reported as a writing
        // failure that names the path, and it returns 2 even though the findings were already
        // printed.
        if (const Result<void> saved = saveFileAtomically(svgPath, mapPictureSvg(picture)); !saved) {
            say(err, fileFailureMessage(
                         Failure::writing(QDir::toNativeSeparators(svgPath), saved.error().reason)));
            return 2;
        }
    }
    // Which kinds count as conflicts is decided by isConflict; findings of any other kind leave
    // the status at 0.
    const bool conflict = std::any_of(findings.cbegin(), findings.cend(),
                                      [](const MapFinding &f) { return isConflict(f.kind); });
    return conflict ? 1 : 0;
}

} // namespace swz
