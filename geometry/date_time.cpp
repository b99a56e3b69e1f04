/*
 * Converts between the platform's day-count DateTime and civil dates, times of day and Unix
 * seconds. Dates pass through an integer day count from 1970-01-01, which kUnixEpochDay shifts to
 * the 1899-12-30 origin, and the time is the fraction of a day. Decoding truncates toward zero,
 * and the time of day is taken from the magnitude of the fraction.
 */
#include "geometry/date_time.h"

#include <chrono>
#include <cmath>

namespace zorvanta {

namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March so that the leap day ends a year: 2024-02-29 becomes day 365 of
    // the year that starts 2023-03-01.
    y -= m <= 2;
    // An era is a 400-year block of 146097 days; subtracting 399 makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves the origin from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Gives the year within the era, correcting for the leap days that the 4-, 100- and 400-year
    // rules add or leave out.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 become January and February, and the year is
    // raised by one for them.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 25569;
constexpr double kMsPerDay = 86400000.0;

// Whole milliseconds of the time of day, as the platform decodes them.
std::int64_t millisecondsOfDay(DateTime value) {
    // Uses the magnitude of the fraction, so -1.25 and 1.25 both decode as 06:00.
    const double frac = std::fabs(value - std::trunc(value));
    auto ms = static_cast<std::int64_t>(std::llround(frac * kMsPerDay));
    // Rounding can reach a whole day: a fraction of 0.9999999999 rounds to 86400000 ms, which is
    // held at 23:59:59.999 instead of 24:00.
    if (ms >= 86400000) ms = 86399999;
    return ms;
}
}  // namespace

DateTime EncodeDate(int year, int month, int day) {
    return static_cast<double>(daysFromCivil(year, month, day) + kUnixEpochDay);
}

DateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    return ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
}

CivilDate DecodeDate(DateTime value) {
    // Truncates toward zero, so a negative value with a time part decodes to the day nearer the
    // origin.
    return civilFromDays(static_cast<std::int64_t>(std::trunc(value)) - kUnixEpochDay);
}

ClockTime DecodeTime(DateTime value) {
    const std::int64_t ms = millisecondsOfDay(value);
    return {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

int YearOf(DateTime value) {
    return DecodeDate(value).year;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1..12, because it indexes the table directly.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime FromUnixSeconds(double seconds) {
    // Zero seconds gives 25569, the value of 1970-01-01.
    return seconds / 86400.0 + kUnixEpochDay;
}

double ToUnixSeconds(DateTime value) {
    return (value - kUnixEpochDay) * 86400.0;
}

DateTime NowUT() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return FromUnixSeconds(std::chrono::duration<double>(now).count());
}

}  // namespace zorvanta
