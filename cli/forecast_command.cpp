/*
 * Runs the headless command: parses the arguments, prints the help, hands the bands, DX and
 * coverage modes to runPlanner, and otherwise runs the forecast engine with the model program and
 * the reference database, then prints its report. The exit status is 0 for a report or the help, 2
 * for refused input and 1 for failures. The decimal separator is set twice, a comma first and then
 * the one for the report's language and format. Texts meant for a person are translated and, on
 * standard error, escaped for the terminal.
 */
#include "cli/forecast_command.h"

#include <cstdio>
#include <memory>

#include "cli/command_language.h"
#include "cli/forecast_options.h"
#include "cli/forecast_report.h"
#include "cli/planner_report.h"
#include "cli/todays_soundings.h"
#include "common/terminal_text.h"
#include "forecast/forecast_engine.h"
#include "forecast/input_check.h"
#include "geometry/number_text.h"
#include "ionosphere/reference_db.h"
#include "planner/coverage.h"
#include "planner/dx_list.h"
#include "planner/path_planner.h"

namespace zorvanta {

namespace {

// What reaches standard error: the system's line ends, and whatever came
// from outside (options, the model's reason) escaped.
std::string forTerminal(const std::string& text) {
    // "\r\n" becomes "\n" before escaping, so such an ending reaches the escape as a plain line
    // end.
    return EscapedForTerminal(ReplaceAll(text, "\r\n", "\n"));
}

// The day planner or the coverage map: the same inputs and checks as the
// forecast, the same exit statuses.
int runPlanner(const CommandLine& cl, const ProgramPaths& paths) {
    // The coverage map and the DX list read the own station only.
    const bool withCorrespondent = cl.mode == CommandMode::Bands;
    // Only the bands mode checks the correspondent as well; a refusal exits with 2.
    if (const auto problem = CheckFormBeforeForecast(cl.form, withCorrespondent)) {
        std::fprintf(stderr, "%s\n", forTerminal(TranslatedText(problem->message)).c_str());
        return 2;
    }
    // A database that cannot be opened ends the planner modes with status 1, before any
    // computation.
    std::unique_ptr<PathPlanner> planner;
    try {
        // In-process, so nothing is written: the model's files are read
        // where the model program would read them.
        planner = std::make_unique<PathPlanner>(paths.modelDataDirs(),
                                                paths.progDir + "dbPrognoz.sqlite",
                                                NumberCacheFolder(paths));
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n",
                     forTerminal(TranslatedText(kDatabaseFailure + std::string(e.what()))).c_str());
        return 1;
    }
    try {
        std::string report;
        if (cl.mode == CommandMode::Bands) {
            // The bands plan always covers every band in kPlannerBandsMHz.
            const PathRequest request = PathRequestOfForm(
                cl.form, std::vector<double>(kPlannerBandsMHz.begin(), kPlannerBandsMHz.end()));
            const PathPlan plan = planner->plan(request);
            report = cl.json ? BandsJson(plan, request, {cl.txCountry, cl.rxCountry})
                             : BandsText(plan, request);
        } else if (cl.mode == CommandMode::Dx) {
            const DxRequest request = DxRequestOfForm(cl.form, cl.hourUT);
            const std::atomic<bool> never{false};
            const DxList list = ComputeDxList(*planner, request, never);
            report = cl.json ? DxJson(list, request) : DxText(list, request);
        } else {
            CoverageRequest request;
            // The coverage map uses a single frequency, the one parsed from the form's FrabVal
            // text.
            request.link = PathRequestOfForm(cl.form, {StrToFloatAny(cl.form.FrabVal)});
            request.hourUT = cl.hourUT;
            request.stepDeg = cl.stepDeg;
            const std::atomic<bool> never{false};
            const CoverageGrid grid = ComputeCoverage(*planner, request, never);
            // JSON takes precedence over CSV, and text is used when neither is asked for.
            report = cl.json  ? AreaJson(grid, request)
                     : cl.csv ? AreaCsv(grid)
                              : AreaText(grid, request);
        }
        std::fputs(report.c_str(), stdout);
        return 0;
    } catch (const PathError& e) {
        std::fprintf(stderr, "%s\n%s\n", Tr("8D7A7700. Ошибка расчета!").c_str(),
                     forTerminal(TrFormat("Причина: %s", {TranslatedText(e.what())})).c_str());
        // A refused input exits with 2, like a refusal of the form's checks; any other path
        // failure exits with 1.
        return e.inputRefused() ? 2 : 1;
    }
}

}  // namespace

// Builds paths with the exchange folder and the model program inside DATA/. `progDir` is joined
// without a separator, so it must end with one.
int RunForecastCommand(const std::vector<std::string>& args, const std::string& progDir) {
    ProgramPaths paths;
    paths.progDir = progDir;
    paths.exchangeDir = progDir + "DATA/";
    paths.modelProgram = progDir + "DATA/tarvex";
    return RunForecastCommand(args, paths);
}

int RunForecastCommand(const std::vector<std::string>& args, const ProgramPaths& paths) {
    // Russian texts write decimals with a comma, as the workstation does.
    setLocaleDecimalSeparator(',');

    // Collects the messages of both parsing and the engine; the report is built from them later.
    RecordingSink sink;
    const ParsedCommandLine parsed = ParseCommandLine(args, NowUT(), sink);
    // A parse failure prints only the reason and exits with 2.
    if (!parsed.command) {
        std::fprintf(stderr, "zorvanta-forecast: %s\n", forTerminal(parsed.error).c_str());
        return 2;
    }
    if (parsed.command->help) {
        // The help is printed before the separator changes and exits with 0.
        std::fputs(Tr(kUsage).c_str(), stdout);
        return 0;
    }

    // From here on, JSON and CSV get a comma, and texts get the language's separator.
    setLocaleDecimalSeparator(ReportDecimalSeparator(parsed.command->json || parsed.command->csv));

    if (parsed.command->mode != CommandMode::Forecast) return runPlanner(*parsed.command, paths);
    CommandLine command = *parsed.command;
    std::optional<SoundingsReport> soundings;
    if (!command.soundingsFile.empty()) {
        soundings.emplace();
        // A soundings file is applied to the command before the forecast, and a reason for failure
        // exits with 2.
        if (const auto why = ApplySoundingsFile(command, paths, NowUT(), *soundings)) {
            std::fprintf(stderr, "zorvanta-forecast: %s\n", why->c_str());
            return 2;
        }
    }

    // A database failure does not end the run here: the engine gets a null database together with
    // the error text and decides the outcome.
    std::unique_ptr<ReferenceDatabase> db;
    std::string dbError;
    try {
        db = std::make_unique<ReferenceDatabase>(paths.progDir + "dbPrognoz.sqlite");
    } catch (const DatabaseError& e) {
        dbError = e.what();
    }
    ModelProgram model(ModelPlaces{paths.exchangeDir, paths.modelProgram});
    ForecastEngine engine(model, db.get(), sink, dbError);
    engine.btnDolgosrPrognozClick(command.form);

    auto printMessages = [&sink] {
        for (const Message& m : sink.messages())
            std::fprintf(stderr, "%s\n", forTerminal(TranslatedText(m.text)).c_str());
    };
    // Refusals exit with 2 and failures with 1, both with the messages only. Impossible still
    // prints a report and exits with 0, just as Completed does.
    switch (engine.outcome()) {
        case ForecastOutcome::Refused:
        case ForecastOutcome::ModelRefusedInput:  // the model refused the date asked for
            printMessages();
            return 2;
        case ForecastOutcome::NoDatabase:
        case ForecastOutcome::ModelFailed:
        case ForecastOutcome::CalculationFailed:  // never a forecast, whatever was computed
        case ForecastOutcome::None:
            printMessages();
            return 1;
        case ForecastOutcome::Impossible:
        case ForecastOutcome::Completed:
            break;
    }
    // Null when no soundings file was given, so the report has no soundings part.
    const SoundingsReport* today = soundings ? &*soundings : nullptr;
    const StationCountries countries{command.txCountry, command.rxCountry};
    const std::string report = command.json
                                   ? ForecastJson(engine, sink.messages(), countries, today)
                                   : ForecastText(engine, sink.messages(), today);
    std::fputs(report.c_str(), stdout);
    return 0;
}

}  // namespace zorvanta
