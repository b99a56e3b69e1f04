#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/message_sink.h"
#include "forecast/forecast_engine.h"

namespace zorvanta {

// What the command prints: the forecast of one frequency, the day planner
// (every band at every UT hour), the coverage map of one hour or "DX сейчас"
// (every country on every band at one hour).
enum class CommandMode { Forecast, Bands, Area, Dx };

struct CommandLine {
    FormTexts form;
    CommandMode mode = CommandMode::Forecast;
    int hourUT = 0;      // --hour, the coverage map's or the DX list's hour
    double stepDeg = 2;  // --step, the coverage map's cell size
    bool json = false;
    bool csv = false;  // the coverage map as rows
    bool help = false;
    // Russian country names of the stations: the transmitter's from
    // --tx-call, the correspondent's from --country, else from --rx-call;
    // empty when unknown.
    std::string txCountry, rxCountry;
    std::string soundingsFile;  // --soundings: today's ionosonde soundings
};

struct ParsedCommandLine {
    std::optional<CommandLine> command;
    std::string error;  // why the arguments were refused
};

// Options of zorvanta-forecast; defaults are those of the input form, the
// date defaults to `todayUT`.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, DateTime todayUT,
                                   MessageSink& sink);

// "55.5", "55:32" or "-33:30" to the degree and minute texts of the form.
bool CoordinateToTexts(const std::string& text, std::string& degrees, std::string& minutes);

extern const char* const kUsage;

}  // namespace zorvanta
