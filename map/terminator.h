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
// 178, where the Sun's centre is on the horizon: tan φ = −cos H / tan δ with
// H the longitude east of the subsolar point. With δ exactly 0 (the
// equinox) the line stands vertical: it runs along the bottom edge of the
// map where the Sun is up (|H| < 90°) and along the top edge where it is
// down, so that the night area below it is the night half.
std::vector<MapPoint> TerminatorLine(const SubsolarPoint& sun);

// Whether the night lies between the line and the south edge of the map (the
// south pole is dark: the Sun is north of the equator, or exactly on it), or
// between the line and the north edge.
bool NightBelowLine(const SubsolarPoint& sun);

// The night area as a closed polygon: the line carried across the whole map
// (to ±180°, across the seam between 178° and −178°), then along the night
// edge (latitude −90° or 90°) back to where it began.
std::vector<MapPoint> NightArea(const std::vector<MapPoint>& line, bool nightBelow);

}  // namespace zorvanta
