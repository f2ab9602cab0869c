/*
 * Runs one Ethernet update from a request, in order, stopping at the first error. First it makes
 * sure every file to send exists. Then it checks that the device answers echoes, saves the address
 * in the session settings, writes the job file and starts the updater. Each message is both
 * collected in the outcome and passed to parts.report as it is made. The outcome's flags show how
 * far the run got.
 */
#include "core/update/update_sequence.h"

#include "core/project/shell.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFileInfo>

namespace swz {

Result<void> writeUpdateJob(const Shell &shell, const UpdateRequest &request)
{
    const QString &master = shell.workspace.masterFolder;
    const QString &project = shell.state.projectFolder;
    // Folders are checked before the document is built, so a job whose paths the updater could not
    // find is never written.
    if (Result<void> folders = checkJobFolders(master, project); !folders)
        return folders;
    return saveUpdateJob(updateJobPath(shell.workspace.executableFolder),
                         updateJobContent(request, master, project));
}

UpdateOutcome runUpdateSequence(Shell &shell, const UpdateRequest &request,
                                const UpdateSequenceParts &parts)
{
    UpdateOutcome outcome;
    // The message is appended first, and the stored entry is what gets reported, so the report and
    // the outcome list hold the same messages in the same order.
    const auto say = [&](MessageService::Kind kind, const QString &text) {
        outcome.messages.append({kind, text});
        if (parts.report)
            parts.report(outcome.messages.last());
    };
    const auto error = [&say](const QString &text) { say(MessageService::Kind::Error, text); };
    const auto wait = [&parts](UpdateWait which, const std::function<void()> &run) {
        if (parts.aroundWait)
            parts.aroundWait(which, run);
        else
            run();
    };

    // Every file the updater is to send is there before anything is sent: a fresh install
    // has no firmware file until one is put into the MASTER folder.
    UpdateRequest job = request;
    outcome.option = job.option;
    for (const UpdateJobFile &file : updateJobFiles(request.option, shell.workspace.masterFolder,
                                                    shell.state.projectFolder)) {
        if (QFileInfo(file.path).isFile())
            continue;
        if (!file.firmware) {
            error(uiText(text::kBankFileMissing).arg(file.path));
            return outcome;
        }
        // Asking is possible only for a full update and when the caller supplied
        // askConfigurationOnly. A "no" answer ends the run without a message.
        if (request.option != UpdateOption::FirmwareAndConfiguration
            || !parts.askConfigurationOnly) {
            error(uiText(text::kFirmwareMissing).arg(file.path));
            return outcome;
        }
        if (!parts.askConfigurationOnly(uiText(text::kFirmwareMissingAsk).arg(file.path)))
            return outcome;
        job.option = UpdateOption::Configuration;
        outcome.option = job.option;
    }

    // parts.echo and parts.clock are dereferenced without a test, so they must be set.
    wait(UpdateWait::DeviceCheck, [&] {
        outcome.check = checkDeviceReachable(*parts.echo, request.address(), *parts.clock, parts.limits,
                                  parts.idle);
    });
    if (outcome.check.cannotRun) {
        // checkDeviceReachable sets failure whenever it sets cannotRun, so the reason is there.
        error(uiText(text::kUpdateCheckCannotRun) + outcome.check.failure->reason);
        return outcome;
    }
    // Status 2 means the last echo got no data back. Any other status, such as 0 when the address
    // was refused or the send failed before any reply, is an error.
    if (!outcome.check.reachable) {
        // A device that stayed silent is a warning; an address the echo could not even be sent
        // to is an error.
        if (outcome.check.lastEchoStatus == 2)
            say(MessageService::Kind::Warning, uiText(text::kUpdateDeviceNotFound));
        else
            error(uiText(text::kUpdateCheckAddress));
        return outcome;
    }
    outcome.checkPassed = true;

    // The address is stored only after the device answered. A failed save is reported but does not
    // stop the update, and settingSaved tells the caller which case happened.
    shell.state.deviceAddress = request.address();
    if (const Result<void> saved = saveSessionSettings(shell); !saved)
        error(fileFailureMessage(saved.error()));
    else
        outcome.settingSaved = true;

    // The job is written with the possibly downgraded option, so the updater sends only the files
    // that exist.
    if (const Result<void> written = writeUpdateJob(shell, job); !written) {
        error(fileFailureMessage(written.error()));
        return outcome;
    }

    const QString updater = updaterPath(shell.workspace.executableFolder);
    wait(UpdateWait::Updater, [&] {
        // The idle callback is handed over only for the time of the launch and is cleared right
        // after it.
        parts.launcher->setIdle(parts.idle);
        outcome.launch = parts.launcher->startProgram(updater, QString(), 0);
        // A launcher may outlive whoever gave the idle call: no calls back into it later.
        parts.launcher->setIdle({});
    });
    if (!outcome.launch.started())
        error(uiText(text::kUpdateCannotStartProgram) + updater + QStringLiteral("\n")
              + (outcome.launch.failure ? outcome.launch.failure->reason : QString()));
    return outcome;
}

} // namespace swz
