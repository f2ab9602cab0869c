#include "core/project/project.h"
#include "core/project/model_profile.h"

#include "core/files/file_io.h"
#include "core/files/path_limit.h"
#include "core/text/text_table.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace swz {

ProjectFiles ProjectFiles::of(const QString &projectFolder)
{
    auto inFolder = [folder = QDir::toNativeSeparators(projectFolder)](const char *name) {
        return folder + QDir::separator() + QLatin1String(name);
    };
    ProjectFiles files;
    files.parGen = inFolder("ParGen.xml");
    files.loRaWanRules = inFolder("LoRaWAN_SetAccess.xml");
    files.sdoServer = inFolder("SDO_Server_CANopen.xml");
    files.sdoClient = inFolder("SDO_Client_CANopen.xml");
    files.pdo = inFolder("PDO_CANopen.xml");
    files.binFolder = inFolder("bin");
    return files;
}

namespace {

// What the longest path of a project's files adds to its folder's: the separator and the
// longest file name, and the temporary suffix of the write path.
int projectFilesReserve()
{
    const ProjectFiles files = ProjectFiles::of(QString());
    const QString bankFile = files.binFolder + QDir::separator() + profile::bank1FileName;
    qsizetype longest = 0;
    for (const QString &path : {files.parGen, files.loRaWanRules, files.sdoServer,
                                files.sdoClient, files.pdo, bankFile})
        longest = qMax(longest, path.size());
    return int(longest) + kTemporarySuffixLength;
}

} // namespace

int projectPathLength(const QString &projectFolder)
{
    return systemPathLength(projectFolder) + projectFilesReserve();
}

bool projectFolderFits(const QString &projectFolder)
{
    return pathFits(projectPathLength(projectFolder));
}

int longestProjectName(const Workspace &workspace)
{
    // The folder's path is PROJECTS, a separator and the name.
    return qMax(0, maxPathLength() - projectPathLength(workspace.projectsFolder) - 1);
}

std::optional<Failure> projectFolderRefusal(const QString &folder)
{
    // As the open window: a project whose files could not all be written is refused whole,
    // so that check does not pass what compile then cannot write.
    const QString shown = QDir::toNativeSeparators(folder);
    if (!projectFolderFits(folder))
        return Failure::refused(
            QStringLiteral("the project folder's path is too long (its files need %1 characters, "
                           "at most %2 are allowed): %3")
                .arg(projectPathLength(folder))
                .arg(maxPathLength())
                .arg(shown),
            shown);
    if (!QFileInfo(folder).isDir())
        return Failure::refused(QStringLiteral("not a project folder: ") + shown, shown);
    return std::nullopt;
}

QString reasonText(const Workspace &workspace, TextId reason)
{
    if (reason == text::kNewProjectPathTooLong)
        return uiText(reason).arg(longestProjectName(workspace));
    return uiText(reason);
}

QString projectFolderFor(const Workspace &workspace, const QString &name)
{
    return workspace.projectsFolder + QDir::separator() + name;
}

std::optional<TextId> messageTextFor(NewProjectResult result)
{
    switch (result) {
    case NewProjectResult::EmptyName:
        return text::kNewProjectNameEmpty;
    case NewProjectResult::AlreadyExists:
        return text::kNewProjectNameExists;
    case NewProjectResult::InvalidName:
        return text::kNewProjectNameNotValid;
    case NewProjectResult::Created:
        break;
    }
    return std::nullopt;
}

ProjectNameFault projectNameFault(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return ProjectNameFault::DotName;
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return ProjectNameFault::ForbiddenCharacter;
    }
    for (const QChar c : name) {
        if (c.unicode() < 32)
            return ProjectNameFault::ControlCharacter;
    }
    if (name.endsWith(u' ') || name.endsWith(u'.'))
        return ProjectNameFault::TrailingBlankOrDot;
    // Device names of Windows, also with an extension ("NUL.txt"), cannot be folders there.
    static const QRegularExpression deviceName(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (deviceName.match(name).hasMatch())
        return ProjectNameFault::DeviceName;
    return ProjectNameFault::None;
}

std::optional<TextId> reasonTextFor(ProjectNameFault fault)
{
    switch (fault) {
    case ProjectNameFault::DotName:
        return text::kNewProjectNameDotName;
    case ProjectNameFault::ForbiddenCharacter:
        return text::kNewProjectNameForbiddenCharacter;
    case ProjectNameFault::ControlCharacter:
        return text::kNewProjectNameControlCharacter;
    case ProjectNameFault::TrailingBlankOrDot:
        return text::kNewProjectNameTrailingBlankOrDot;
    case ProjectNameFault::DeviceName:
        return text::kNewProjectNameDeviceName;
    case ProjectNameFault::None:
        break;
    }
    return std::nullopt;
}

bool isSafeProjectName(const QString &name)
{
    return !name.isEmpty() && projectNameFault(name) == ProjectNameFault::None;
}

NewProjectResult checkNewProjectName(const Workspace &workspace, const QString &name,
                                     std::optional<TextId> *reasonText)
{
    std::optional<TextId> reason;
    const NewProjectResult result = [&] {
        if (name.isEmpty())
            return NewProjectResult::EmptyName;
        if (const ProjectNameFault fault = projectNameFault(name); fault != ProjectNameFault::None) {
            reason = reasonTextFor(fault);
            return NewProjectResult::InvalidName;
        }

        const QString folder = projectFolderFor(workspace, name);
        // Belt and braces: whatever the name, the folder must sit directly inside PROJECTS.
        const QString parent =
            QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(folder))).path();
        if (QDir::cleanPath(parent)
            != QDir::cleanPath(QDir::fromNativeSeparators(workspace.projectsFolder))) {
            reason = text::kNewProjectNameForbiddenCharacter;
            return NewProjectResult::InvalidName;
        }

        if (QFileInfo::exists(folder))
            return NewProjectResult::AlreadyExists;
        if (!projectFolderFits(folder)) {
            reason = text::kNewProjectPathTooLong;
            return NewProjectResult::InvalidName;
        }
        return NewProjectResult::Created;
    }();
    if (reasonText)
        *reasonText = reason;
    return result;
}

Result<NewProjectResult> createProject(const Workspace &workspace, const QString &name,
                                       AppState &state, std::optional<TextId> *reasonText)
{
    const NewProjectResult result = checkNewProjectName(workspace, name, reasonText);
    if (result != NewProjectResult::Created)
        return result;
    const QString folder = projectFolderFor(workspace, name);
    if (Result<void> created = createFolder(folder); !created)
        return created.error();
    // A missing bin folder is not reported here: writing the images reports it.
    QDir().mkpath(folder + QDir::separator() + QStringLiteral("bin"));

    state.projectName = name;
    state.projectFolder = folder;
    return NewProjectResult::Created;
}

QStringList listProjects(const Workspace &workspace)
{
    QStringList names;
    QDirIterator it(workspace.projectsFolder, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    // By name as the user reads it: letters of either case together and accented letters beside
    // their base letter, in the user's locale; names that differ only in case keep a fixed order.
    // A system without a language set (the C locale) would compare code points and put "Äpfel"
    // after "zeta"; English ordering keeps letters with their accented forms there.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString activeProjectFolderName(const Workspace &workspace, const AppState &state)
{
    const QString prefix = workspace.projectsFolder + QDir::separator();
    if (state.projectFolder.startsWith(prefix))
        return state.projectFolder.mid(prefix.size());
    return state.projectFolder;
}

int indexOfProject(const QStringList &list, const QString &name)
{
    const QString wanted = name.toUpper();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toUpper() == wanted)
            return i;
    }
    return -1;
}

void openProject(const Workspace &workspace, const QString &chosen, AppState &state)
{
    if (chosen.isEmpty()) {
        state.projectName.clear();
        state.projectFolder.clear();
        return;
    }
    state.projectName = chosen;
    state.projectFolder = projectFolderFor(workspace, chosen);
}

void reopenLastProject(const Workspace &workspace, AppState &state)
{
    const QString folder = projectFolderFor(workspace, state.projectName);
    // A hand-edited settings file must not point the configurator outside PROJECTS.
    const QString &name = state.projectName;
    const bool plainName = !name.isEmpty() && name != QLatin1String(".")
                           && name != QLatin1String("..") && !name.contains(u'/')
                           && !name.contains(u'\\');
    // A project whose files could not be saved is not made active; opening it says why.
    if (plainName && QFileInfo(folder).isDir() && projectFolderFits(folder))
        state.projectFolder = folder;
    else
        state.projectFolder.clear();
}

} // namespace swz
