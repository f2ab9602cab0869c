#pragma once

#include "core/files/failure.h"
#include "report/report_document.h"

#include <QByteArray>
#include <QString>

namespace swz {

// The report laid out on A4 pages as a PDF: every page with the product, the project and
// "Page n of m"; the text is text (selectable, fonts embedded), the map drawn by its painter.
// Needs a QGuiApplication (fonts).
QByteArray reportPdf(const ReportDocument &document);

// The PDF written through the write path: nothing is left behind by a failed write, and the
// failure carries the system's reason. A report with the keys in full is made readable by its
// owner alone, as the project's files that hold them.
Result<void> writeReportPdf(const ReportDocument &document, const QString &path,
                            bool keysInFull = false);

// Whether reports can be drawn here: the application is a QGuiApplication, which gives the fonts.
bool reportCanBeDrawn();

// The report of the project folder at path, made and written.
Result<void> writeProjectReport(const QString &folder, const QString &path,
                                const ReportOptions &options = {});

} // namespace swz
