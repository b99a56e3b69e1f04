// Speed of the day planner and the coverage map: the planner of the default
// path (8 bands × 24 hours) in-process and as the whole command, and the
// 2° coverage map (16,200 cells) on the machine's cores, with its cost per
// cell; "DX сейчас" (every country × 8 bands at one hour) in-process and as
// the whole command, with a bare process start and --help beside them for
// scale. Needs the program folder (model program, data files, tables).
#include <benchmark/benchmark.h>

#include "bench/whole_command.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "forecast/input_check.h"
#include "planner/coverage.h"
#include "planner/dx_list.h"
#include "planner/path_planner.h"

using namespace zorvanta;

namespace {

const std::string kProgDir = std::string(ZORVANTA_PROGDIR) + "/";

PathRequest defaultPath(std::vector<double> freqs) {
    FormTexts form;
    form.DateSw1 = EncodeDate(2026, 12, 12);
    form.UrovPomeh = -140.42;
    return PathRequestOfForm(form, std::move(freqs));
}

void BM_PlannerDefaultPath(benchmark::State& state) {
    const PathPlanner planner(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    const PathRequest request =
        defaultPath(std::vector<double>(kPlannerBandsMHz.begin(), kPlannerBandsMHz.end()));
    benchmark::DoNotOptimize(planner.plan(request));  // the month's maps and table rows read once
    for (auto _ : state) benchmark::DoNotOptimize(planner.plan(request));
}
BENCHMARK(BM_PlannerDefaultPath)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BandsCommandJson(benchmark::State& state) {
    TimeWholeCommand(state, kProgDir + "zorvanta-forecast",
                     {"--bands", "--format", "json", "--date", "2026-12-12"});
}
BENCHMARK(BM_BandsCommandJson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A process that does nothing, and the command that only prints its help:
// what any whole command costs before it computes.
void BM_BareProcess(benchmark::State& state) {
    TimeWholeCommand(state, "/bin/true", {});
}
BENCHMARK(BM_BareProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HelpCommand(benchmark::State& state) {
    TimeWholeCommand(state, kProgDir + "zorvanta-forecast", {"--help"});
}
BENCHMARK(BM_HelpCommand)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// "DX сейчас" at 12 UT from the default own station. Argument: worker
// threads (0: one per core).
void BM_DxList(benchmark::State& state) {
    const PathPlanner planner(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    FormTexts form;
    form.DateSw1 = EncodeDate(2026, 12, 12);
    form.UrovPomeh = -140.42;
    const DxRequest request = DxRequestOfForm(form, 12);
    const std::atomic<bool> never{false};
    const auto threads = static_cast<unsigned>(state.range(0));
    benchmark::DoNotOptimize(ComputeDxList(planner, request, never, {}, threads));  // maps read
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeDxList(planner, request, never, {}, threads));
    state.counters["threads"] = threads ? threads : std::thread::hardware_concurrency();
}
BENCHMARK(BM_DxList)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DxCommandJson(benchmark::State& state) {
    TimeWholeCommand(state, kProgDir + "zorvanta-forecast",
                     {"--dx", "--hour", "12", "--format", "json", "--date", "2026-12-12"});
}
BENCHMARK(BM_DxCommandJson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The 2° map from the own station of the default form, 14 MHz at 12 UT.
// Argument: worker threads (0: one per core). "per_cell" is the wall time
// per cell; on one thread it is the cost of a cell.
void BM_Coverage2Deg(benchmark::State& state) {
    const PathPlanner planner(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    CoverageRequest request;
    request.link = defaultPath({14.0});
    request.hourUT = 12;
    request.stepDeg = 2;
    const std::atomic<bool> never{false};
    const auto threads = static_cast<unsigned>(state.range(0));
    size_t cells = 0;
    for (auto _ : state) {
        const CoverageGrid grid = ComputeCoverage(planner, request, never, {}, threads);
        cells = grid.cells.size();
        benchmark::DoNotOptimize(grid);
    }
    state.counters["per_cell"] = benchmark::Counter(
        static_cast<double>(cells),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["threads"] = threads ? threads : std::thread::hardware_concurrency();
}
BENCHMARK(BM_Coverage2Deg)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
