#pragma once

#include <string>
#include <vector>

#include "common/program_paths.h"

namespace zorvanta {

// The headless forecast: parses the options, runs one forecast with the
// program folder's model and database, prints the report. Returns the exit
// status: 0 computed, 2 refused inputs, 1 failures. The model exchange runs
// in paths.exchangeDir; nothing else is written.
int RunForecastCommand(const std::vector<std::string>& args, const ProgramPaths& paths);
// The movable program folder `progDir`: everything beside it.
int RunForecastCommand(const std::vector<std::string>& args, const std::string& progDir);

}  // namespace zorvanta
