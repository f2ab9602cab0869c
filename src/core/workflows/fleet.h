#pragma once
#include "core/canopen/eds_file.h"
#include "core/files/failure.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace swz {

struct FleetOptions
{
    bool generateKeys = false; // fill an empty key cell the row's activation method sends
    // When set, each gateway's project folder also gets <name>-report.pdf: what this makes of
    // the folder once its files are written (in the staging folder, with the rest of the row).
    std::function<Result<QByteArray>(const QString &projectFolder)> report;
};

// One finding about the devices file: its line (1 = the header row), the column as the file
// names it (empty when the finding is about the whole row or file), and the message.
struct FleetFinding
{
    int line = 0;
    QString column;
    QString message;
    // "DEVICES:LINE: COLUMN: message" (": COLUMN" left out when column is empty), with
    // devicesName as the file is named on the command line or in the window.
    QString text(const QString &devicesName) const;
};

struct FleetResult
{
    QList<FleetFinding> faults;   // any fault: nothing was written
    QList<FleetFinding> warnings; // written all the same
    int written = 0;              // gateways written (0 when faults or cancelled)
    bool cancelled = false;       // the progress callback said stop: nothing was written
};

// Called as rows are checked and written: done of total. Returning false cancels the run;
// nothing is written then (the staging folder is removed).
using FleetProgress = std::function<bool(int done, int total)>;

// A Failure for what stops the run before any row is judged or while writing: a template or
// devices file that cannot be read, an output folder that is not new or empty, a failed write
// (nothing is left behind). Findings about the rows are in FleetResult::faults.
Result<FleetResult> rollOutFleet(const QString &templateFolder, const QString &devicesFile,
                                 const QString &outputFolder, const FleetOptions &options = {},
                                 const FleetProgress &progress = {});

// The same with the moment the EDS files carry given, so that a roll-out can be compared byte
// for byte with what `eds` writes at that moment.
Result<FleetResult> rollOutFleet(const QString &templateFolder, const QString &devicesFile,
                                 const QString &outputFolder, const FleetOptions &options,
                                 const FleetProgress &progress, const EdsClock &clock);

// The device ID the network server gets for a gateway's name: lower-case letters and digits
// with single hyphens between them (accents dropped, anything else a hyphen), at most 36
// characters; empty when fewer than 3 remain.
QString networkServerId(const QString &name);

// The network server's frequency plan for a band and sub-band; empty for a band it has none for.
QString frequencyPlanId(const QString &band, const QString &subBand);

} // namespace swz
