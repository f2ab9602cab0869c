#include "core/project/shell.h"

#include "core/text/language_files.h"
#include "core/text/text_table.h"

#include <QDebug>
#include <QFileInfo>

namespace swz {

void runStartup(Shell &shell, const QString &executableFolder)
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
    shell.state = readSettings(shell.workspace.settingsFile());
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
