#pragma once

#include "core/files/failure.h"
#include "core/files/path_limit.h"
#include "core/text/text_table.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <optional>

// Small file helpers shared by the tests.
namespace testing_support {

// The path limit in force for a test's scope; the system's again after it.
struct MaxPathLength
{
    explicit MaxPathLength(int length) { swz::setMaxPathLength(length); }
    ~MaxPathLength() { swz::setMaxPathLength(0); }
    MaxPathLength(const MaxPathLength &) = delete;
    MaxPathLength &operator=(const MaxPathLength &) = delete;
};

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A language file written in UTF-8, as the tests write them: with a byte-order mark on
// Windows, which reads a file without one in the system's 8-bit code page.
inline QByteArray utf8LanguageFile(const QByteArray &utf8)
{
#ifdef Q_OS_WIN
    return QByteArray("\xEF\xBB\xBF") + utf8;
#else
    return utf8;
#endif
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What a failed write says, or nothing when it succeeded, for comparing in one step.
inline std::optional<swz::Failure> failureOf(const swz::Result<void> &result)
{
    return result ? std::nullopt : std::optional<swz::Failure>(result.error());
}

// The message of a failure, or nothing when it succeeded, for comparing in one step.
template <typename T>
std::optional<QString> failureText(const swz::Result<T> &result)
{
    return result ? std::nullopt : std::optional<QString>(result.error().text);
}

// The message windows and the command line show for a failure, or nothing when it succeeded.
template <typename T>
std::optional<QString> failureMessage(const swz::Result<T> &result)
{
    return result ? std::nullopt : std::optional<QString>(swz::fileFailureMessage(result.error()));
}

} // namespace testing_support
