#include "app/project_check.h"

#include "canopen/canopen_rules.h"
#include "canopen/eds_file.h"
#include "common/messages.h"
#include "image/device_image.h"
#include "lang/text_table.h"
#include "lorawan/lora_access.h"
#include "lorawan/payload_gate.h"
#include "params/par_gen_check.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace swz {

namespace {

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
                                        [&](const ProjectFault &entry) {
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

} // namespace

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

} // namespace swz
