#include "cli/check_command.h"

#include "canopen/canopen_rules.h"
#include "canopen/eds_file.h"
#include "common/messages.h"
#include "image/device_image.h"
#include "lang/text_table.h"
#include "lorawan/lora_access.h"
#include "lorawan/payload_gate.h"
#include "params/par_gen_check.h"
#include "project/project.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace swz {

namespace {

constexpr const char *kHelp =
    "usage: swz8k20-cli check PROJECT_FOLDER [--json]\n"
    "Runs every check the configurator's windows run at OK on the section files of the\n"
    "project (communication parameters, LoRaWAN uplink and downlink, SDO server, SDO client,\n"
    "PDO) and the payload check of the device update, and lists every fault: one line per\n"
    "fault with the file, the list and row where there is one, and the window's message.\n"
    "The first fault listed for a file is the one its window shows.\n"
    "It also runs the readers of `compile` (the compile of bank1.bin and bank2.bin) and of\n"
    "`eds` (the EDS file) on the project, in memory, and lists what either refuses after the\n"
    "other faults of that file, with that command's message; each stops at its first refusal.\n"
    "The check writes no file.\n"
    "  --json  print the faults as a JSON array of objects with file, list, row, message\n"
    "Exit status: 0 no fault, 1 faults, 2 a file cannot be read or the arguments are wrong.\n";

struct FileFault
{
    QString file;
    Fault fault;
};

struct ProjectCheck
{
    QList<FileFault> faults;
    QStringList readErrors;
    QStringList unreadableFiles; // the paths behind readErrors
};

// What the device image compiler and the EDS writer refuse, found by running them: a project
// that passes the windows' checks can still hold rules they never show (rows after an empty
// key cell, rows beyond a grid's capacity, elements that are no rules) and that stop
// `compile` or `eds`. Their own code decides, so the check cannot come to another verdict.
struct ReaderFailure
{
    QString message;
    FailurePlace where;
};

QList<ReaderFailure> readerFailures(const ProjectFiles &files)
{
    QList<ReaderFailure> failures;
    // Step 8 compiles into memory first; only the save writes, and the check never saves.
    image::DeviceImageCompiler compiler;
    const image::CompileResult compiled = compiler.Compile_Device_Image(files);
    if (!compiled.ok)
        failures.append({compiled.error, compiled.where});
    // The data sheet is built as text in memory, the same reading as when it is written; the
    // name only goes into its FileName key.
    EdsGenerator generator(files);
    QByteArray text;
    if (const std::optional<QString> failure = generator.buildText(QString(), text))
        failures.append({*failure, generator.failurePlace()});
    return failures;
}

// Adds the compiler's and the EDS writer's refusals of one file after that file's other
// faults. A file the check could not read has been reported already; one that only they could
// not read becomes a read error too. A message already listed for the file is not repeated.
void addReaderFailures(ProjectCheck &result, const QList<ReaderFailure> &failures,
                       const QString &path)
{
    const QString file = QFileInfo(path).fileName();
    for (const ReaderFailure &failure : failures) {
        if (failure.where.file != path)
            continue;
        if (failure.where.unreadable) {
            if (!result.unreadableFiles.contains(path)) {
                result.readErrors.append(failure.message);
                result.unreadableFiles.append(path);
            }
            continue;
        }
        const bool listed = std::any_of(result.faults.cbegin(), result.faults.cend(),
                                        [&](const FileFault &entry) {
                                            return entry.file == file
                                                   && entry.fault.message == failure.message;
                                        });
        if (!listed)
            result.faults.append({file, {failure.where.list, failure.where.row, failure.message}});
    }
}

// A rule-table section file read the way its window reads it: grids prepared, then the file.
void checkRuleFile(ProjectCheck &result, const QString &path, const RuleTableDefinition &definition,
                   const std::function<void(RuleTable &)> &prepare,
                   const std::function<Faults(const RuleTable &)> &check)
{
    QStringList rowBuffer;
    RuleTable table(definition, rowBuffer);
    prepare(table);
    if (const std::optional<QString> failure = table.load(path)) {
        result.readErrors.append(uiText(kTextCannotReadFile) + *failure);
        result.unreadableFiles.append(path);
        return;
    }
    for (const Fault &fault : check(table))
        result.faults.append({QFileInfo(path).fileName(), fault});
}

ProjectCheck checkProject(const ProjectFiles &files)
{
    ProjectCheck result;
    auto add = [&result](const QString &path, const Faults &faults) {
        for (const Fault &fault : faults)
            result.faults.append({QFileInfo(path).fileName(), fault});
    };

    const QList<ReaderFailure> readers = readerFailures(files);

    const ParGenLoad parGen = loadParGen(files.parGen);
    if (parGen.status == ParGenLoad::Status::Failed) {
        result.readErrors.append(uiText(kTextCannotReadFile) + files.parGen + QStringLiteral(": ")
                                 + parGen.error);
        result.unreadableFiles.append(files.parGen);
    } else {
        add(files.parGen, Controllo_Dati(parGen.values));
    }
    addReaderFailures(result, readers, files.parGen);

    // The LoRaWAN window does not open without its limits from the parameter file.
    const LoRaParGenRead limits = readLoRaLimits(files.parGen);
    if (limits.error.isEmpty()) {
        checkRuleFile(
            result, files.loRaWanAccess, loRaAccessDefinition(),
            [&](RuleTable &table) { applyLoRaLimits(table, limits.limits); },
            [&](const RuleTable &table) { return checkLoRaAccess(table, limits.limits); });
        // The device update refuses uplink rules that do not fit; a file it cannot read was
        // reported above.
        const PayloadGateResult gate = Check_Config_LoraWAN(files);
        if (!gate.readFailed())
            add(files.loRaWanAccess, gate.faults);
    }
    addReaderFailures(result, readers, files.loRaWanAccess);

    auto canopen = [&](const QString &path, const RuleTableDefinition &definition,
                       Faults (*check)(const RuleTable &, qint32, qint32)) {
        checkRuleFile(
            result, path, definition, [](RuleTable &table) { table.prepare(); },
            [check](const RuleTable &table) {
                return check(table, kCanopenArrayBytes, kCanopenArrayBytes);
            });
        addReaderFailures(result, readers, path);
    };
    canopen(files.sdoServer, sdoServerDefinition(), &checkSdoServer);
    canopen(files.sdoClient, sdoClientDefinition(), &checkSdoClient);
    canopen(files.pdo, pdoDefinition(), &checkPdo);

    // Every place the readers name is one of the five files; anything else still counts.
    for (const ReaderFailure &failure : readers) {
        const QString &file = failure.where.file;
        if (file != files.parGen && file != files.loRaWanAccess && file != files.sdoServer
            && file != files.sdoClient && file != files.pdo)
            addReaderFailures(result, {failure}, file);
    }
    return result;
}

QByteArray faultLine(const FileFault &entry)
{
    return checkFaultLine(entry.file, entry.fault);
}

QByteArray faultsJson(const QList<FileFault> &faults)
{
    QJsonArray array;
    for (const FileFault &entry : faults) {
        array.append(QJsonObject{{QStringLiteral("file"), entry.file},
                                 {QStringLiteral("list"), entry.fault.list},
                                 {QStringLiteral("row"), entry.fault.row},
                                 {QStringLiteral("message"), entry.fault.message}});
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
    const ProjectCheck result = checkProject(ProjectFiles::of(QDir::toNativeSeparators(folder)));
    for (const QString &error : result.readErrors) {
        QString line = error;
        line.replace(QLatin1Char('\n'), QStringLiteral(": "));
        err.write("swz8k20-cli: " + line.toUtf8() + '\n');
    }
    if (json) {
        out.write(faultsJson(result.faults));
    } else {
        for (const FileFault &entry : result.faults)
            out.write(faultLine(entry));
    }
    if (!result.readErrors.isEmpty())
        return 2;
    return result.faults.isEmpty() ? 0 : 1;
}

} // namespace swz
