#include "shell/station_input.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "geometry/number_text.h"

namespace zorvanta {

namespace {
// The standard conversion accepts only the locale's own decimal separator.
std::optional<double> standardNumber(std::string t) {
    const size_t b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    t = t.substr(b, e - b + 1);
    const char sep = localeDecimalSeparator();
    for (char& c : t) {
        if (c == sep)
            c = '.';
        else if (c == '.' || c == ',')
            return std::nullopt;
    }
    const char* first = t.data();
    if (*first == '+') ++first;
    double v = 0;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<double> StandardDegrees(const std::string& degrees, const std::string& minutes) {
    const auto d = standardNumber(degrees), m = standardNumber(minutes);
    if (!d || !m) return std::nullopt;
    return *d + *m / 60.0;
}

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
