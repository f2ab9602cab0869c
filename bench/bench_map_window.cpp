// The "Data Array Map" window on a maximal project (every list as full as its window allows):
// from the window's creation until it is shown with the files read, its grid painted and the
// event loop idle. Run: build/bin/bench_map_window   (QT_QPA_PLATFORM picks the plugin;
// offscreen without a display)
#include "core/text/messages.h"
#include "core/text/text_table.h"
#include "ui/map/data_array_map_window.h"

#include "maximal_map_project.h"
#include "paint_counter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using namespace swz;

namespace {

using Clock = std::chrono::steady_clock;

MaximalMapProject &project()
{
    static MaximalMapProject p;
    return p;
}

// The time runs from before the window is made until the first idle moment with it shown, exposed
// and its grid painted, reported as manual time.
void measureMapWindowOpen(benchmark::State &state)
{
    MessageRecorder recorder;
    int findings = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        DataArrayMapWindow window([] { return project().files; }, [] { return QStringLiteral("Max"); });
        Clock::time_point shown;
        auto painted = std::make_shared<PaintCounter>();
        window.byteGrid()->viewport()->installEventFilter(painted.get());
        // Held in a shared pointer so the handler can disconnect itself and the timer can see
        // whether it still runs.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &window,
            [&window, &shown, &findings, connection, painted] {
                // aboutToBlock fires each time the loop is about to wait; until the window is up
                // and the grid painted once, nothing happens.
                if (!window.isVisible() || !window.windowHandle()
                    || !window.windowHandle()->isExposed() || painted->paints == 0)
                    return;
                QObject::disconnect(*connection);
                shown = Clock::now();
                findings = window.findingList()->topLevelItemCount();
                // Rejecting ends exec() below.
                window.reject();
            });
        // disconnect succeeds only while the handler has not fired, so after ten seconds a window
        // never shown is closed and shown stays unset.
        QTimer::singleShot(10000, &window, [&window, connection] {
            if (QObject::disconnect(*connection))
                window.reject();
        });
        window.exec();
        window.byteGrid()->viewport()->removeEventFilter(painted.get());
        // 2084 is 256 + 256 + 500 + 500 + 256 + 256 + 30 + 30 rules, the full map; any recorded
        // message also counts as failure.
        if (shown == Clock::time_point() || window.map().rules().size() != 2084
            || !recorder.recorded().isEmpty()) {
            state.SkipWithError("the window was not shown with the whole map");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
    state.counters["findings"] = findings;
}
BENCHMARK(measureMapWindowOpen)->Name("BM_MapWindowOpen")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char *argv[])
{
    // Without a chosen plugin or any display, the offscreen plugin is used so the window can still
    // be shown.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    uiTexts().loadBuiltin();
    // The plugin in use is added to the benchmark output's context.
    benchmark::AddCustomContext("platform", QApplication::platformName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
