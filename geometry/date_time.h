#pragma once

#include <cstdint>

namespace zorvanta {

// The platform's date-time value: whole days since 30 December 1899 plus
// the time of day as a fraction of a day.
using DateTime = double;

struct CivilDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

struct ClockTime {
    int hour;
    int minute;
    int second;
    int millisecond;
};

DateTime EncodeDate(int year, int month, int day);
DateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
CivilDate DecodeDate(DateTime value);
ClockTime DecodeTime(DateTime value);
int YearOf(DateTime value);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Current UT as a date-time value.
DateTime NowUT();

// Seconds since the Unix epoch to a date-time value and back.
DateTime FromUnixSeconds(double seconds);
double ToUnixSeconds(DateTime value);

}  // namespace zorvanta
