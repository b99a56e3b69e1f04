#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forecast/form_texts.h"
#include "forecast/path_forecast.h"

namespace zorvanta {

// Limits of what a forecast can sensibly take. The arithmetic downstream
// (decibels of the power and the bandwidth, single-precision floats in the
// reliability library) turns anything outside them into confident nonsense.
inline constexpr double kMaxPowerKw = 10000;       // 10 MW: beyond any HF transmitter
inline constexpr double kMaxBandwidthHz = 100000;  // 100 kHz: wider than any HF channel
// 1 Hz: narrower than any receiver filter, and a bandwidth the library's
// single-precision floats still hold (a 1e-51 Hz would reach it as 0).
inline constexpr double kMinBandwidthHz = 1;
inline constexpr double kGainLimitDb = 50;         // |G| of an antenna
inline constexpr double kSnrLimitDb = 150;         // |S/N| required
inline constexpr double kMaxHandRz12 = 400;        // above any smoothed sunspot number seen

// An input the forecast refuses: the field (by its name on the form, so the
// window can put the cursor there) and the message that names it.
struct InputProblem {
    std::string field;
    std::string message;
};

// The checks that run before anything of the previous forecast changes, in
// the order of the form: coordinates (two points, not one), equipment,
// link parameters, the noise level in effect. The
// working frequency and the power are checked by the forecast itself first.
// Without the correspondent its coordinates are not looked at (the coverage
// map needs the own station only).
std::optional<InputProblem> CheckForecastInput(const FormTexts& form,
                                               bool withCorrespondent = true);

// Every check of the button "Рассчитать" in its order: the working
// frequency (one of the listed ones, 1.5 … 30 MHz), the power, then
// CheckForecastInput (an empty hand-entered sunspot number counts as 0).
// The planner and the coverage map refuse exactly what the forecast refuses.
std::optional<InputProblem> CheckFormBeforeForecast(const FormTexts& form,
                                                    bool withCorrespondent = true);

// The request of a form whose input passed those checks, for the given
// frequencies: the one place where the form's texts become numbers.
PathRequest PathRequestOfForm(const FormTexts& form, std::vector<double> frequenciesMHz);

// One coordinate of a station: a whole number of degrees within ±limit,
// minutes from 0 to under 60, the whole value within ±limit. `what` names
// it in the accusative ("широту корреспондента").
std::optional<InputProblem> CheckCoordinate(const std::string& degrees, const std::string& minutes,
                                            double limit, const std::string& degreesField,
                                            const std::string& minutesField,
                                            const std::string& what);

}  // namespace zorvanta
