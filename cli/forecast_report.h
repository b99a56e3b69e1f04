#pragma once

#include <string>
#include <vector>

#include "cli/todays_soundings.h"
#include "common/message_sink.h"
#include "forecast/forecast_engine.h"

namespace zorvanta {

// The Russian names of the two stations' countries, as far as the command
// knows them (a call sign or --country); empty when unknown, null in JSON.
struct StationCountries {
    std::string tx, rx;
};

// A table cell of the given width in characters, the text at its right
// edge. Widths count characters, not bytes: "—" is three bytes of UTF-8 and
// one column on the screen.
size_t TextWidth(const std::string& text);
std::string RightAligned(const std::string& text, size_t width);

// A finished forecast as one JSON object, and as a readable Russian report.
// With the soundings of --soundings when they were given.
std::string ForecastJson(const ForecastEngine& engine, const std::vector<Message>& messages,
                         const StationCountries& countries = {},
                         const SoundingsReport* soundings = nullptr);
std::string ForecastText(const ForecastEngine& engine, const std::vector<Message>& messages,
                         const SoundingsReport* soundings = nullptr);

}  // namespace zorvanta
