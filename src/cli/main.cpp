// Headless companion of the configurator: commands that need no display.
#include "cli/commands.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#  include <cstdio>
#  include <fcntl.h>
#  include <io.h>
#  include <windows.h>

namespace {

// The commands write UTF-8. A console shows bytes in its output code page (850 or 437 in a
// western cmd.exe, where "ä" would show as two signs), so it is set to UTF-8 while the
// command runs and given back after; output into a file or a pipe is the same UTF-8 bytes.
class Utf8Console
{
public:
    Utf8Console()
        : m_codePage(GetConsoleOutputCP()) // 0 without a console
    {
        if (m_codePage != 0 && m_codePage != CP_UTF8)
            SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console()
    {
        if (m_codePage != 0 && m_codePage != CP_UTF8)
            SetConsoleOutputCP(m_codePage);
    }
    Utf8Console(const Utf8Console &) = delete;
    Utf8Console &operator=(const Utf8Console &) = delete;

private:
    UINT m_codePage;
};

} // namespace
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // The commands write their bytes as composed, CR LF only where a format has it (CSV), as
    // on every other system; in text mode every LF would become CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const Utf8Console console;
#endif
    QCoreApplication app(argc, argv);
    return swz::runCli(QCoreApplication::arguments().mid(1));
}
