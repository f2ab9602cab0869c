#pragma once

// A result of several files that appears whole or not at all: everything is written into a
// hidden folder beside the target, which is renamed into place at the end. Beside the target,
// so that the rename stays on one file system; made like any folder (the user's permissions),
// and hidden, so that the project list never shows it.

#include "core/files/failure.h"

#include <QString>

#include <functional>
#include <optional>

namespace swz {

class StagingFolder
{
public:
    // Why a candidate path cannot be used (its files' paths would be too long), or nothing.
    using Refusal = std::function<std::optional<QString>(const QString &path)>;

    // Refuses a target that is not new or an empty folder, or whose parent folder is missing;
    // nothing when a result can be put there.
    static std::optional<Failure> refuseTarget(const QString &target);

    // Makes ".<prefix>-<pid>-<n>" beside target, which refuseTarget has passed. A refused candidate ends the attempt with that reason.
    static Result<StagingFolder> create(const QString &target, const QString &prefix,
                                        const Refusal &refusal = {});

    StagingFolder(StagingFolder &&other) noexcept;
    StagingFolder &operator=(StagingFolder &&) = delete;
    StagingFolder(const StagingFolder &) = delete;
    // Removes the folder with everything in it unless it was put in place.
    ~StagingFolder();

    const QString &path() const { return m_path; }

    // Renames the folder into the target's place, replacing the target's empty folder.
    Result<void> putInPlace();

    // The failure with its file named where it was meant to go.
    Failure namedAtTarget(Failure failure) const;

private:
    StagingFolder(QString path, QString target, bool targetExisted);

    QString m_path;
    QString m_target; // absolute
    bool m_targetExisted = false;
    bool m_placed = false;
};

} // namespace swz
