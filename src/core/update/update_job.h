#pragma once

#include "core/files/failure.h"
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace swz {

// Positions of the update option list.
enum class UpdateOption { FirmwareAndConfiguration = 0, Firmware = 1, Configuration = 2 };

// What the update window hands to the job file: the four address field texts as typed, the
// chosen option and the Read Back box.
struct UpdateRequest
{
    std::array<QString, 4> addressFields;
    UpdateOption option = UpdateOption::FirmwareAndConfiguration;
    bool readBack = true;

    // The four field texts joined by ".", unchanged.
    QString address() const;
};

// The update job document for the external updater. Firmware comes from masterFolder, the two
// bank files from the project's bin folder; both folders are given without a trailing separator.
QByteArray updateJobContent(const UpdateRequest &request, const QString &masterFolder,
                                          const QString &projectFolder);

// The files a job names for the updater to send, in its order: the firmware from masterFolder
// unless only the configuration is updated, the two bank files unless only the firmware is.
struct UpdateJobFile
{
    QString path;
    bool firmware = false;
};
QList<UpdateJobFile> updateJobFiles(UpdateOption option, const QString &masterFolder,
                                    const QString &projectFolder);

// Refused, with the message to show, when the job file could not name one of the folders
// exactly: XML holds no control characters (a carriage return or line break would also be
// changed by the updater's reader) and no unpaired surrogates, so the updater would look for
// another path.
Result<void> checkJobFolders(const QString &masterFolder, const QString &projectFolder);

// Ethernet_Update.xml in the executable's folder.
QString updateJobPath(const QString &executableFolder);

// The external updater beside the configurator: Ethernet_Update plus the platform's
// executable suffix.
QString updaterPath(const QString &executableFolder);

// Writes the job file through the write path.
Result<void> saveUpdateJob(const QString &path, const QByteArray &document);

} // namespace swz
