#include "geometry/sun_time.h"

#include <cmath>
#include <cstdio>

#include "geometry/number_text.h"

namespace zorvanta {

double SunZenith(double N, double t, double latOtrDeg, double longOtrDeg) {
    // (360 - λ)/15 + t is the UT hour plus 24 for local mean time t at λ.
    const double d = ((360.0 - longOtrDeg) / 15.0 + t) / 24.0 + N;
    const double f = d + 0.9369;
    // Declination as a short Fourier series in the day of the year; k1 is
    // 2π/365.2264 (the tropical year), the others its harmonics.
    constexpr double k1 = 0.017203534, k2 = 0.034407068, k3 = 0.051610602, k4 = 0.068814136,
                     k6 = 0.103221204;
    const double declDeg =
        23.256 * std::sin(k1 * (f - 82.242)) + 0.381 * std::sin(k2 * (f - 44.855)) +
        0.167 * std::sin(k3 * (f - 23.355)) - 0.013 * std::sin(k4 * (f + 11.97)) +
        0.011 * std::sin(k6 * (f - 10.41)) + 0.339137;
    const double g = f - 0.5;
    // Equation of time, minutes: apparent minus mean solar time.
    const double eot = -7.38 * std::sin(k1 * (g - 4)) - 9.87 * std::sin(k2 * (g + 9)) +
                       0.27 * std::sin(k3 * (g - 53)) - 0.2 * std::cos(k4 * (g - 17));
    // The eight-digit degree factor is part of the published fit.
    constexpr double c = 0.017453292;
    const double decl = declDeg * c;
    const double phi = latOtrDeg * c;
    const double hourAngle = (t - 12.0) * 0.26179938779914946 + eot * c / 4.0;
    const double cosZ =
        std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::cos(hourAngle);
    return std::acos(cosZ) / c;
}

double DayOfYearOf(DateTime date, DateTime yearDate) {
    const int y = YearOf(yearDate);
    return std::nearbyint(date - EncodeDate(y - 1, 12, 31)) - 1.0;
}

double DayOfYearUT(DateTime date, int currentUTYear) {
    return date - EncodeDate(currentUTYear - 1, 12, 31);
}

double HoursOfTime(DateTime value) {
    const ClockTime t = DecodeTime(value);
    return t.hour + t.minute / 60.0;
}

long WholeMinutes(double hours) {
    // The nanominute nudge keeps a time such as 5.8 h, stored as
    // 5.7999999…, from reading one minute early.
    return static_cast<long>(std::trunc(hours * 60.0 + 1e-9));
}

std::string HoursToHHMM(double h) {
    if (h == 23.0) return "23:00";
    // Counted in whole minutes so the minutes can never read «60».
    const long total = WholeMinutes(h);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    return buf;
}

void HourLetter(int hour, std::string& letter) {
    if (hour >= 0 && hour <= 23) letter = std::string(1, static_cast<char>('A' + hour));
}

double InterpY(double x, double x1, double x2, double y1, double y2) {
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

double InterpX(double x1, double x2, double y1, double y2, double y) {
    return x1 + (x2 - x1) * (y - y1) / (y2 - y1);
}

}  // namespace zorvanta
