#pragma once

#include "core/files/faults.h"
#include "core/project/project.h"
#include "core/project/project_model.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace swz {

// One fault of a project: the section file's name and the fault as its window reports it.
struct ProjectFault
{
    QString file;
    Fault fault;
};

struct ProjectCheck
{
    QList<ProjectFault> faults;
    // What is saved and compiled as it stands but is likely not what was meant: the LoRaWAN
    // address, EUI and keys the device gets other than they were typed.
    QList<ProjectFault> warnings;
    // The files that could not be read at all, one failure each, in the order found: its file
    // and what fileFailureMessage says of it.
    QList<Failure> readFailures;

    bool readFailed(const QString &path) const;
};

// Every check the windows run at OK on the project's section files (communication parameters,
// LoRaWAN uplink and downlink, SDO server, SDO client, PDO) with the payload gate of the device
// update, each file's faults in the order its window checks them; then what the device image
// compiler and the EDS writer refuse, found by running them in memory. Nothing is written.
// Every file is read once, through the project model.
ProjectCheck checkProject(const ProjectFiles &files);
ProjectCheck checkProject(const ProjectModel &project);

// The windows' checks and the payload gate alone, without running the compiler and the EDS
// writer: what a compile runs first, so that nothing a window refuses reaches the device.
ProjectCheck checkProjectWindows(const ProjectModel &project);

// One fault as `check` lists it: "FILE: LIST: row N: message", on one line (a message of
// several lines keeps its words). The report lists faults the same way.
QString projectFaultLine(const QString &file, const Fault &fault);

} // namespace swz
