#pragma once

#include <vector>

#include "forecast/soundings.h"
#include "forecast/todays_correction.h"
#include "planner/inprocess_ionosphere.h"

namespace zorvanta {

// The sunspot numbers searched: the model's maps are made for 0…150 and
// stretch sensibly to some 250; its IG12 of Rz12 turns over just below 250.
inline constexpr double kEffectiveRzLow = 0, kEffectiveRzHigh = 250;
// The least soundings of the last day that make a fit, and how recent the
// latest must be: older soundings say little of the hours to come.
inline constexpr int kMinSoundingsForFit = 3;
inline constexpr double kLatestSoundingHours = 6;

// The hand sunspot number (as the form's "Вручную" field gives it to the
// model) for which the model's foF2 at the station, at the soundings'
// times, fits the measured foF2 of the 24 hours before `nowUT` best in the
// least-squares sense; the model's hours interpolated linearly to each
// sounding. Searched over kEffectiveRzLow…kEffectiveRzHigh on a coarse grid,
// then by golden section to 0.1 and rounded to 0.1. No correction (with its
// note) from fewer than kMinSoundingsForFit soundings, with none in the last
// kLatestSoundingHours, or when the model refuses the dates.
EffectiveSunspot FitEffectiveSunspot(const SoundingStation& station,
                                     const std::vector<Sounding>& soundings, DateTime nowUT,
                                     InProcessIonosphere& model);

}  // namespace zorvanta
