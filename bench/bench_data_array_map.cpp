// The data-array map and its findings on a maximal project (every list as full as its window
// allows), from the section files read once, and with the reading.
// Run: build/bin/bench_data_array_map
#include "core/text/text_table.h"
#include "core/map/data_array_map.h"
#include "core/project/project_model.h"

#include "maximal_map_project.h"

#include <benchmark/benchmark.h>

using namespace swz;

namespace {

MaximalMapProject &project()
{
    static MaximalMapProject p;
    return p;
}

bool complete(const DataArrayMap &map)
{
    return map.readFailures().isEmpty() && map.notMapped() == 0
           && map.rules().size() == 256 + 256 + 500 + 500 + 256 + 256 + 30 + 30;
}

void measureMapAndFindings(benchmark::State &state)
{
    const ProjectModel model(project().files);
    DataArrayMap::of(model); // reads every file into the model once
    qsizetype findings = 0;
    for (auto _ : state) {
        const DataArrayMap map = DataArrayMap::of(model);
        findings = findFindings(map).size();
        if (!complete(map)) {
            state.SkipWithError("the map is not complete");
            break;
        }
    }
    state.counters["findings"] = double(findings);
}
BENCHMARK(measureMapAndFindings)->Name("BM_MapAndFindings")->Unit(benchmark::kMillisecond);

void measureMapAndFindingsWithReading(benchmark::State &state)
{
    for (auto _ : state) {
        const ProjectModel model(project().files);
        const DataArrayMap map = DataArrayMap::of(model);
        benchmark::DoNotOptimize(findFindings(map).size());
        if (!complete(map)) {
            state.SkipWithError("the map is not complete");
            break;
        }
    }
}
BENCHMARK(measureMapAndFindingsWithReading)->Name("BM_MapAndFindingsWithReading")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    uiTexts().loadBuiltin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
