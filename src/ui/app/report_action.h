#pragma once

#include <QString>

class QWidget;

namespace swz {

// The main window's "Report…": asks through the file-dialog service where to save the
// commissioning report of the open project (offered as "<project>-report.pdf" in the project
// folder, with the check box that prints the keys in full, off at first), writes it and says
// so, or shows why it could not. Returns the path written, empty when cancelled or failed.
QString saveProjectReport(QWidget *parent, const QString &projectFolder,
                          const QString &projectName);

} // namespace swz
