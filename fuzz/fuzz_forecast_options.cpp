// libFuzzer target: the command's options through the whole forecast. The
// input is split at NUL bytes into arguments; whatever they are, parsing
// refuses them or the forecast runs (the model computed in-process through
// the same INP.txt and fort.7 texts the program exchanges) and both reports
// come out, the JSON one valid.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/forecast_options.h"
#include "cli/forecast_report.h"
#include "forecast/forecast_engine.h"
#include "ionosphere/reference_db.h"
#include "model/fort7_writer.h"
#include "model/inp_file.h"
#include "model/ionosphere.h"

namespace {

// The model program's road without the process: INP.txt text in, fort.7
// text out, read back by the workstation's reader.
class InProcessModel final : public zorvanta::IonosphereSource {
  public:
    int IRI_2007(const zorvanta::ModelRequestTexts& request, zorvanta::IonoTable& table,
                 zorvanta::ModelRunState& state) override {
        using namespace zorvanta::model;
        const InpParse parsed = ParseInp(zorvanta::FormatInp(request));
        std::string fort7;
        if (!parsed.request) {
            fort7 = FormatFort7Failure(parsed.reason);
        } else {
            ModelData data("/nonexistent");  // the built-in model: no files
            const IonosphereOutcome outcome = ComputeIonosphere(*parsed.request, data);
            fort7 = outcome.result ? FormatFort7(*parsed.request, *outcome.result)
                                   : FormatFort7Failure(outcome.reason);
        }
        return zorvanta::ModelExchange::ReadFort7(fort7, table, state);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvanta;
    static std::unique_ptr<ReferenceDatabase> db = [] {
        try {
            return std::make_unique<ReferenceDatabase>(std::string(ZORVANTA_PROGDIR) +
                                                       "dbPrognoz.sqlite");
        } catch (const DatabaseError&) {
            return std::unique_ptr<ReferenceDatabase>();
        }
    }();
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (args.size() == 1 && args[0].empty()) args.clear();
    RecordingSink sink;
    const ParsedCommandLine parsed = ParseCommandLine(args, EncodeDate(2026, 12, 12) + 0.5, sink);
    if (!parsed.command || parsed.command->help) return 0;
    InProcessModel model;
    ForecastEngine engine(model, db.get(), sink, db ? "" : "no database");
    engine.btnDolgosrPrognozClick(parsed.command->form);
    if (engine.outcome() != ForecastOutcome::Completed &&
        engine.outcome() != ForecastOutcome::Impossible)
        return 0;
    const std::string json = ForecastJson(engine, sink.messages());
    if (!nlohmann::json::accept(json)) std::abort();
    (void)ForecastText(engine, sink.messages());
    return 0;
}
