#pragma once

#include <vector>

namespace zorvanta {

struct MapPoint {
    double lon, lat;  // degrees, east and north positive
};

// Modified Julian Date of 0 h UT of a calendar date (Gregorian after
// 4 October 1582, Julian before).
long ModifiedJulianDate(int year, int month, int day);

struct SubsolarPoint {
    double lonDeg, latDeg;  // where the Sun stands overhead; latDeg is the declination
    long mjd;
    double T;  // Julian centuries since J2000.0
};

// Low-precision solar ephemeris and Greenwich mean sidereal time for a UT
// date and hour (hour + minute/60).
SubsolarPoint SubsolarPointAt(int year, int month, int day, double hourUT);

// The terminator line: one point per whole degree of longitude from −178 to
// 178; the night side lies below it when the Sun is north of the equator.
// Empty when the declination is exactly 0 (the caller keeps its old line).
std::vector<MapPoint> TerminatorLine(const SubsolarPoint& sun);

}  // namespace zorvanta
