#include "core/project/shell.h"

#include "core/text/text_table.h"

namespace swz {

void runStartup(Shell &shell, const QString &executableFolder)
{
    uiTexts().clear();
    shell.workspace = Workspace::beside(executableFolder);
    shell.workspace.createFolders();
    shell.state = AppState();
    shell.state = readSettings(shell.workspace.settingsFile());
    loadLanguage(uiTexts(), shell.workspace.languageFolder, shell.state.language);
    reopenLastProject(shell.workspace, shell.state);
    shell.refreshProjectFiles();
    shell.rowBuffer.clear();
}

std::optional<QString> saveSessionSettings(const Shell &shell)
{
    const QString path = shell.workspace.settingsFile();
    if (const std::optional<QString> reason = saveSettings(path, shell.state))
        return uiText(text::kCannotWriteFile) + path + QStringLiteral("\n") + *reason;
    return std::nullopt;
}

} // namespace swz
