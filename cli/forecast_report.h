#pragma once

#include <string>
#include <vector>

#include "cli/todays_soundings.h"
#include "common/message_sink.h"
#include "forecast/forecast_engine.h"

namespace zorvanta {

// A finished forecast as one JSON object, and as a readable Russian report;
// with the soundings of --soundings when they were given.
std::string ForecastJson(const ForecastEngine& engine, const std::vector<Message>& messages,
                         const SoundingsReport* soundings = nullptr);
std::string ForecastText(const ForecastEngine& engine, const std::vector<Message>& messages,
                         const SoundingsReport* soundings = nullptr);

}  // namespace zorvanta
