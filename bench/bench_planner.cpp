// Speed of the day planner and the coverage map: the planner of the default
// path (8 bands × 24 hours) in-process and as the whole command, and the
// 2° coverage map (16,200 cells) on the machine's cores, with its cost per
// cell. Needs the program folder (model program, data files, tables).
#include <benchmark/benchmark.h>

#include "bench/whole_command.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "forecast/input_check.h"
#include "planner/coverage.h"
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
