#pragma once

#include "core/files/failure.h"
#include "core/project/app_state.h"
#include "core/project/project.h"

#include <QString>
#include <QStringList>

namespace swz {

// The process-wide values of the configurator: workspace folders, application state and the
// file set of the active project. The windows share one instance.
struct Shell
{
    Workspace workspace;
    AppState state;
    ProjectFiles files;
    // Texts of the last copied rule-table row, shared by every rule table.
    QStringList rowBuffer;

    // Recomputes the project file set from the active project folder.
    void refreshProjectFiles() { files = ProjectFiles::of(state.projectFolder); }
};

// The domain part of start-up: folders, settings, language texts (into the process-wide
// table), the last project and the file set. Without settings yet (no Corvane.xml), the
// language is the one of the language folder that matches the system's languages
// (`languageForSystem`; the configurator passes `systemUiLanguages()`); none given, English.
void runStartup(Shell &shell, const QString &executableFolder,
                const QStringList &systemLanguages = {});

// Writes Corvane.xml; returns the message to show when that failed.
Result<void> saveSessionSettings(const Shell &shell);

} // namespace swz
