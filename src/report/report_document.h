#pragma once

#include "core/files/failure.h"
#include "core/map/map_picture.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace swz {

// What the commissioning report of a project holds, in the order it is printed, with every
// text as it appears on paper (in the language of the text table in use). The PDF is laid out
// from this alone, and tests read the content here.

struct ReportOptions
{
    bool showKeys = false;      // the LoRaWAN keys in full; otherwise only their last 4 digits
    QDate date = QDate::currentDate();
};

// One row of the communication parameters: the caption of the parameter window and the value
// as the window shows it.
struct ReportParameter
{
    QString caption;
    QString value;
    bool key = false; // a LoRaWAN key (masked unless showKeys)
};

struct ReportParameterPanel
{
    QString caption; // "1. Ethernet connection"
    QList<ReportParameter> rows;
};

// One rule list: its grid's captions and the enabled rules, each as the grid's cells.
struct ReportRuleTable
{
    QString caption;    // the window's caption and the list's tab
    QStringList columns; // the row number's caption first, then each column the grid shows
    QList<QStringList> rows;
    int disabled = 0;
};

struct ReportImage
{
    QString file;     // "bin/bank1.bin"
    bool present = false;
    QString sha256;   // 64 lower-case hexadecimal digits
    // As sha256sum prints it: the digest, two blanks, the file; "bin/bank1.bin: missing" for a
    // file that is not there.
    QString line;
};

enum class ImageVerdict { Matches, Differs, Missing, NotCompiled };

struct ReportDocument
{
    QString product;      // "SWZ8K20 CANopen / LoRaWAN - Converter"
    QString title;        // "Commissioning report"
    QString projectName;
    QList<std::pair<QString, QString>> titleBlock; // caption, value: project, date, version
    QString faultsCaption;
    QStringList faults;   // in `check`'s words, one line each; empty for a sound project
    QString keysNote;     // said when the keys are masked
    QString parametersCaption;
    QList<ReportParameterPanel> parameters;
    QList<ReportRuleTable> ruleTables;
    QString enabledText;  // "Enabled rules: %1"
    QString disabledText; // "Disabled rules: %1"
    QString mapCaption;
    MapPicture map;
    QStringList mapFindings; // as the map window lists them; "No findings" when there are none
    QString imagesCaption;
    QList<ReportImage> images;
    ImageVerdict verdict = ImageVerdict::Missing;
    QString verdictText;
    QString signOffCaption;
    QStringList signOffLines; // technician, date, signature
    QString pageText;         // "Page %1 of %2"
};

// The report of the project in folder, read once through the project model; the faults
// `check` finds are listed, and the rest is reported as far as the files can be read.
ReportDocument buildReport(const QString &folder, const ReportOptions &options = {});

// The key as printed when masked: a '*' for each digit but the last 4.
QString maskedKey(const QString &key);

} // namespace swz
