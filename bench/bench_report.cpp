// The commissioning report of the maximal project (every table and list full): the document
// model read from the files (check, compile, map), the PDF laid out and drawn, and both with
// the file written, as `swz8k20-cli report` does.
// Run: build/bin/bench_report   (the goal: under 2 s for the whole report)
#include "core/image/device_image.h"
#include "core/text/text_table.h"
#include "report/report_pdf.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "maximal_project.h"

using namespace swz;

namespace {

bench::MaximalProject &project()
{
    static bench::MaximalProject maximal;
    static const bool compiled = [] {
        // The images on disk, so that the report compares them with a fresh compile.
        image::DeviceImageCompiler compiler;
        return compiler.compileDeviceImage(maximal.files).has_value()
               && compiler.saveDeviceImage(maximal.files.binFolder).has_value();
    }();
    if (!compiled)
        qFatal("the maximal project does not compile");
    return maximal;
}

void BM_ReportDocument(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(buildReport(project().folder));
}
BENCHMARK(BM_ReportDocument)->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State &state)
{
    const ReportDocument document = buildReport(project().folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(reportPdf(document));
    state.counters["pages_bytes"] = double(reportPdf(document).size());
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

void BM_Report(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        if (!writeProjectReport(project().folder, out))
            state.SkipWithError("the report was not written");
    }
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    uiTexts().loadBuiltin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
