#pragma once

#include "ui/widgets/file_dialogs.h"

namespace swz {

// The save dialog of step 7, SaveEDS, as a request to the file-dialog service: the project's
// folder with "<project name>.eds" offered as the name, the title and file type in the chosen
// language, and the check box of the strict form (CB_EDS_Strict) in the state given. An
// existing data sheet is replaced only when the user says so (chooseFile asks).
FileRequest edsSaveRequest(const QString &projectFolder, const QString &projectName, bool strict);

} // namespace swz
