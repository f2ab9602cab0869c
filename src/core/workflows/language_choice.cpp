/*
 * Finds the language files of a folder and lays them out on pages of six slots, with pages and
 * slots counted from 1. listLanguages keeps only the entries isOfferedLanguageFile accepts and
 * sorts them ignoring case. languageOfSlot turns a page and slot into an index into that sorted
 * list. languageSlots walks one page's slots in order and pairs each name with the bitmap
 * flagPicture finds.
 */
#include "core/workflows/language_choice.h"

#include <QDir>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace swz {

namespace {

const QString kExtension = QStringLiteral(".lng");

} // namespace

bool isOfferedLanguageFile(const QFileInfo &entry)
{
    // Matched as the file system matches names, so that the language loader finds the file
    // of every language it is offered.
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity nameCase = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity nameCase = Qt::CaseSensitive;
#endif
    const QString name = entry.fileName();
    // ".lng" alone would be a language without a name.
    if (name.size() <= kExtension.size() || !name.endsWith(kExtension, nameCase))
        return false;
    // Links are refused even when they point at a file, and folders named *.lng are refused too.
    if (entry.isSymLink() || !entry.isFile())
        return false;
#ifdef Q_OS_WIN
    // Read-only, compressed, encrypted, offline, temporary and linked files are not offered.
    const std::wstring path = QDir::toNativeSeparators(entry.absoluteFilePath()).toStdWString();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    constexpr DWORD allowed = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
                              | FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_SPARSE_FILE
                              | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    // If the attributes cannot be read, the file is refused, and so is a file with any attribute
    // outside the allowed set.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & ~allowed) == 0;
#else
    // Not WriteUser: that says whether the running user may write, which root always may.
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // The file is offered when any owner, group or other write bit is set; a file with none of
    // them counts as read-only.
    return (entry.permissions() & anyWrite) != 0;
#endif
}

QStringList listLanguages(const QString &languageFolder)
{
    QStringList files;
    // Hidden and system entries are listed so that isOfferedLanguageFile alone decides. QDir sorts
    // by name first, and the stable sort after it keeps that order for names that differ only in
    // case.
    const QFileInfoList entries = QDir(languageFolder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (isOfferedLanguageFile(entry))
            files.append(entry.fileName());
    }
    std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return files;
}

QString languageOfSlot(const QStringList &files, int page, int slot)
{
    // Example: page 2, slot 3 gives 6 * 1 + 3 - 1 = 8, the ninth file of the list.
    const qsizetype index = qsizetype(kLanguageSlots) * (page - 1) + slot - 1;
    if (page < 1 || slot < 1 || slot > kLanguageSlots || index >= files.size())
        return {};
    // Only the suffix's length is removed, so a ".LNG" name accepted on Windows loses its suffix
    // the same way.
    return files[index].chopped(kExtension.size());
}

QString flagPicture(const QString &languageFolder, const QString &language)
{
    const QDir folder(languageFolder);
    // The language's own bitmap wins over DefaultFlag.bmp; a path that is no regular file is
    // passed over.
    for (const QString &name : {language + QStringLiteral(".bmp"), QStringLiteral("DefaultFlag.bmp")}) {
        const QString path = folder.filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QList<LanguageSlot> languageSlots(const QStringList &files, int page, const QString &languageFolder)
{
    QList<LanguageSlot> result;
    for (int slot = 1; slot <= kLanguageSlots; ++slot) {
        const QString name = languageOfSlot(files, page, slot);
        // Slots fill in list order, so the first empty slot ends the page; a file is never named
        // ".lng" alone, so no real language comes back empty.
        if (name.isEmpty())
            break;
        result.append({name, flagPicture(languageFolder, name)});
    }
    return result;
}

} // namespace swz
