#pragma once

#include <string>
#include <vector>

namespace zorvanta {

// The headless forecast: parses the options, runs one forecast with the
// program folder's model and database, prints the report. Returns the exit
// status: 0 computed, 2 refused inputs, 1 failures.
int RunForecastCommand(const std::vector<std::string>& args, const std::string& progDir);

}  // namespace zorvanta
