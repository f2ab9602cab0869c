/*
 * Keeps the path length limit that writes are checked against, a positive test override or else
 * the platform's, and measures a path as absolute with native separators.
 */
#include "core/files/path_limit.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>

namespace swz {

namespace {

#ifdef Q_OS_WIN
constexpr int kSystemLimit = 259;
#else
constexpr int kSystemLimit = 4095;
#endif

std::atomic<int> g_limit{0};

} // namespace

int maxPathLength()
{
    const int limit = g_limit.load();
    return limit > 0 ? limit : kSystemLimit;
}

void setMaxPathLength(int length)
{
    // Zero or a negative length stores 0, which maxPathLength reads as no override and answers
    // with kSystemLimit.
    g_limit.store(length > 0 ? length : 0);
}

int systemPathLength(const QString &path)
{
    return int(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).size());
}

bool pathFits(int length)
{
    return length <= maxPathLength();
}

QString pathTooLongReason(int neededLength)
{
    return QStringLiteral("The path is too long: writing it needs %1 characters, at most %2 are allowed")
        .arg(neededLength)
        .arg(maxPathLength());
}

} // namespace swz
