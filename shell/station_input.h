#pragma once

#include <optional>
#include <string>

#include "geometry/date_time.h"
#include "geometry/degree_text.h"

namespace zorvanta {

// "Текущее время:  UT= <date time>     МСК=<date time>" for status panel 4.
std::string ClockText(DateTime utNow);

}  // namespace zorvanta
