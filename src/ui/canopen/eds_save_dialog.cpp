/*
 * Only builds the request; nothing is shown or written here, and the caller passes it to the
 * file-dialog service.
 */
#include "ui/canopen/eds_save_dialog.h"

#include "core/text/text_table.h"

#include <QDir>

namespace swz {

FileRequest edsSaveRequest(const QString &projectFolder, const QString &projectName, bool strict)
{
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.objectName = QStringLiteral("SaveEDS");
    request.title = uiText(text::kEdsSaveTitle);
    request.filters = {uiText(text::kEdsFileFilter)};
    request.defaultSuffix = QStringLiteral("eds");
    // With no project name, only the folder is offered; with folder "/p" and name "Drive", the
    // offered path is "/p/Drive.eds".
    request.startPath = projectName.isEmpty()
                            ? projectFolder
                            : QDir(projectFolder).filePath(projectName + QStringLiteral(".eds"));
    // The strict box opens in the state the caller passes as strict.
    request.option = FileRequest::Option{QStringLiteral("CB_EDS_Strict"),
                                         uiText(text::kEdsStrictForm),
                                         uiText(text::kEdsStrictFormHint), strict};
    return request;
}

} // namespace swz
