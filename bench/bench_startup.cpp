// Start-up of the configurator against a bare Qt Widgets window of the same size (and that
// window with one label, and with a label and twelve standard icons), each in a process of its
// own on the same platform plugin: from starting the process to the window shown, exposed and
// painted, with the event loop idle (about to wait for events).
// Run: build/bin/bench_startup   (QT_QPA_PLATFORM picks the plugin; offscreen without a display)
//
// Each iteration starts this program again as a child that builds one of the windows and
// reports over a pipe when it is idle; the time between is what is measured. The configurator
// child runs the program's own start-up (settings, language, last project, the main window; the
// other windows are made when first opened) in a scratch workspace whose Corvane.xml reopens a
// project. A child that has not reported within ten seconds is killed and the benchmark stops.

#include "core/project/app_state.h"
#include "ui/app/configurator.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include "paint_counter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string g_self; // path of this program, for the children

// The child: builds the window, shows it, and writes one byte to fd once the event loop is
// idle with the window exposed and painted; then quits.
int runChild(int argc, char *argv[], const char *kind, const char *folder, int fd)
{
    QApplication app(argc, argv);
    std::unique_ptr<swz::Configurator> configurator;
    std::unique_ptr<QWidget> bare;
    QWidget *window = nullptr;
    if (std::strcmp(kind, "configurator") == 0) {
        QApplication::setApplicationName(QStringLiteral("swz8k20"));
        configurator = std::make_unique<swz::Configurator>(QString::fromLocal8Bit(folder));
        window = &configurator->window();
    } else {
        bare = std::make_unique<QWidget>();
        bare->resize(694, 572);
        // Two more baselines, to tell what a window showing text (the font system) and the
        // style's standard icons cost before any code of ours runs.
        if (std::strcmp(kind, "bare-text") == 0 || std::strcmp(kind, "bare-icons") == 0) {
            auto *label = new QLabel(QStringLiteral("CANopen / LoRaWAN - Converter"), bare.get());
            label->move(16, 16);
        }
        if (std::strcmp(kind, "bare-icons") == 0) {
            const QStyle::StandardPixmap icons[] = {
                QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton, QStyle::SP_ComputerIcon,
                QStyle::SP_DriveNetIcon, QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogListView,
                QStyle::SP_FileDialogContentsView, QStyle::SP_DialogSaveButton, QStyle::SP_ArrowUp,
                QStyle::SP_MessageBoxInformation, QStyle::SP_FileDialogDetailedView,
                QStyle::SP_DialogCloseButton};
            int top = 60;
            for (const QStyle::StandardPixmap icon : icons) {
                auto *button = new QPushButton(bare->style()->standardIcon(icon), QString(), bare.get());
                button->setGeometry(16, top, 40, 36);
                top += 40;
            }
        }
        bare->show();
        window = bare.get();
    }
    PaintCounter painted;
    window->installEventFilter(&painted);
    bool reported = false;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &app, [&] {
                         if (reported || !window->isVisible() || !window->windowHandle()
                             || !window->windowHandle()->isExposed() || painted.paints == 0)
                             return;
                         reported = true;
                         const char byte = 'x';
                         if (::write(fd, &byte, 1) != 1)
                             std::_Exit(3);
                         QCoreApplication::quit();
                     });
    return app.exec();
}

// Starts a child and returns the seconds until it reported idle; negative on failure.
double timeChild(const char *kind, const QString &folder)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    const std::string folderText = folder.toStdString();
    const std::string fdText = std::to_string(fds[1]);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::execl(g_self.c_str(), g_self.c_str(), "--child", kind, folderText.c_str(), fdText.c_str(),
                static_cast<char *>(nullptr));
        std::_Exit(127);
    }
    ::close(fds[1]);
    char report = 0;
    ssize_t got = -1;
    if (pid > 0) {
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 10000) == 1)
            got = ::read(fds[0], &report, 1);
    }
    const auto stop = std::chrono::steady_clock::now();
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) {
        if (got != 1)
            ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    if (got != 1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(stop - start).count();
}

// A workspace whose settings reopen the project "Plant".
class Workspace
{
public:
    Workspace()
    {
        const QString folder = dir.path();
        const swz::Workspace workspace = swz::Workspace::beside(folder);
        workspace.createFolders();
        QDir().mkpath(workspace.projectsFolder + QStringLiteral("/Plant/bin"));
        swz::AppState state;
        state.projectName = QStringLiteral("Plant");
        if (!swz::saveSettings(workspace.settingsFile(), state))
            std::abort();
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
};

void measure(benchmark::State &state, const char *kind)
{
    static Workspace workspace;
    for (auto _ : state) {
        const double seconds = timeChild(kind, workspace.path());
        if (seconds < 0) {
            state.SkipWithError("the child failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void measureStartupBareWindow(benchmark::State &state) { measure(state, "bare"); }
void measureStartupBareWindowWithText(benchmark::State &state) { measure(state, "bare-text"); }
void measureStartupBareWindowWithTextAndIcons(benchmark::State &state) { measure(state, "bare-icons"); }
void measureStartupConfigurator(benchmark::State &state) { measure(state, "configurator"); }

// Repeated and interleaved (see main), so that a busy spell of the machine hits both alike.
BENCHMARK(measureStartupBareWindow)->Name("BM_StartupBareWindow")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(measureStartupBareWindowWithText)->Name("BM_StartupBareWindowWithText")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(measureStartupBareWindowWithTextAndIcons)->Name("BM_StartupBareWindowWithTextAndIcons")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(measureStartupConfigurator)->Name("BM_StartupConfigurator")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        int childArgc = 1;
        return runChild(childArgc, argv, argv[2], argv[3], std::atoi(argv[4]));
    }
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_self = QDir(QString::fromLocal8Bit(argv[0])).absolutePath().toStdString();
    char resolved[4096];
    const ssize_t length = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    if (length > 0)
        g_self.assign(resolved, std::size_t(length));
    benchmark::AddCustomContext("platform", std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default");
    // Interleave the repetitions of the two unless told otherwise.
    std::vector<char *> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (char *arg : args)
        given = given || std::strncmp(arg, "--benchmark_enable_random_interleaving", 38) == 0;
    if (!given)
        args.push_back(interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
