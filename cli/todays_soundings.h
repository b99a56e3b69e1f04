#pragma once

#include <optional>
#include <string>

#include "cli/forecast_options.h"
#include "common/program_paths.h"
#include "forecast/soundings.h"
#include "forecast/todays_correction.h"

namespace zorvanta {

// What --soundings did to the command's forecast.
struct SoundingsReport {
    SoundingStation station;
    std::vector<Sounding> soundings;  // as read, all of them
    EffectiveSunspot effective;
    bool applied = false;             // the forecast ran on the effective number
    std::string note;                 // why it did not ("" when it did)
    std::optional<double> modelRz12;  // the number the model would have used on its own
};

// Reads the file of --soundings, fits the effective sunspot number at its
// station with the model's code in this process and, when it applies to the
// forecast's date, puts it into the form exactly as --rz12 would. The
// refusal's text when the file cannot be read or names no station.
std::optional<std::string> ApplySoundingsFile(CommandLine& command, const ProgramPaths& paths,
                                              DateTime nowUT, SoundingsReport& report);

}  // namespace zorvanta
