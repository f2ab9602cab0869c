/*
 * Holds the report command and the test that main uses to decide whether Qt Gui must be started.
 * runReportCommand checks the arguments, that fonts can be drawn and that the folder is a project.
 * It then builds a ReportDocument with buildReport and writes it with writeReportPdf. Faults in
 * the project do not stop the report; they are announced on err only after the PDF is written.
 */
#include "cli/report_command.h"

#include "cli/commands.h"
#include "core/project/project.h"
#include "core/text/text_table.h"
#include "report/report_pdf.h"

#include <QDir>
#include <QIODevice>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli report PROJECT_FOLDER OUT.pdf [--show-keys]\n"
    "Writes the commissioning report of the project as a PDF file of A4 pages: the project's\n"
    "name, the date and the configurator's version; the communication parameters by the\n"
    "captions of the parameter window, with the values as it shows them; every rule list as a\n"
    "table with the grid's captions (the enabled rules, and how many are disabled); the\n"
    "data-array map's picture with its findings; the SHA-256 of bin/bank1.bin and\n"
    "bin/bank2.bin as sha256sum prints them, and whether they are what the project compiles to\n"
    "now; and a sign-off block. Every page carries the product, the project and its number.\n"
    "A project with faults gets its report too: the faults `check` finds are listed on the\n"
    "first page. The report is in English. No display is needed.\n"
    "  --show-keys  print the LoRaWAN keys in full (the file is then readable by its owner\n"
    "               alone); without it each key shows only its last 4 digits\n"
    "Exit status: 0 when the report is written, 1 when OUT.pdf cannot be written (nothing is\n"
    "left behind), 2 for wrong arguments.\n";

} // namespace

// Only the first word is looked at, plus --report anywhere for fleet, so "report --help" also
// starts Qt Gui, because its first word is report.
bool commandNeedsGui(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    return arguments.first() == QLatin1String("report")
           || (arguments.first() == QLatin1String("fleet")
               && arguments.contains(QStringLiteral("--report")));
}

int runReportCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    if (refuseUnknownOption(QStringLiteral("report"), arguments, {QStringLiteral("--show-keys")},
                            err))
        return 2;
    QStringList rest = arguments;
    ReportOptions options;
    options.showKeys = rest.removeAll(QStringLiteral("--show-keys")) > 0;
    if (rest.size() != 2) {
        err.write(kHelp);
        return 2;
    }
    // reportCanBeDrawn is checked before the folder, so a program started without Qt Gui refuses
    // with 2 even for a valid project.
    if (!reportCanBeDrawn()) {
        err.write("swz8k20-cli: report: cannot draw here: no fonts (the program was started without Qt Gui)\n");
        return 2;
    }
    // cleanPath gives the folder forward slashes, while the output path below is turned to native
    // separators for writing and for messages.
    const QString folder = QDir::cleanPath(rest.at(0));
    if (const std::optional<Failure> refused = projectFolderRefusal(folder)) {
        err.write("swz8k20-cli: report: " + fileFailureMessage(*refused).toUtf8() + '\n');
        return 2;
    }
    const QString path = QDir::toNativeSeparators(rest.at(1));
    const ReportDocument document = buildReport(folder, options);
    // showKeys reaches both buildReport, through options, and the writer itself.
    if (const Result<void> written = writeReportPdf(document, path, options.showKeys); !written) {
        QString message = fileFailureMessage(written.error());
        // A multi-line failure message is folded into one line of err.
        message.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: report: " + message.toUtf8() + '\n');
        // A failed write is status 1, unlike argument and folder problems, which are 2.
        return 1;
    }
    // Faults do not change the status: the report was written, so the call still returns 0.
    if (!document.faults.isEmpty()) {
        err.write(QStringLiteral("swz8k20-cli: report: the project has %1 fault(s); the report "
                                 "lists them on its first page\n")
                      .arg(document.faults.size())
                      .toUtf8());
    }
    return 0;
}

} // namespace swz
