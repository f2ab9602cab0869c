// Writing: the imported project's section files as the editors save them, written whole or
// not at all.
#include "core/workflows/import_steps.h"

#include "core/files/file_io.h"
#include "core/files/path_limit.h"
#include "core/rules/rule_table.h"
#include "core/workflows/staging_folder.h"

#include <QDir>
#include <QFileInfo>

namespace swz {

using namespace import_steps;

// The rule table of one imported file as its editor saves it.
QByteArray import_steps::ruleDocument(const ImportedProject::RuleFile &file)
{
    const RuleEditor *editor = &editorOf(file.file);
    QStringList buffer;
    RuleTable table(editor->definition(), buffer);
    const int rules = int(std::max(file.rows[0].size(), file.rows[1].size()));
    // The table gets at least the definition's row count and one more than the longer list.
    // Example: lists of 10 and 4 rows with a row count of 8 prepare 11 rows.
    table.prepare(std::max(editor->definition().rowCount, rules + 1));
    for (int l = 0; l < 2; ++l)
        table.list(l).load(file.rows[std::size_t(l)]);
    return table.document();
}

ProjectModel::Documents import_steps::modelDocuments(const ImportedProject &project)
{
    ProjectModel::Documents documents;
    // ParGen.xml is produced only when the import set parameterFile; rule files always are.
    if (project.parameterFile)
        documents.parGen = parGenDocument(project.parameters);
    for (const ImportedProject::RuleFile &file : project.ruleFiles)
        documents.sections.append({file.file, ruleDocument(file)});
    return documents;
}

// The same documents as modelDocuments, keyed by file name for saving into a folder.
QList<std::pair<QString, QByteArray>> importedDocuments(const ImportedProject &project)
{
    QList<std::pair<QString, QByteArray>> documents;
    if (project.parameterFile)
        documents.append({fileNameOf(&ProjectFiles::parGen), parGenDocument(project.parameters)});
    for (const ImportedProject::RuleFile &file : project.ruleFiles)
        documents.append({fileNameOf(file.file), ruleDocument(file)});
    return documents;
}

Result<void> writeImportedProject(const ImportedProject &project, const QString &folder)
{
    // A target that StagingFolder refuses stops the import before anything is created.
    if (std::optional<Failure> refused = StagingFolder::refuseTarget(folder))
        return *refused;
    const QString path = QFileInfo(folder).absoluteFilePath();
    // Every file's path must fit, the target's and the staging folder's.
    if (!projectFolderFits(path))
        return Failure::writing(folder, pathTooLongReason(projectPathLength(path)));
    // The lambda accepts a staging candidate by returning nullopt, and refuses one whose project
    // paths would be too long by returning the reason.
    Result<StagingFolder> staging = StagingFolder::create(
        folder, QStringLiteral("import"), [](const QString &candidate) -> std::optional<QString> {
            if (projectFolderFits(candidate))
                return std::nullopt;
            return pathTooLongReason(projectPathLength(candidate));
        });
    if (!staging)
        return staging.error();

    const ProjectFiles files = ProjectFiles::of(staging->path());
    // The bin folder is made inside the staging folder before any file is saved; mkdir fails when
    // it cannot create the folder.
    if (!QDir().mkdir(files.binFolder))
        return Failure::writing(files.binFolder, QStringLiteral("Cannot create the folder"));
    QList<std::pair<QString, QByteArray>> written;
    for (const auto &[name, bytes] : importedDocuments(project))
        written.append({QDir(staging->path()).filePath(name), bytes});
    // A failed save is reported with its path renamed to the target folder. The staging folder is
    // put in place only after every file has been saved.
    if (Result<void> saved = saveFilesAtomically(written); !saved)
        return staging->namedAtTarget(saved.error());
    return staging->putInPlace();
}

Result<ImportedProject> importProjectFromImages(const QString &bank1Path, const QString &bank2Path,
                                                const QString &folder)
{
    QByteArray banks[2];
    const QString paths[2] = {bank1Path, bank2Path};
    for (int i = 0; i < 2; ++i) {
        Result<QByteArray> read = readInputFile(paths[i], input_limits::kImageFileBytes);
        if (!read) {
            Failure failure = read.error();
            // A bank that cannot be read is marked unreadable, apart from failures of the decoding
            // later on.
            failure.unreadable = true;
            return failure;
        }
        banks[i] = std::move(read).value();
    }
    ImageFileNames names{QDir::toNativeSeparators(bank1Path), QDir::toNativeSeparators(bank2Path)};
    // Files are written only for a project that decoded and verified, and the decoded project is
    // what the caller gets back.
    Result<ImportedProject> imported = importDeviceImages(banks[0], banks[1], names);
    if (!imported)
        return imported;
    if (Result<void> written = writeImportedProject(*imported, folder); !written)
        return written.error();
    return imported;
}

} // namespace swz
