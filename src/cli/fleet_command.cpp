/*
 * Parses the fleet command's flags into FleetOptions and hands the template, the devices file and
 * the output folder to rollOutFleet, which does the work. This file turns the returned result into
 * lines on err and an exit status. Faults and warnings come back as findings rendered against the
 * devices path; any fault gives status 1 even though rollOutFleet itself returned a result.
 * Commissioning reports are made through a callback that builds and renders each project's report,
 * and it is offered only when fonts can be drawn.
 */
#include "cli/fleet_command.h"

#include "cli/commands.h"

#include "core/text/text_table.h"
#include "core/workflows/fleet.h"
#include "report/report_pdf.h"

#include <QDir>
#include <QIODevice>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli fleet TEMPLATE DEVICES FOLDER [--generate-keys] [--report] [--quiet]\n"
    "Makes one configuration project per gateway from the project folder TEMPLATE and the CSV\n"
    "file DEVICES (comma, semicolon or tab; UTF-8 with or without a byte-order mark; quoted\n"
    "cells; a header row). Columns, in any order and case (the ParGen.xml element names are\n"
    "taken too):\n"
    "  name (required)   the project folder's name, under the rules of New Configuration\n"
    "  device_name  ip_address  subnet_mask  default_gateway (dotted)  node_id  baud_rate (10K..1000K)\n"
    "  dev_eui      16 hexadecimal digits, for the network server's file only\n"
    "  dev_addr  join_eui  app_key  nwk_s_key  app_s_key   as the parameter window takes them\n"
    "An empty cell keeps the template's value. Every row must pass what `check` passes.\n"
    "A name, dev_eui or ABP dev_addr given twice is a fault; an ip_address or a key given twice\n"
    "is a warning. Every fault is listed on standard error as DEVICES:LINE: COLUMN: message,\n"
    "and nothing is written then. FOLDER must be new or empty; it gets:\n"
    "  PROJECTS/<name>/    the five section files, bin/bank1.bin, bin/bank2.bin, <name>.eds\n"
    "                      (and <name>-report.pdf with --report)\n"
    "  devices.csv         the devices file with the generated keys filled in\n"
    "  network-server.csv  the LoRaWAN network server's end-device import (semicolons)\n"
    "Everything is written beside FOLDER first and renamed into place when complete.\n"
    "The files holding keys are readable by their owner only: keep them as secrets.\n"
    "  --generate-keys  an empty key cell that the row's activation method sends gets a new\n"
    "                   random key from the system's cryptographic source (never a dev_addr)\n"
    "  --report         each gateway's commissioning report, as `report` makes it (keys\n"
    "                   masked), in its project folder\n"
    "  --quiet          no line on success\n"
    "Exit status: 0 when everything is written (warnings on standard error); 1 when a row is\n"
    "refused or the folder cannot be written; 2 when a file cannot be read or the arguments\n"
    "are wrong.\n";

} // namespace

int runFleetCommand(const QStringList &arguments, QIODevice &out, QIODevice &err,
                    const EdsClock &clock)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    // The three flags may stand anywhere among the arguments; each is removed before the
    // positional arguments are counted.
    if (refuseUnknownOption(QStringLiteral("fleet"), arguments,
                            {QStringLiteral("--quiet"), QStringLiteral("--generate-keys"),
                             QStringLiteral("--report")},
                            err))
        return 2;
    QStringList rest = arguments;
    const bool quiet = rest.removeAll(QStringLiteral("--quiet")) > 0;
    FleetOptions options;
    options.generateKeys = rest.removeAll(QStringLiteral("--generate-keys")) > 0;
    // The font check comes before the argument count, so --report without Qt Gui gives status 2
    // even when the arguments are otherwise wrong.
    if (rest.removeAll(QStringLiteral("--report")) > 0) {
        if (!reportCanBeDrawn()) {
            err.write("swz8k20-cli: fleet: --report cannot draw here: no fonts (the program was started without Qt Gui)\n");
            return 2;
        }
        // The callback gets each project folder and returns the rendered PDF's bytes or the
        // failure of building or rendering it.
        options.report = [](const QString &folder) -> Result<QByteArray> {
            return reportPdf(buildReport(folder));
        };
    }
    if (rest.size() != 3) {
        err.write(kHelp);
        return 2;
    }
    if (uiTexts().size() == 0)
        uiTexts().loadBuiltin();

    const QString devices = rest.at(1);
    // The positional order is template, devices file, output folder.
    const Result<FleetResult> result = rollOutFleet(rest.at(0), devices, rest.at(2), options, {}, clock);
    if (!result) {
        QString line = fileFailureMessage(result.error());
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: " + line.toUtf8() + '\n');
        // A read failure, such as an unreadable template or devices file, gives status 2; any
        // other failure gives status 1, as the help describes.
        return result.error().action == Failure::Action::Read ? 2 : 1;
    }
    // Findings are written before the faults are checked, so the warnings also appear when a fault
    // refuses the whole roll-out.
    for (const FleetFinding &fault : result->faults)
        err.write(fault.text(devices).toUtf8() + '\n');
    for (const FleetFinding &warning : result->warnings)
        err.write(("warning: " + warning.text(devices)).toUtf8() + '\n');
    if (!result->faults.isEmpty())
        return 1;
    if (!quiet) {
        // One gateway gives "1 gateway written to FOLDER"; three give "3 gateways written to
        // FOLDER".
        err.write(QStringLiteral("swz8k20-cli: fleet: %1 written to %2\n")
                      .arg(result->written == 1 ? QStringLiteral("1 gateway")
                                                : QStringLiteral("%1 gateways").arg(result->written),
                           QDir::toNativeSeparators(rest.at(2)))
                      .toUtf8());
    }
    return 0;
}

} // namespace swz
