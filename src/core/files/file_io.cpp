#include "core/files/file_io.h"

#include "core/files/path_limit.h"
#include "core/files/write_faults.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

#ifdef Q_OS_WIN
#  include <io.h>
#  include <windows.h>
#else
#  include <fcntl.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace swz {

namespace {

struct ArmedFailure
{
    int callsBefore = 0; // calls that still reach the system before the failures
    int failures = 0;    // 0: not armed
    int error = 0;
};

std::atomic<bool> g_anyFailureArmed{false};
std::mutex g_armedMutex;
std::array<ArmedFailure, 6> g_armed;

// True, with errno set, when a test made this call fail.
[[maybe_unused]] bool failsByRequest(write_faults::Call call)
{
    if (!g_anyFailureArmed.load(std::memory_order_relaxed))
        return false;
    const std::lock_guard lock(g_armedMutex);
    ArmedFailure &armed = g_armed[std::size_t(call)];
    if (armed.failures == 0)
        return false;
    if (armed.callsBefore > 0) {
        --armed.callsBefore;
        return false;
    }
    --armed.failures;
    errno = armed.error;
    return true;
}

QString notRegularFile()
{
    return QStringLiteral("Not a regular file");
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("The file is larger than %1 bytes").arg(maxBytes);
}

// The name of a new file beside target that does not exist yet; the caller creates it
// exclusively and tries another name when it was taken meanwhile.
QString temporaryNameFor(const QString &target)
{
    static_assert(kTemporarySuffixLength == 7, "a dot and six hexadecimal digits");
    return target + QStringLiteral(".%1")
                        .arg(QRandomGenerator::global()->generate() & 0xFFFFFFu, 6, 16, QChar(u'0'));
}

// Why a staged file did not take its place. When the rename was made and only the sync of the
// folder failed, the target already holds the new content.
struct CommitFailure
{
    QString reason;
    bool renamed = false;
};

#ifndef Q_OS_WIN

QString systemReason(int error)
{
    return qt_error_string(error);
}

// The system calls of the write path, each of which a test can make fail.
ssize_t writeCall(int fd, const char *data, size_t size)
{
    return failsByRequest(write_faults::Call::Write) ? -1 : ::write(fd, data, size);
}

int syncFileCall(int fd)
{
    return failsByRequest(write_faults::Call::SyncFile) ? -1 : ::fsync(fd);
}

int closeCall(int fd)
{
    if (failsByRequest(write_faults::Call::CloseFile)) {
        // The descriptor is gone after a failed close too.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

int renameCall(const char *from, const char *to)
{
    return failsByRequest(write_faults::Call::Rename) ? -1 : ::rename(from, to);
}

int openFolderCall(const char *folder)
{
    return failsByRequest(write_faults::Call::OpenFolder)
               ? -1
               : ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int syncFolderCall(int fd)
{
    return failsByRequest(write_faults::Call::SyncFolder) ? -1 : ::fsync(fd);
}

// A file written beside its target and synced, not yet renamed into place.
class StagedFile
{
public:
    StagedFile() = default;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    ~StagedFile() { discard(); }

    std::optional<QString> write(const QString &target, const QByteArray &content,
                                 FileAccess access = FileAccess::Usual)
    {
        m_target = QFile::encodeName(target);

        // Only a regular file is replaced; a link is replaced, not written through.
        bool keepMode = false;
        mode_t mode = 0;
        struct stat old = {};
        if (::lstat(m_target.constData(), &old) == 0) {
            if (S_ISREG(old.st_mode)) {
                keepMode = true;
                mode = old.st_mode & 07777;
            } else if (!S_ISLNK(old.st_mode)) {
                return notRegularFile();
            }
        } else if (errno != ENOENT) {
            return systemReason(errno);
        }

        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            m_temporary = QFile::encodeName(temporaryNameFor(target));
            fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        access == FileAccess::OwnerOnly ? 0600 : 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0) {
            const int error = errno;
            m_temporary.clear();
            return systemReason(error);
        }

        const auto fail = [&](int error) {
            ::close(fd);
            discard();
            return std::optional<QString>(systemReason(error));
        };
        // Owner only: whatever the earlier file allowed others is taken away, never added.
        if (access == FileAccess::OwnerOnly) {
            mode = keepMode ? (mode & ~mode_t(077)) : mode_t(0600);
            keepMode = true;
        }
        if (keepMode && ::fchmod(fd, mode) != 0)
            return fail(errno);
        const char *data = content.constData();
        qint64 left = content.size();
        while (left > 0) {
            const ssize_t written = writeCall(fd, data, size_t(qMin<qint64>(left, 1 << 20)));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return fail(errno);
            }
            if (written == 0)
                return fail(EIO);
            data += written;
            left -= written;
        }
        if (syncFileCall(fd) != 0)
            return fail(errno);
        // Some file systems report a failed write only when the file is closed.
        if (closeCall(fd) != 0) {
            const int error = errno;
            discard();
            return systemReason(error);
        }
        return std::nullopt;
    }

    std::optional<CommitFailure> commit()
    {
        if (renameCall(m_temporary.constData(), m_target.constData()) != 0) {
            const int error = errno;
            discard();
            return CommitFailure{systemReason(error), false};
        }
        m_temporary.clear();
        // The rename lasts only once the folder is synced. A failed sync is a failed write, as
        // it is for any storage engine: the system may have dropped what it could not write,
        // and a second sync that succeeds proves nothing about the first.
        const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).absolutePath());
        const int dir = openFolderCall(folder.constData());
        if (dir < 0)
            return CommitFailure{systemReason(errno), true};
        if (syncFolderCall(dir) != 0) {
            const int error = errno;
            ::close(dir);
            return CommitFailure{systemReason(error), true};
        }
        ::close(dir);
        return std::nullopt;
    }

    void discard()
    {
        if (!m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
        m_temporary.clear();
    }

private:
    QByteArray m_target;
    QByteArray m_temporary;
};

#else // Q_OS_WIN

QString systemReason(DWORD error)
{
    return qt_error_string(int(error));
}

class StagedFile
{
public:
    StagedFile() = default;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;
    ~StagedFile() { discard(); }

    std::optional<QString> write(const QString &target, const QByteArray &content,
                                 FileAccess = FileAccess::Usual)
    {
        m_target = QDir::toNativeSeparators(target);
        const QFileInfo old(target);
        if (old.exists() && !old.isSymLink() && !old.isFile())
            return notRegularFile();

        QFile file;
        bool opened = false;
        for (int attempt = 0; attempt < 100 && !opened; ++attempt) {
            m_temporary = temporaryNameFor(m_target);
            file.setFileName(m_temporary);
            opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            if (!opened && QFileInfo::exists(m_temporary) == false)
                break;
        }
        if (!opened) {
            m_temporary.clear();
            return file.errorString();
        }
        if (file.write(content) != content.size() || !file.flush()) {
            const QString reason = file.errorString();
            file.close();
            discard();
            return reason;
        }
        if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())))) {
            const DWORD error = GetLastError();
            file.close();
            discard();
            return systemReason(error);
        }
        file.close();
        return std::nullopt;
    }

    // The write-through move returns only once the new name is on disk.
    std::optional<CommitFailure> commit()
    {
        if (!MoveFileExW(reinterpret_cast<LPCWSTR>(m_temporary.utf16()),
                         reinterpret_cast<LPCWSTR>(m_target.utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            discard();
            return CommitFailure{systemReason(error), false};
        }
        m_temporary.clear();
        return std::nullopt;
    }

    void discard()
    {
        if (!m_temporary.isEmpty())
            QFile::remove(m_temporary);
        m_temporary.clear();
    }

private:
    QString m_target;
    QString m_temporary;
};

#endif

} // namespace

bool isPlainFileName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 32 || c == u'/' || c == u'\\' || c == u':')
            return false;
    }
    return true;
}

Result<void> createFolder(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
#ifndef Q_OS_WIN
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        return Failure::writing(shown, systemReason(errno));
#else
    if (!CreateDirectoryW(reinterpret_cast<const wchar_t *>(shown.utf16()), nullptr))
        return Failure::writing(shown, systemReason(GetLastError()));
#endif
    return {};
}

Result<QByteArray> readInputFile(const QString &path, qint64 maxBytes)
{
    // The path as the system spells it, which is what a Windows user types and reads.
    const auto refused = [&path](const QString &reason) {
        return Failure::reading(QDir::toNativeSeparators(path), reason);
    };
    QByteArray bytes;
#ifndef Q_OS_WIN
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0) {
        Failure failure = refused(systemReason(errno));
        failure.missing = errno == ENOENT || errno == ENOTDIR;
        return failure;
    }
    // Opening a device or a FIFO can block or act on the device: check before opening.
    if (!S_ISREG(info.st_mode))
        return refused(notRegularFile());
    if (info.st_size > maxBytes)
        return refused(tooLarge(maxBytes));
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refused(systemReason(errno));
    // The path may have been replaced between the check and the open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refused(notRegularFile());
    }
    bytes.resize(qsizetype(qMin<qint64>(info.st_size, maxBytes)) + 1);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes)
                break;
            bytes.resize(qsizetype(qMin<qint64>(got * 2, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return refused(systemReason(error));
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    if (got > maxBytes)
        return refused(tooLarge(maxBytes));
    bytes.truncate(qsizetype(got));
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        Failure failure = refused(systemReason(DWORD(ERROR_FILE_NOT_FOUND)));
        failure.missing = true;
        return failure;
    }
    if (!info.isFile())
        return refused(notRegularFile());
    if (info.size() > maxBytes)
        return refused(tooLarge(maxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    // A device name (CON, NUL, COM1, also with an extension) is the device in every folder and
    // looks like a file until opened; a read from the console would wait for ever.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != FILE_TYPE_DISK)
        return refused(notRegularFile());
    bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    if (bytes.size() > maxBytes)
        return refused(tooLarge(maxBytes));
#endif
    return bytes;
}

namespace {

// What a target held before the set was written, read back in full so that it can be put back.
// Far above any file the configurator writes, and above any new content too.
qint64 restoreBound(const QByteArray &content)
{
    return qMax<qint64>(qMax<qint64>(content.size(), 1) * 16, input_limits::kXmlFileBytes);
}

// Puts back what path held before; returns what is on disk when that fails.
std::optional<QString> restoreEarlier(const QString &path, const Result<QByteArray> &earlier)
{
    if (!earlier && earlier.error().missing) {
        if (QFile::remove(path))
            return std::nullopt;
        return path + QStringLiteral(" not restored: cannot remove it");
    }
    if (!earlier)
        return path + QStringLiteral(" not restored: the earlier file could not be read");
    StagedFile undo;
    if (std::optional<QString> reason = undo.write(path, *earlier))
        return path + QStringLiteral(" not restored: ") + *reason;
    if (std::optional<CommitFailure> failed = undo.commit()) {
        if (failed->renamed)
            return path + QStringLiteral(" restored, but its folder not synced: ") + failed->reason;
        return path + QStringLiteral(" not restored: ") + failed->reason;
    }
    return std::nullopt;
}

Result<void> saveAll(const QList<std::pair<QString, QByteArray>> &files,
                     FileAccess access = FileAccess::Usual)
{
    // A path other programs cannot open is refused before anything of the set is written.
    for (const auto &[path, content] : files) {
        if (const int needed = systemPathLength(path) + kTemporarySuffixLength; !pathFits(needed))
            return Failure::writing(path, pathTooLongReason(needed));
    }
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const auto &[path, content] : files) {
        staged.push_back(std::make_unique<StagedFile>());
        if (std::optional<QString> reason = staged.back()->write(path, content, access))
            return Failure::writing(path, *reason);
    }
    // What the targets held, to put back should a rename or a folder sync fail after a target
    // was replaced; the files of a set must never be left half old, half new, and a reported
    // failure leaves the old files in place.
    QList<Result<QByteArray>> earlier;
    for (const auto &[path, content] : files)
        earlier.append(readInputFile(path, restoreBound(content)));
    for (std::size_t i = 0; i < staged.size(); ++i) {
        const std::optional<CommitFailure> failed = staged[i]->commit();
        if (!failed)
            continue;
        QString reason = failed->reason;
        const std::size_t replaced = failed->renamed ? i + 1 : i;
        for (std::size_t j = 0; j < replaced; ++j) {
            if (std::optional<QString> left = restoreEarlier(files[qsizetype(j)].first, earlier[qsizetype(j)]))
                reason += QStringLiteral("; ") + *left;
        }
        return Failure::writing(files[qsizetype(i)].first, reason);
    }
    return {};
}

} // namespace

Result<void> saveFileAtomically(const QString &path, const QByteArray &content)
{
    return saveAll({{path, content}});
}

Result<void> saveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &writer)
{
    QByteArray content;
    QBuffer buffer(&content);
    buffer.open(QIODevice::WriteOnly);
    if (!writer(buffer)) {
        const QString reason = buffer.errorString();
        return Failure::writing(path, reason.isEmpty() || reason == QStringLiteral("Unknown error")
                                          ? QStringLiteral("write failed")
                                          : reason);
    }
    buffer.close();
    return saveFileAtomically(path, content);
}

Result<void> saveFilesAtomically(const QList<std::pair<QString, QByteArray>> &files)
{
    return saveAll(files);
}

Result<void> saveFilesAtomically(const QList<std::pair<QString, QByteArray>> &files,
                                 FileAccess access)
{
    return saveAll(files, access);
}

namespace write_faults {

void failCall(Call call, int nth, int error, int times)
{
    const std::lock_guard lock(g_armedMutex);
    g_armed[std::size_t(call)] = ArmedFailure{qMax(nth, 1) - 1, qMax(times, 0), error};
    g_anyFailureArmed.store(true);
}

void clear()
{
    const std::lock_guard lock(g_armedMutex);
    g_armed.fill(ArmedFailure{});
    g_anyFailureArmed.store(false);
}

} // namespace write_faults

} // namespace swz
