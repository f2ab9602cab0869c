/*
 * Builds a save request for the file-dialog service and passes it to chooseFile. The answer's tick
 * box becomes ReportOptions.showKeys. The report is written under a wait cursor, and the outcome
 * is announced through messages().
 */
#include "ui/app/report_action.h"

#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "report/report_pdf.h"
#include "ui/widgets/file_dialogs.h"

#include <QApplication>
#include <QDir>

namespace swz {

QString saveProjectReport(QWidget *parent, const QString &projectFolder,
                          const QString &projectName)
{
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.objectName = QStringLiteral("SaveReport");
    request.title = uiText(text::kReportSaveTitle);
    request.filters = {uiText(text::kReportFileFilter)};
    request.defaultSuffix = QStringLiteral("pdf");
    request.startPath = QDir(projectFolder).filePath(projectName + QStringLiteral("-report.pdf"));
    // The last value, false, is the tick box's starting state, so keys are hidden unless the user
    // ticks it.
    request.option = FileRequest::Option{QStringLiteral("CB_Report_Show_Keys"),
                                         uiText(text::kReportShowKeys),
                                         uiText(text::kReportShowKeysHint), false};
    const FileAnswer answer = chooseFile(parent, request);
    if (answer.cancelled())
        return {};
    // Native separators, so that a message names the file as the system shows it.
    const QString path = QDir::toNativeSeparators(answer.path());
    ReportOptions options;
    options.showKeys = answer.optionChecked;
    // The cursor is restored before either message appears, so no message box shows the busy
    // cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result<void> written = writeProjectReport(projectFolder, path, options);
    QApplication::restoreOverrideCursor();
    if (!written) {
        messages().showError(fileFailureMessage(written.error()));
        // A failure returns an empty path, as a cancel does, so a caller can tell only success
        // from no report.
        return {};
    }
    messages().showInformation(uiText(text::kReportWritten).arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace swz
