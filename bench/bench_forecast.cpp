// Speed of the forecast: the engine's own work for one forecast (the model
// replaced by a fixed ionosphere), and the whole headless command with the
// model process, as an operator runs it.
#include <benchmark/benchmark.h>

#include "bench/whole_command.h"

#include <cmath>
#include <numbers>

#include "forecast/forecast_engine.h"
#include "ionosphere/reference_db.h"

using namespace zorvanta;

namespace {

// Fills the 25 hourly rows from a cosine of the hour, so every call gives the same table and runs
// no process and reads no file.
class FixedIonosphere final : public IonosphereSource {
  public:
    int IRI_2007(const ModelRequestTexts&, IonoTable& t, ModelRunState& s) override {
        for (int h = 0; h <= 24; ++h) {
            // The cosine is 1 at hour 10, 0 at hours 4 and 16, and -1 at hour 22; for example the
            // second value is 8.0 at hour 10 and 3.0 at hour 22.
            const double day = std::cos((h - 10) * std::numbers::pi / 12);
            t[static_cast<size_t>(h)] = {3.0 + 0.3 * std::max(0.0, day), 5.5 + 2.5 * day,
                                         std::max(0.45, 2.4 * day), 0};
        }
        // Fixed values for every call; the return of 0 is the success status.
        s.Rz12Model = 60;
        s.DipOtr = 68;
        return 0;
    }
};

void BM_EngineOwnWork(benchmark::State& state) {
    FixedIonosphere model;
    // Opened once outside the timed loop, so every iteration reuses the same database.
    ReferenceDatabase db(std::string(ZORVANTA_PROGDIR) + "/dbPrognoz.sqlite");
    SilentSink sink;
    ForecastEngine engine(model, &db, sink);
    FormTexts form;
    form.DateSw1 = EncodeDate(2026, 12, 12);
    form.UrovPomeh = -140.42;
    for (auto _ : state) {
        engine.btnDolgosrPrognozClick(form);
        // Any outcome other than Completed marks the run as failed.
        if (engine.outcome() != ForecastOutcome::Completed) state.SkipWithError("forecast failed");
    }
}
BENCHMARK(BM_EngineOwnWork)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Runs the whole zorvanta-forecast process with JSON output, so the timing includes the process
// start and the model runs.
void BM_ForecastCommandJson(benchmark::State& state) {
    TimeWholeCommand(state, std::string(ZORVANTA_PROGDIR) + "/zorvanta-forecast",
                     {"--format", "json", "--date", "2026-12-12"});
}
BENCHMARK(BM_ForecastCommandJson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
