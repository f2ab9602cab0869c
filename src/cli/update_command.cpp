#include "cli/update_command.h"

#include "cli/commands.h"

#include "cli/compile_command.h"

#include "core/project/project.h"
#include "core/project/shell.h"
#include "core/text/text_table.h"
#include "core/update/update_job.h"
#include "core/update/update_sequence.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include <memory>
#include <optional>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli update PROJECT_FOLDER ADDRESS [--option both|firmware|configuration]\n"
    "                          [--no-read-back] [--limit SECONDS]\n"
    "Updates the gateway at the IPv4 ADDRESS the way step 8 and the update window do: checks\n"
    "the uplink payloads and the project as the windows do, compiles and saves bin/bank1.bin\n"
    "and bin/bank2.bin, checks that the files the job names are there (the firmware file\n"
    "MASTER/SimZ8K20.sim unless --option configuration), checks that the device answers,\n"
    "stores the address in Corvane.xml, writes Ethernet_Update.xml and starts the updater\n"
    "beside this program.\n"
    "  --option        what to update (default both)\n"
    "  --no-read-back  do not read the configuration back after writing it\n"
    "  --limit         how many seconds to wait for the updater (a whole number, at least 1;\n"
    "                  default 150); an updater still running then is left alone and reported\n"
    "Exit status: 0 when the updater was started, 1 on any failure, 2 for wrong arguments.\n";

struct Arguments
{
    QString folder;
    QString address;
    UpdateOption option = UpdateOption::FirmwareAndConfiguration;
    bool readBack = true;
    std::optional<qint64> limitMs; // the launcher's own limit when not given
};

// A whole number of seconds, at least 1, in plain decimal digits.
std::optional<qint64> parseLimitMs(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (!ok || seconds < 1)
        return std::nullopt;
    return qint64(seconds) * 1000;
}

// The command line cut into its parts, in the order given: the flags, each option with the
// value after it, and the rest. Nothing is judged here but an option without a value.
struct ArgumentParts
{
    QStringList flags;
    QList<std::pair<QString, QString>> values;
    QStringList positional;
};

std::optional<ArgumentParts> splitArguments(const QStringList &arguments,
                                            const QStringList &flags,
                                            const QStringList &valueOptions)
{
    ArgumentParts parts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (flags.contains(argument))
            parts.flags.append(argument);
        else if (valueOptions.contains(argument) && i + 1 < arguments.size())
            parts.values.append({argument, arguments.at(++i)});
        else if (argument.startsWith(QLatin1String("--")))
            return std::nullopt;
        else
            parts.positional.append(argument);
    }
    return parts;
}

std::optional<UpdateOption> parseOption(const QString &value)
{
    static const std::pair<const char *, UpdateOption> kOptions[] = {
        {"both", UpdateOption::FirmwareAndConfiguration},
        {"firmware", UpdateOption::Firmware},
        {"configuration", UpdateOption::Configuration},
    };
    for (const auto &[name, option] : kOptions) {
        if (value == QLatin1String(name))
            return option;
    }
    return std::nullopt;
}

std::optional<Arguments> parse(const QStringList &arguments)
{
    const std::optional<ArgumentParts> parts =
        splitArguments(arguments, {QStringLiteral("--no-read-back")},
                       {QStringLiteral("--option"), QStringLiteral("--limit")});
    if (!parts || parts->positional.size() != 2)
        return std::nullopt;
    Arguments parsed;
    parsed.folder = parts->positional.at(0);
    parsed.address = parts->positional.at(1);
    parsed.readBack = parts->flags.isEmpty();
    // Each value is judged as it comes; the last one given counts.
    for (const auto &[name, value] : parts->values) {
        if (name == QLatin1String("--option")) {
            const std::optional<UpdateOption> option = parseOption(value);
            if (!option)
                return std::nullopt;
            parsed.option = *option;
        } else {
            parsed.limitMs = parseLimitMs(value);
            if (!parsed.limitMs)
                return std::nullopt;
        }
    }
    return parsed;
}

} // namespace

int runUpdateCommand(const QStringList &arguments, QIODevice &out, QIODevice &err,
                     const UpdateSeams &seams)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out.write(kHelp);
        return 0;
    }
    auto say = [&err](QString line) {
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: " + line.toUtf8() + '\n');
    };
    if (refuseUnknownOption(QStringLiteral("update"), arguments,
                            {QStringLiteral("--no-read-back")}, err,
                            {QStringLiteral("--option"), QStringLiteral("--limit")}))
        return 2;
    const std::optional<Arguments> parsed = parse(arguments);
    if (!parsed) {
        err.write(kHelp);
        return 2;
    }
    // Only a dotted IPv4 address: nothing is looked up by name, nothing is sent elsewhere.
    // The fault is the one the window reports for such an address, in its English words.
    if (!parseDottedIPv4(parsed->address)) {
        if (uiTexts().size() == 0)
            uiTexts().loadBuiltin();
        say(uiText(text::kUpdateCheckAddress));
        return 2;
    }
    const QString folder = QDir::cleanPath(QFileInfo(parsed->folder).absoluteFilePath());
    if (const std::optional<Failure> refused = projectFolderRefusal(folder)) {
        const QString refusal = fileFailureMessage(*refused);
        say(QStringLiteral("update: ") + refusal);
        return 1;
    }

    // The configurator's start-up: its folders, Corvane.xml and its language beside the program.
    Shell shell;
    runStartup(shell, seams.executableFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : seams.executableFolder);
    // The start-up loads the configurator's language; the command line speaks English. The
    // choice itself stays in Corvane.xml as it was.
    uiTexts().loadBuiltin();
    shell.state.projectFolder = QDir::toNativeSeparators(folder);
    shell.refreshProjectFiles();
    // Refused before anything is compiled or sent: the job file would name another folder.
    if (const Result<void> folders =
            checkJobFolders(shell.workspace.masterFolder, shell.state.projectFolder);
        !folders) {
        say(fileFailureMessage(folders.error()));
        return 1;
    }

    image::DeviceImageCompiler compiler;
    if (!buildAndReport(compiler, shell.files, err))
        return 1;

    UpdateRequest request;
    const QStringList octets = parsed->address.split(QLatin1Char('.'));
    for (std::size_t i = 0; i < request.addressFields.size(); ++i)
        request.addressFields[i] = octets.at(qsizetype(i));
    request.option = parsed->option;
    request.readBack = parsed->readBack;

    IcmpEchoClient icmp;
    std::unique_ptr<ProcessLauncher> process;
    ProgramLauncher *launcher = seams.launcher;
    if (!launcher) {
        process = std::make_unique<ProcessLauncher>(steadyClock(), kUpdaterWaitMs);
        launcher = process.get();
    }
    UpdateSequenceParts parts;
    parts.echo = seams.echo ? seams.echo : &icmp;
    parts.clock = seams.clock ? seams.clock : &steadyClock();
    parts.limits = seams.limits;
    parts.launcher = launcher;
    parts.report = [&say](const UpdateMessage &message) { say(message.text); };
    const qint64 ownLimitMs = launcher->limit();
    if (parsed->limitMs)
        launcher->setLimit(*parsed->limitMs);
    const UpdateOutcome outcome = runUpdateSequence(shell, request, parts);
    launcher->setLimit(ownLimitMs);
    if (!outcome.started()) {
        // Without the firmware, nobody is asked whether to update the configuration alone.
        const QList<UpdateJobFile> files = updateJobFiles(
            request.option, shell.workspace.masterFolder, shell.state.projectFolder);
        if (files.first().firmware && !QFileInfo(files.first().path).isFile())
            say(QStringLiteral("update: --option configuration updates the configuration alone"));
        return 1;
    }
    const LaunchResult &launch = outcome.launch;
    if (launch.status == LaunchResult::Status::StillRunning)
        say(QStringLiteral("update: the updater is still running (process %1)").arg(launch.pid));
    // The settings file that could not be written was reported; the update itself went on.
    return outcome.settingSaved ? 0 : 1;
}

} // namespace swz
