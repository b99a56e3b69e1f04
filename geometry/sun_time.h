#pragma once

#include <string>

#include "geometry/date_time.h"

namespace zorvanta {

// Solar zenith angle, degrees, at the control point (latitude, east
// longitude in degrees) on day N of the year at local mean time t, hours.
double SunZenith(double dayNumber, double localMeanTimeHours, double latOtrDeg, double longOtrDeg);

// Day number of date within the year of yearDate: (date - 31 Dec of the
// previous year) rounded half to even, minus 1. With the picker's evening
// time of day this is the day of the year counted from 1.
double DayOfYearOf(DateTime date, DateTime yearDate);

// date - 31 December before the current UT year, unrounded.
double DayOfYearUT(DateTime date, int currentUTYear);

// Hour + minute/60 of the time of day; seconds ignored.
double HoursOfTime(DateTime value);

// «HH:MM» with minutes truncated (7.999 gives «07:59»).
std::string HoursToHHMM(double hours);
// Whole minutes of a time in hours as HoursToHHMM writes it: truncated, not
// rounded (a nanominute nudge keeps 5.8 h, stored as 5.7999999…, at 348).
long WholeMinutes(double hours);

// Hour 0..23 to the letter "A".."X" of the ionogram file names; any other
// hour leaves the letter as it was.
void HourLetter(int hour, std::string& letter);

double InterpY(double x, double x1, double x2, double y1, double y2);
double InterpX(double x1, double x2, double y1, double y2, double y);

}  // namespace zorvanta
