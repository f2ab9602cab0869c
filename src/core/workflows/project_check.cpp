#include "core/workflows/project_check.h"

#include "core/canopen/canopen_rules.h"
#include "core/editors/rule_editors.h"
#include "core/canopen/eds_file.h"
#include "core/text/messages.h"
#include "core/image/device_image.h"
#include "core/text/text_table.h"
#include "core/lorawan/lorawan_rules.h"
#include "core/lorawan/payload_gate.h"
#include "core/image/key_warnings.h"
#include "core/params/par_gen_check.h"
#include "core/project/project_model.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace swz {

namespace {

// What the device image compiler and the EDS writer refuse, found by running them: a project
// that passes the windows' checks can still hold rules they never show (rows after an empty
// key cell, rows beyond a grid's capacity, elements that are no rules) and that stop
// `compile` or `eds`. Their own code decides, so the check cannot come to another verdict.
QList<Failure> readerFailures(const ProjectModel &project)
{
    QList<Failure> failures;
    // Step 8 compiles into memory first; only the save writes, and the check never saves.
    image::DeviceImageCompiler compiler;
    if (const Result<void> compiled = compiler.compileDeviceImage(project); !compiled)
        failures.append(compiled.error());
    // The data sheet is built as text in memory, the same reading as when it is written; the
    // name only goes into its FileName key.
    EdsGenerator generator(project.files());
    generator.useProject(&project);
    if (const Result<QByteArray> text = generator.buildText(QString()); !text)
        failures.append(text.error());
    return failures;
}

bool samePlace(const Failure &a, const Failure &b)
{
    return a.file == b.file && a.list == b.list && a.row == b.row && a.attribute == b.attribute
           && a.unreadable == b.unreadable;
}

// Adds the compiler's and the EDS writer's refusals of one file after that file's other
// faults. A file the check could not read has been reported already; one that only they could
// not read becomes a read error too. Each faulty cell is listed once: a refusal is left out for
// a row the window checks found a fault in (their message is the one the user sees at OK), and
// for a cell (list, row, attribute) another reader refused already. A refusal without a row is
// left out when its message is already listed for the file.
void addReaderFailures(ProjectCheck &result, const QList<Failure> &failures,
                       const QString &path)
{
    const QString file = QFileInfo(path).fileName();
    // The window checks' faults of this file, all listed before any refusal of it.
    Faults windowFaults;
    for (const ProjectFault &entry : std::as_const(result.faults)) {
        if (entry.file == file)
            windowFaults.append(entry.fault);
    }
    QList<Failure> refusedCells;
    for (const Failure &where : failures) {
        if (where.file != path)
            continue;
        if (where.unreadable) {
            if (!result.readFailed(path))
                result.readFailures.append(where);
            continue;
        }
        const bool listed =
            where.row > 0
                ? std::any_of(refusedCells.cbegin(), refusedCells.cend(),
                              [&](const Failure &cell) { return samePlace(cell, where); })
                      || std::any_of(windowFaults.cbegin(), windowFaults.cend(),
                                     [&](const Fault &fault) {
                                         return fault.list == where.list && fault.row == where.row;
                                     })
                : std::any_of(result.faults.cbegin(), result.faults.cend(),
                              [&](const ProjectFault &entry) {
                                  return entry.file == file && entry.fault.message == where.text;
                              });
        if (listed)
            continue;
        result.faults.append({file, {where.list, where.row, where.text, where.attribute}});
        refusedCells.append(where);
    }
}

// A rule-table section file read the way its window reads it: grids prepared, then the file.
void checkRuleFile(ProjectCheck &result, const ProjectModel &project, const RuleEditor &editor,
                   const LoRaWanLimits &limits)
{
    const QString &path = project.files().*editor.file;
    const XmlSection &section = project.section(editor.file);
    if (section.failed()) {
        Failure read = *section.failure;
        read.file = path;
        result.readFailures.append(read);
        return;
    }
    QStringList rowBuffer;
    RuleTable table(editor.definition(), rowBuffer);
    editor.prepare(table, limits);
    table.load(section);
    for (const Fault &fault : editor.check(table, limits))
        result.faults.append({QFileInfo(path).fileName(), fault});
}

} // namespace

bool ProjectCheck::readFailed(const QString &path) const
{
    return std::any_of(readFailures.cbegin(), readFailures.cend(),
                       [&path](const Failure &failure) { return failure.file == path; });
}

ProjectCheck checkProject(const ProjectFiles &files)
{
    const ProjectModel project(files);
    return checkProject(project);
}

namespace {

enum class Readers { Run, Skip };

ProjectCheck runProjectCheck(const ProjectModel &project, Readers run)
{
    const ProjectFiles &files = project.files();
    ProjectCheck result;
    auto add = [&result](const QString &path, const Faults &faults) {
        for (const Fault &fault : faults)
            result.faults.append({QFileInfo(path).fileName(), fault});
    };

    const QList<Failure> readers =
        run == Readers::Run ? readerFailures(project) : QList<Failure>();

    const Result<ParGenLoad> parGen = loadParGen(project.parGen(), files.parGen);
    if (!parGen) {
        result.readFailures.append(parGen.error());
    } else {
        add(files.parGen, checkParGen(parGen->values));
        // A project without the file compiles with empty keys, which a new project has too.
        if (!parGen->missing) {
            for (const KeyWarning &warning : keyWarnings(parGen->values))
                result.warnings.append({QFileInfo(files.parGen).fileName(),
                                        {{}, 0, warning.message, {}, warning.field}});
        }
    }
    addReaderFailures(result, readers, files.parGen);

    // The LoRaWAN window does not open without its limits from the parameter file.
    const Result<LoRaWanLimits> limits = readLoRaLimits(project);
    for (const RuleEditor &editor : ruleEditors()) {
        const QString &path = files.*editor.file;
        if (!editor.needsParameterLimits || limits) {
            checkRuleFile(result, project, editor, limits ? *limits : LoRaWanLimits{});
            // The device update refuses uplink rules that do not fit; a file it cannot read
            // was reported above.
            if (editor.file == &ProjectFiles::loRaWanRules) {
                const PayloadGateResult gate = checkPayloadSizes(project);
                if (!gate.readFailed())
                    add(path, gate.faults);
            }
        }
        addReaderFailures(result, readers, path);
    }

    // Every place the readers name is one of the project's files; anything else still counts.
    QStringList otherFiles;
    for (const Failure &failure : readers) {
        const QString &file = failure.file;
        const bool ruleFile = std::any_of(
            ruleEditors().begin(), ruleEditors().end(),
            [&](const RuleEditor &editor) { return files.*editor.file == file; });
        if (file != files.parGen && !ruleFile && !otherFiles.contains(file))
            otherFiles.append(file);
    }
    for (const QString &file : std::as_const(otherFiles))
        addReaderFailures(result, readers, file);
    return result;
}

} // namespace

ProjectCheck checkProject(const ProjectModel &project)
{
    return runProjectCheck(project, Readers::Run);
}

ProjectCheck checkProjectWindows(const ProjectModel &project)
{
    return runProjectCheck(project, Readers::Skip);
}

QString projectFaultLine(const QString &file, const Fault &fault)
{
    QString line = file + QStringLiteral(": ");
    if (!fault.list.isEmpty())
        line += fault.list + QStringLiteral(": ");
    if (fault.row > 0)
        line += QStringLiteral("row %1: ").arg(fault.row);
    QString message = fault.message;
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line + message;
}

} // namespace swz
