// Speed of the ionospheric model: one whole run of the model program as the
// forecast sees it (INP.txt written, process started and awaited, fort.7
// read), and one 25-hour computation in-process with the data files loaded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "forecast/model_exchange.h"
#include "model/ionosphere.h"

namespace fs = std::filesystem;
using namespace zorvanta;

namespace {

// The model's data folder, shared by both benchmarks.
const fs::path kIri = fs::path(ZORVANTA_SHARED_DATA) / "iri";

// Builds a program folder whose name carries this process's id and copies the model executable and
// every data file except the .md ones into its DATA folder.
fs::path makeProgDir() {
    const fs::path root =
        fs::temp_directory_path() / ("zorvanta-bench-" + std::to_string(getpid()));
    // Removing it first matters because copy_file throws on an existing target, which a leftover
    // folder with the same pid would hold.
    fs::remove_all(root);
    fs::create_directories(root / "DATA");
    fs::copy_file(TARVEX_EXE, root / "DATA" / "tarvex");
    for (const auto& e : fs::directory_iterator(kIri))
        if (e.path().extension() != ".md")
            fs::copy_file(e.path(), root / "DATA" / e.path().filename());
    return root;
}

void BM_TarvexProcessRun(benchmark::State& state) {
    // Without the model data files the benchmark is skipped, and the state loop below is then
    // never entered.
    if (!fs::exists(kIri / "ccir11.asc")) {
        state.SkipWithError("model data files not found");
        return;
    }
    const fs::path root = makeProgDir();
    ModelExchange mx(root.string());
    const ModelRequestTexts req{53.52, 41.74, 2026, 12, "12", true, ""};
    for (auto _ : state) {
        // A zeroed table each iteration, so no values carry over from the previous run.
        IonoTable table{};
        ModelRunState run;
        // A non-zero status marks the run as failed, but the remaining iterations still run.
        if (mx.IRI_2007(req, table, run) != 0) state.SkipWithError("model run failed");
        benchmark::DoNotOptimize(table);
    }
    // The copied folder is removed once timing ends.
    fs::remove_all(root);
}
BENCHMARK(BM_TarvexProcessRun)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_Compute25HoursInProcess(benchmark::State& state) {
    if (!fs::exists(kIri / "ccir11.asc")) {
        state.SkipWithError("model data files not found");
        return;
    }
    // The data files are loaded once here, so the loop times only the computation.
    model::ModelData data(kIri.string());
    model::ModelRequest req;
    req.latitudeDeg = 53.52;
    req.longitudeDeg = 41.74;
    req.year = 2026;
    req.month = 12;
    req.day = 12;
    // One untimed check run: if it gives no result, the run is marked failed and the loop is
    // skipped.
    if (!model::ComputeIonosphere(req, data).result) state.SkipWithError("model failed");
    for (auto _ : state) benchmark::DoNotOptimize(model::ComputeIonosphere(req, data));
}
BENCHMARK(BM_Compute25HoursInProcess)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
