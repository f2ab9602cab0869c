// Compile and save of a maximal project, next to only parsing its section files with the same
// XML reader. Run: build/bin/bench_image_compile   (the EDS: build/bin/bench_eds)
#include "core/files/xml_file.h"
#include "core/image/device_image.h"
#include "core/workflows/device_update_build.h"
#include "core/text/text_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "maximal_project.h"

using namespace swz;

namespace {

using bench::MaximalProject;

MaximalProject &project()
{
    static MaximalProject p;
    return p;
}

void measureParseOnly(benchmark::State &state)
{
    const ProjectFiles &f = project().files;
    for (auto _ : state) {
        for (const QString *path : {&f.parGen, &f.sdoServer, &f.sdoClient, &f.pdo, &f.loRaWanRules}) {
            XmlLoad xml = loadXmlFile(*path);
            benchmark::DoNotOptimize(xml.status);
        }
    }
}
BENCHMARK(measureParseOnly)->Name("BM_ParseOnly")->Unit(benchmark::kMillisecond);

// The five files read the way the compile reads them, and nothing else: the parameter file as a
// document, the four rule files with the row reader. The compile below should cost little more.
void measureParseRows(benchmark::State &state)
{
    const ProjectFiles &f = project().files;
    for (auto _ : state) {
        XmlLoad parGen = loadXmlFile(f.parGen);
        benchmark::DoNotOptimize(parGen.status);
        for (const QString *path : {&f.sdoServer, &f.sdoClient, &f.pdo, &f.loRaWanRules}) {
            XmlSection section = loadXmlSection(*path);
            benchmark::DoNotOptimize(section.status);
        }
    }
}
BENCHMARK(measureParseRows)->Name("BM_ParseRows")->Unit(benchmark::kMillisecond);

void measureCompile(benchmark::State &state)
{
    image::DeviceImageCompiler compiler;
    for (auto _ : state) {
        const Result<void> result = compiler.compileDeviceImage(project().files);
        if (!result)
            state.SkipWithError(qPrintable(result.error().text));
    }
}
BENCHMARK(measureCompile)->Name("BM_Compile")->Unit(benchmark::kMillisecond);

void measureCompileAndSave(benchmark::State &state)
{
    image::DeviceImageCompiler compiler;
    for (auto _ : state) {
        if (!compiler.compileDeviceImage(project().files).has_value())
            state.SkipWithError("compile failed");
        if (!compiler.saveDeviceImage(project().files.binFolder))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(measureCompileAndSave)->Name("BM_CompileAndSave")->Unit(benchmark::kMillisecond);

// Step 8 as the main window runs it: the payload gate, the compile and the save of both banks.
void measureStep8(benchmark::State &state)
{
    image::DeviceImageCompiler compiler;
    for (auto _ : state) {
        if (!buildDeviceImage(compiler, project().files).has_value())
            state.SkipWithError("step 8 failed");
    }
}
BENCHMARK(measureStep8)->Name("BM_Step8")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    uiTexts().loadBuiltin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
