#pragma once

#include "core/files/failure.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QIODevice;

namespace swz {

// Bounds on reading outside input. Each lies far above anything the configurator writes, so a
// file it wrote always reads, while a hostile or broken file cannot make a reader run for
// minutes or take gigabytes.
namespace input_limits {
// A section file of a full project is about 150 KB; settings and job files are a few hundred
// bytes.
inline constexpr qint64 kXmlFileBytes = 16 * 1024 * 1024;
// The files the configurator writes nest three elements deep.
inline constexpr int kXmlDepth = 64;
// A full project has some 1700 rules in its largest file.
inline constexpr qint64 kXmlElements = 200000;
// The English table written as a language file is about 250 KB.
inline constexpr qint64 kLanguageFileBytes = 16 * 1024 * 1024;
// A full rule list exported as CSV is about 50 KB (500 rules of a few dozen bytes); the bound
// leaves room for long mnemonics and for spreadsheets that pad every cell.
inline constexpr qint64 kCsvFileBytes = 4 * 1024 * 1024;
// The device images are 2 KiB and 64 KiB.
inline constexpr qint64 kImageFileBytes = 1024 * 1024;
} // namespace input_limits

// True when name names a file directly inside a folder: not empty, not "." or "..", and
// without path separators, drive colons or control characters. A name read from a settings file
// must pass this before it is joined to a folder.
bool isPlainFileName(QStringView name);

// Reads a regular file (a symbolic link to one is followed) of at most maxBytes. Anything else
// that exists there (a folder, a FIFO, a device) is refused without being opened for reading, and
// the file is opened so that it can never block. A missing file fails with `missing` set and the
// system's reason, so callers that take it as empty can tell it from one they cannot read.
Result<QByteArray> readInputFile(const QString &path, qint64 maxBytes);

// Creates one folder (its parent must exist). A failure carries the folder, as the system spells
// it, and the system's reason ("Permission denied", "Not a directory"); a folder already there is
// a failure too, so that a caller never takes over one it did not make.
Result<void> createFolder(const QString &path);

// The one write path of the configurator. The content goes to a new file beside the target,
// is written, flushed, checked and synced, and only then renamed over the target, so the old
// file stays byte-identical unless the new one is complete. A failure carries the file and the
// system's reason ("No space left on device"); the temporary file is then removed. A folder
// that cannot be synced after the rename is a failure too, and the earlier file is put back.
//
// Only regular files are replaced: a folder, FIFO, device or socket at the path is refused. A
// symbolic link at the path is replaced by the new file; its target is left alone, so that a
// link planted in a project folder cannot make the configurator overwrite a file elsewhere.
// An existing file keeps its permission bits.
Result<void> saveFileAtomically(const QString &path, const QByteArray &content);

// Same, for writers that stream into a device. The writer returns false when it failed; a
// device error is then taken as the reason. The content is complete in memory before any byte
// goes to disk.
Result<void> saveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &writer);

// Writes several files that belong together: every new content is first written and synced
// beside its target; only when all of them are complete are they renamed into place, in order.
// A failure before that leaves every old file as it was; a failed rename or folder sync after
// a target was replaced puts back the earlier files, and the reason names any that could not
// be. The failure names the file whose step failed.
Result<void> saveFilesAtomically(const QList<std::pair<QString, QByteArray>> &files);

// Who may read the files written. OwnerOnly is for files that hold secrets (LoRaWAN keys):
// a new file is made readable and writable by its owner alone (0600), an existing one keeps
// its owner's bits and loses every bit of group and others. Where the system has no such
// permissions (Windows) it writes as Usual.
enum class FileAccess { Usual, OwnerOnly };
Result<void> saveFilesAtomically(const QList<std::pair<QString, QByteArray>> &files,
                                 FileAccess access);

} // namespace swz
