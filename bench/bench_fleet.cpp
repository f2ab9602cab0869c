// The fleet roll-out of gateways from the maximal project: every row checked as `check` checks
// a project (the windows' checks, the payload gate, the compile and the EDS writer), then
// written (five section files, two banks, the EDS) with devices.csv and network-server.csv.
// Run: build/bin/bench_fleet   (100 rows; BM_Fleet/10 and /300 show the cost per row)
#include "core/text/text_table.h"
#include "core/workflows/fleet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "maximal_project.h"

using namespace swz;

namespace {

QByteArray devicesFile(int rows)
{
    QByteArray text = "name;ip_address;node_id;dev_eui;dev_addr;nwk_s_key;app_s_key\n";
    for (int i = 0; i < rows; ++i) {
        text += QStringLiteral("Gateway %1;10.%2.%3.10;%4;70B3D57ED0%5;26%6;;\n")
                    .arg(i + 1)
                    .arg(i / 250)
                    .arg(i % 250)
                    .arg(i % 127 + 1)
                    .arg(i, 6, 16, QLatin1Char('0'))
                    .arg(i, 6, 16, QLatin1Char('0'))
                    .toUtf8();
    }
    return text;
}

void measureFleet(benchmark::State &state)
{
    static bench::MaximalProject project;
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    const QString devices = dir.filePath(QStringLiteral("devices.csv"));
    bench::write(devices, devicesFile(rows));
    int run = 0;
    for (auto _ : state) {
        const QString out = dir.filePath(QStringLiteral("out%1").arg(run++));
        FleetOptions options;
        options.generateKeys = true;
        const Result<FleetResult> result = rollOutFleet(project.folder, devices, out, options);
        if (!result)
            state.SkipWithError(qPrintable(result.error().text + result.error().reason));
        else if (!result->faults.isEmpty())
            state.SkipWithError(qPrintable(result->faults.first().text(QStringLiteral("devices"))));
        state.PauseTiming();
        QDir(out).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(measureFleet)->Name("BM_Fleet")->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    uiTexts().loadBuiltin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
