#pragma once

#include "core/files/failure.h"
#include "core/text/messages.h"
#include "core/update/device_check.h"
#include "core/update/update_job.h"
#include "core/update/updater_launch.h"

#include <QList>
#include <QString>

#include <functional>

namespace swz {

struct Shell;

// The waits of an update, for an adapter that shows them.
enum class UpdateWait { DeviceCheck, Updater };

// One message of the sequence, in the order it came: the window shows each in its box, the
// command-line tool prints it.
struct UpdateMessage
{
    MessageService::Kind kind = MessageService::Kind::Error;
    QString text;
};

// What the update window and `swz8k20-cli update` give the update sequence: the outside world
// and how they wait. Neither object is owned.
struct UpdateSequenceParts
{
    EchoClient *echo = nullptr;
    WaitClock *clock = nullptr;
    CheckLimits limits;
    ProgramLauncher *launcher = nullptr;
    // Runs one wait: the window shows its busy state around it; without one the wait just runs.
    std::function<void(UpdateWait, const std::function<void()> &wait)> aroundWait;
    // Called between the polls of a wait.
    WaitIdle idle;
    // Shows or prints one message the moment it comes, before the sequence goes on: the
    // window's box for a settings file that cannot be written comes before the updater runs.
    std::function<void(const UpdateMessage &)> report;
    // Asks whether to update the configuration alone when the firmware file is missing; true
    // for yes. Without it the update stops there.
    std::function<bool(const QString &question)> askConfigurationOnly;
};

struct UpdateOutcome
{
    DeviceCheck check;
    bool checkPassed = false; // the device answered; the address was stored (or tried)
    bool settingSaved = false;
    LaunchResult launch;      // started() when the updater ran
    UpdateOption option = UpdateOption::FirmwareAndConfiguration; // what the job named
    QList<UpdateMessage> messages; // also given to the report call, as they came

    bool started() const { return launch.started(); }
};

// The device update once the images are written: the files the job will name (a missing
// firmware file may leave the configuration alone to update), the reachability check of the address,
// the address stored in the settings, the job file and the updater, awaited. It stops at the
// first step that fails, except that a settings file that cannot be written is reported and
// the update goes on (the update does not need it). The job file names shell's workspace and
// project; it is never written when it could not name them exactly.
UpdateOutcome runUpdateSequence(Shell &shell, const UpdateRequest &request,
                                const UpdateSequenceParts &parts);

// Writes the job file for request beside the executable; fails when it could not be written,
// or would not name the folders exactly.
Result<void> writeUpdateJob(const Shell &shell, const UpdateRequest &request);

} // namespace swz
