#pragma once

#include <string>
#include <vector>

#include "map/terminator.h"

namespace zorvanta {

// Points of the great circle from (lat1, lon1), degrees, along the initial
// bearing (radians) every 0.002 rad (about 12.7 km) until one step beyond
// the angular distance D (radians). At least one point is always computed;
// a point whose computation fails is skipped. Longitudes wrap into [−180, 180).
void paint_peleng(double lat1Deg, double lon1Deg, double bearing, double D,
                  std::vector<MapPoint>& points);

// What pointing at (lat, lon) shows: distance and bearing from the own station.
struct MapReadout {
    double MapDist;     // km
    double MapAzimuth;  // radians
    std::string text;   // status panel 0
};
MapReadout PointReadout(double LatPrd, double LongPrd, double MapLat, double MapLon);

// "Широта=55°45`; Долгота=37°37`;    L= 1234 км; А°= 56°" (the back-quote is the minute sign).
std::string ReadoutText(double MapLat, double MapLon, double MapDist, double MapAzimuth);

}  // namespace zorvanta
