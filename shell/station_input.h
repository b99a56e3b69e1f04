#pragma once

#include <optional>
#include <string>

#include "geometry/date_time.h"
#include "geometry/degree_text.h"

namespace zorvanta {

// degrees + minutes/60 with the standard conversion of the locale: nothing
// when either text is not a number (the own-station point then keeps its
// last position until the fields are valid again).
std::optional<double> StandardDegrees(const std::string& degrees, const std::string& minutes);

// "Текущее время:  UT= <date time>     МСК=<date time>" for status panel 4.
std::string ClockText(DateTime utNow);

}  // namespace zorvanta
