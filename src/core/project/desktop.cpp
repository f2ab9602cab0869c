/*
 * Keeps a process-wide opener pointer that starts at a logging opener; installing null restores
 * the logger, so urlOpener() never dereferences null. The installed object is not owned.
 */
#include "core/project/desktop.h"

#include <QDebug>

namespace swz {

namespace {

class LogUrlOpener final : public UrlOpener
{
public:
    void openUrl(const QString &url) override { qInfo().noquote() << "Open in browser:" << url; }
};

LogUrlOpener g_logOpener;
UrlOpener *g_opener = &g_logOpener;

} // namespace

UrlOpener &urlOpener()
{
    return *g_opener;
}

void installUrlOpener(UrlOpener *opener)
{
    g_opener = opener ? opener : &g_logOpener;
}

} // namespace swz
