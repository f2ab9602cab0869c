#include "core/project/shell.h"

#include "core/project/system_language.h"
#include "core/text/language_files.h"
#include "core/text/text_table.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace swz {

namespace {

// The languages of the folder's language files, file names without ".lng".
QStringList languagesInFolder(const QString &languageFolder)
{
    QStringList names;
    for (const QString &file : QDir(languageFolder).entryList({QStringLiteral("*.lng")}, QDir::Files))
        names.append(file.chopped(4));
    return names;
}

} // namespace

void runStartup(Shell &shell, const QString &executableFolder, const QStringList &systemLanguages)
{
    uiTexts().clear();
    shell.workspace = Workspace::beside(executableFolder);
    // At the first start the shipped languages go into the new language folder, so a fresh
    // install offers them all. Later starts leave the folder as the user keeps it: a language
    // deleted on purpose does not come back.
    const bool firstStart = !QFileInfo::exists(shell.workspace.languageFolder);
    shell.workspace.createFolders();
    if (firstStart) {
        for (const QString &failure : installShippedLanguages(shell.workspace.languageFolder))
            qWarning().noquote() << failure;
    }
    shell.state = AppState();
    const QString settingsFile = shell.workspace.settingsFile();
    if (QFileInfo::exists(settingsFile)) {
        shell.state = readSettings(settingsFile);
    } else {
        // The very first start speaks the system's language; it is kept from then on.
        shell.state.language = languageForSystem(systemLanguages,
                                                 languagesInFolder(shell.workspace.languageFolder));
    }
    loadLanguage(uiTexts(), shell.workspace.languageFolder, shell.state.language);
    reopenLastProject(shell.workspace, shell.state);
    shell.refreshProjectFiles();
    shell.rowBuffer.clear();
}

Result<void> saveSessionSettings(const Shell &shell)
{
    return saveSettings(shell.workspace.settingsFile(), shell.state);
}

} // namespace swz
