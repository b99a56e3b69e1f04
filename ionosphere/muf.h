#pragma once

#include "ionosphere/iono_hour.h"

namespace zorvanta {

// Electron gyrofrequency fH, MHz, of a path from its two stations'
// latitudes in signed degrees: the band of the mean of their whole-degree
// parts (truncated toward zero, as the form's degree fields hold them).
// Beyond 80° N and at or beyond 80° S the polar bands (1.4 and 1.6 MHz) hold.
double GyrofrequencyMHz(double lat1Deg, double lat2Deg);

// F2 basic MUF, MHz, for ground range D km (ITU-R P.1240) ("MUF by distance").
double MUFdalnost(double fH, double D, double foF2, double foE, double M3000F2);

// The MUF field of every hour of a control point's table for hop length D.
void HourlyMufs(IonoTable& table, double fH, double D);

// Two control points of a long path: hour by hour the first table takes the
// record of the point with the lower MUF, the second one on a tie (the hop
// with the lowest MUF limits the whole path).
void KeepLowerMuf(IonoTable& first, const IonoTable& second);

struct ReflectionHeight {
    double hr;  // mirror-reflection height, km, at most 800
    double ds;  // skip distance, km
};

// Mirror-reflection height and skip distance of the F2 ray at the working
// frequency f MHz (ITU-R P.533).
ReflectionHeight HrF2(double foF2, double foE, double M3000F2, double D, double Rz12, double f);

// Elevation, radians, of the F2 ray of an hour record at frequency f MHz
// over a hop of D km: the P.533 mirror height, then the hop geometry.
double F2RayElevation(const TIonoHour& v, double D, double Rz12, double f);

// sec φ of the E-layer MUF: the hop (capped at 2000 km, the longest one-hop
// E path) reflected at 110 km. E MUF = foE × sec φ.
struct ELayerHop {
    double elevation;  // βE, radians
    double secPhi;
};
ELayerHop ELayerSecant(double D);

// Round-half-to-even of an angle in radians to whole degrees.
double WholeDegrees(double radians);

// F2 elevation of an hour: β = ElevAngle(D, hr); a β of exactly 0 leaves
// the stored whole-degree value as it was.
void F2ElevationDegrees(double D, double hr, double& storedDegrees);

}  // namespace zorvanta
