/*
 * Builds the status-panel clock line from a UT instant, printing the same moment twice as
 * day.month.year hour:minute:second, in UT and in Moscow time.
 */
#include "shell/station_input.h"

#include <cmath>
#include <cstdio>

#include "geometry/number_text.h"

namespace zorvanta {

std::string ClockText(DateTime utNow) {
    auto format = [](DateTime t) {
        const CivilDate d = DecodeDate(t);
        const ClockTime c = DecodeTime(t);
        char buf[48];
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.day, d.month, d.year,
                      c.hour, c.minute, c.second);
        return std::string(buf);
    };
    // Moscow keeps UT + 3 h all year.
    return "Текущее время:  UT= " + format(utNow) + "     МСК=" + format(utNow + 3.0 / 24.0);
}

}  // namespace zorvanta
