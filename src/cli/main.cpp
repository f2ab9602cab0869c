// Headless companion of the configurator: commands that need no display.
#include "cli/commands.h"
#include "cli/report_command.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

#ifdef Q_OS_WIN
#  include <QIODevice>
#  include <QString>

#  include <windows.h>

namespace {

// How many leading bytes of the UTF-8 text are whole characters: an unfinished sequence at
// the end waits for the next write.
qsizetype wholeCharacters(const QByteArray &utf8)
{
    const qsizetype size = utf8.size();
    for (qsizetype back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(utf8.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return back < length ? size - back : size;
    }
    return size;
}

// Standard output or error. The commands write UTF-8: into a file or a pipe it goes byte for
// byte (no LF becomes CR LF), into a console window as text through WriteConsoleW, which
// shows "ä" whatever the console's code page (850 in a western cmd.exe would show "├ñ").
class StandardStream final : public QIODevice
{
public:
    explicit StandardStream(DWORD which)
        : m_handle(GetStdHandle(which))
    {
        DWORD mode = 0;
        m_console = m_handle != INVALID_HANDLE_VALUE && m_handle && GetConsoleMode(m_handle, &mode);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        if (!m_handle || m_handle == INVALID_HANDLE_VALUE)
            return fail();
        if (!m_console)
            return writeAll(data, size) ? size : fail();
        m_pending.append(data, size);
        const qsizetype whole = wholeCharacters(m_pending);
        const QString text = QString::fromUtf8(m_pending.constData(), whole);
        m_pending.remove(0, whole);
        const auto *characters = reinterpret_cast<const wchar_t *>(text.utf16());
        qsizetype done = 0;
        while (done < text.size()) {
            DWORD written = 0;
            if (!WriteConsoleW(m_handle, characters + done, DWORD(text.size() - done), &written,
                               nullptr)
                || written == 0)
                return fail();
            done += written;
        }
        return size;
    }

private:
    bool writeAll(const char *data, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            DWORD written = 0;
            if (!WriteFile(m_handle, data + done, DWORD(size - done), &written, nullptr)
                || written == 0)
                return false;
            done += written;
        }
        return true;
    }
    qint64 fail()
    {
        m_failed = true;
        return -1;
    }

    HANDLE m_handle;
    bool m_console = false;
    bool m_failed = false;
    QByteArray m_pending;
};

} // namespace
#endif

int main(int argc, char *argv[])
{
    // The report's PDF needs Qt Gui (fonts); the command line never needs a display, so it runs
    // on the offscreen platform unless another one is set. The other commands stay on Qt Core.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::unique_ptr<QCoreApplication> app;
    if (swz::commandNeedsGui(arguments)) {
#ifndef Q_OS_WIN
        // Windows' own platform needs no display (the dist ships it); elsewhere there may be none.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
#ifdef Q_OS_WIN
    StandardStream out(STD_OUTPUT_HANDLE);
    StandardStream err(STD_ERROR_HANDLE);
    const int code = swz::runCli(QCoreApplication::arguments().mid(1), out, err);
    if (out.failed() && code == 0) {
        err.write("swz8k20-cli: cannot write to standard output\n");
        return 1;
    }
    return code;
#else
    return swz::runCli(QCoreApplication::arguments().mid(1));
#endif
}
