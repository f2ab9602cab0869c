/*
 * Builds a result in a hidden sibling folder and moves it onto the target with one rename. Callers
 * run refuseTarget first. create then makes a uniquely named folder beside the target, the caller
 * writes into path(), and putInPlace moves the folder into place. Until putInPlace succeeds, the
 * destructor removes the folder, so any early return discards a partial result. namedAtTarget
 * rewrites failure paths from the staging folder to the target.
 */
#include "core/workflows/staging_folder.h"

#include "core/text/text_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace swz {

std::optional<Failure> StagingFolder::refuseTarget(const QString &target)
{
    const QFileInfo info(target);
    // isSymLink also catches a link whose target is missing, for which exists() is false; any link
    // is refused, even one that leads to an empty folder.
    if (info.exists() || info.isSymLink()) {
        const QDir dir(info.absoluteFilePath());
        // Hidden and system entries count too, so a folder that holds only a dot file is refused.
        if (!info.isDir() || info.isSymLink()
            || !dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty())
            return Failure::refused(
                uiText(text::kImportFolderNotEmpty).arg(QDir::toNativeSeparators(target)), target);
    }
    if (!QFileInfo(info.absolutePath()).isDir())
        return Failure::writing(target, QStringLiteral("No such file or directory"));
    return std::nullopt;
}

Result<StagingFolder> StagingFolder::create(const QString &target, const QString &prefix,
                                            const Refusal &refusal)
{
    const QFileInfo info(target);
    const QString parent = info.absolutePath();
    if (!QFileInfo(parent).isDir())
        return Failure::writing(target, QStringLiteral("No such file or directory"));
    // The name is short and does not repeat the target's, so that it fits wherever the target
    // does unless the target's own name is shorter still.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id keeps two running programs apart; attempts 0 to 99 step past leftover
        // folders of the same process.
        const QString candidate = QStringLiteral("%1/.%2-%3-%4")
                                      .arg(parent, prefix)
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(attempt);
        if (refusal) {
            if (const std::optional<QString> reason = refusal(candidate))
                return Failure::writing(target, *reason);
        }
        // mkdir fails on a name that already exists, so the loop moves on to the next number.
        // Whether the target existed is recorded, because putInPlace must remove that empty folder
        // first.
        if (QDir().mkdir(candidate))
            return StagingFolder(candidate, info.absoluteFilePath(),
                                 info.exists() || info.isSymLink());
    }
    return Failure::writing(target, QStringLiteral("Cannot create a folder beside it"));
}

StagingFolder::StagingFolder(QString path, QString target, bool targetExisted)
    : m_path(std::move(path))
    , m_target(std::move(target))
    , m_targetExisted(targetExisted)
{
}

StagingFolder::StagingFolder(StagingFolder &&other) noexcept
    : m_path(std::move(other.m_path))
    , m_target(std::move(other.m_target))
    , m_targetExisted(other.m_targetExisted)
    , m_placed(other.m_placed)
{
    other.m_placed = true; // the moved-from object removes nothing
}

StagingFolder::~StagingFolder()
{
    if (!m_placed && !m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

Result<void> StagingFolder::putInPlace()
{
    // QDir::rename fails when the new name exists, so the empty target folder is removed first.
    if (m_targetExisted && !QDir().rmdir(m_target))
        return Failure::writing(m_target, QStringLiteral("Cannot replace the empty folder"));
    if (!QDir().rename(m_path, m_target)) {
        // The removed empty folder is made again, so a failed rename leaves the target as it was.
        if (m_targetExisted)
            QDir().mkdir(m_target);
        return Failure::writing(m_target, QStringLiteral("Cannot rename the folder into place"));
    }
    m_placed = true;
    return {};
}

Failure StagingFolder::namedAtTarget(Failure failure) const
{
    // Example: with m_path "/p/.imp-42-0", a failure on "/p/.imp-42-0/PDO.xml" is renamed to the
    // target followed by "/PDO.xml"; paths outside the folder are left unchanged.
    if (failure.file.startsWith(m_path))
        failure.file = m_target + failure.file.mid(m_path.size());
    return failure;
}

} // namespace swz
