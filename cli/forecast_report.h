#pragma once

#include <string>
#include <vector>

#include "common/message_sink.h"
#include "forecast/forecast_engine.h"

namespace zorvanta {

// A finished forecast as one JSON object, and as a readable Russian report.
std::string ForecastJson(const ForecastEngine& engine, const std::vector<Message>& messages);
std::string ForecastText(const ForecastEngine& engine, const std::vector<Message>& messages);

}  // namespace zorvanta
