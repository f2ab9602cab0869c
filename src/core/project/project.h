#pragma once

#include "core/files/failure.h"
#include "core/project/app_state.h"
#include "core/text/text_ids.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace swz {

// Full paths of the section files of the active project.
struct ProjectFiles
{
    QString parGen;
    QString loRaWanRules;
    QString sdoServer;
    QString sdoClient;
    QString pdo;
    QString binFolder;

    // With no project active the paths are built from an empty folder; no step uses them.
    static ProjectFiles of(const QString &projectFolder);
};

// The project folder for a name: PROJECTS folder + separator + name.
QString projectFolderFor(const Workspace &workspace, const QString &name);

enum class NewProjectResult {
    Created,
    EmptyName,     // "Error! Name Project is not valid"
    AlreadyExists, // "Error! Name project is not valid because directory already exists"
    InvalidName,   // "Error! Name project is not valid"
};

// UI text of the message for a refused name; none for Created.
std::optional<TextId> messageTextFor(NewProjectResult result);

// Why a name cannot become a project folder; the UI text that tells the user.
enum class ProjectNameFault {
    None,
    DotName,            // "." or ".."
    ForbiddenCharacter, // < > : " / \ | ? *
    ControlCharacter,   // a tab, a line break, any code below 32
    TrailingBlankOrDot, // Windows drops them, so the folder would not carry the name
    DeviceName,         // CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also with an extension
};

// The first reason, in the order above, why a non-empty name is refused; None when it is safe.
ProjectNameFault projectNameFault(const QString &name);
// UI text of a fault; none for None.
std::optional<TextId> reasonTextFor(ProjectNameFault fault);

// True when the name can become exactly one folder inside PROJECTS on every system the
// configurator runs on: no separators, no "." or "..", none of the characters Windows forbids
// in folder names, no control characters, no blank or dot at the end (Windows drops those,
// so the folder would not carry the project's name) and no Windows device name.
bool isSafeProjectName(const QString &name);

// The length of the longest path among a project folder's files, with the write path's
// temporary suffix; within maxPathLength() when projectFolderFits.
int projectPathLength(const QString &projectFolder);
bool projectFolderFits(const QString &projectFolder);
// The longest name a new project in the workspace can have with every file's path in the
// limit; 0 when not even a one-letter name fits.
int longestProjectName(const Workspace &workspace);
// Why swz8k20-cli cannot take folder as a project: that the paths of its files would be too
// long, or "not a project folder: <folder>", with the folder; none when it is a folder whose
// files fit.
std::optional<Failure> projectFolderRefusal(const QString &folder);
// The text of a reason for refusing a new project's name, its numbers filled in.
QString reasonText(const Workspace &workspace, TextId reason);

// The checks of createProject without creating anything: Created when the name may become a
// new project folder.
NewProjectResult checkNewProjectName(const Workspace &workspace, const QString &name,
                                     std::optional<TextId> *reasonText = nullptr);

// Creates PROJECTS/name and its bin folder and makes it the active project. The name is used
// exactly as typed. Nothing is created and the state is unchanged when the name is refused.
// For a name refused as invalid, reasonText (when given) receives the UI text that says why.
// The verdict on the name is the value; a folder the system would not create (PROJECTS not
// writable, a file where it should be, a name too long for the file system) is a Failure with
// the folder and the system's reason, and the state is unchanged then too.
Result<NewProjectResult> createProject(const Workspace &workspace, const QString &name,
                                       AppState &state,
                                       std::optional<TextId> *reasonText = nullptr);

// Project folders sorted by name, case-insensitively in the user's locale; files and hidden
// folders are left out.
QStringList listProjects(const Workspace &workspace);

// The name of the active project as the open window compares it: the active folder without
// the PROJECTS folder in front; empty when no project is active.
QString activeProjectFolderName(const Workspace &workspace, const AppState &state);

// Index of the first entry equal to name when both are compared in upper case, or -1.
int indexOfProject(const QStringList &list, const QString &name);

// Makes the chosen project active, or none when chosen is empty.
void openProject(const Workspace &workspace, const QString &chosen, AppState &state);

// At start-up: the remembered project is active only if its folder still exists; the name
// stays in memory either way.
void reopenLastProject(const Workspace &workspace, AppState &state);

} // namespace swz
