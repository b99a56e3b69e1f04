#include "cli/forecast_command.h"

#include <cstdio>
#include <memory>

#include "cli/forecast_options.h"
#include "cli/forecast_report.h"
#include "forecast/forecast_engine.h"
#include "forecast/reference_db.h"
#include "geometry/number_text.h"

namespace zorvanta {

int RunForecastCommand(const std::vector<std::string>& args, const std::string& progDir) {
    // Russian texts write decimals with a comma, as the workstation does.
    setLocaleDecimalSeparator(',');

    RecordingSink sink;
    const ParsedCommandLine parsed = ParseCommandLine(args, NowUT(), sink);
    if (!parsed.command) {
        std::fprintf(stderr, "zorvanta-forecast: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.command->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    std::unique_ptr<ReferenceDatabase> db;
    std::string dbError;
    try {
        db = std::make_unique<ReferenceDatabase>(progDir + "dbPrognoz.sqlite");
    } catch (const DatabaseError& e) {
        dbError = e.what();
    }
    ModelProgram model(progDir);
    ForecastEngine engine(model, db.get(), sink, dbError);
    engine.btnDolgosrPrognozClick(parsed.command->form);

    auto printMessages = [&sink] {
        for (const Message& m : sink.messages())
            std::fprintf(stderr, "%s\n", ReplaceAll(m.text, "\r\n", "\n").c_str());
    };
    switch (engine.outcome()) {
        case ForecastOutcome::Refused:
        case ForecastOutcome::ModelRefusedInput:  // the model refused the date asked for
            printMessages();
            return 2;
        case ForecastOutcome::NoDatabase:
        case ForecastOutcome::ModelFailed:
        case ForecastOutcome::None:
            printMessages();
            return 1;
        case ForecastOutcome::Impossible:
        case ForecastOutcome::Completed:
            break;
    }
    const std::string report = parsed.command->json ? ForecastJson(engine, sink.messages())
                                                    : ForecastText(engine, sink.messages());
    std::fputs(report.c_str(), stdout);
    return 0;
}

}  // namespace zorvanta
