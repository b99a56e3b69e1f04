#pragma once

#include <string_view>

namespace zorvanta {

// Electron gyrofrequency fH, MHz, from the mean of the two stations'
// whole-degree latitude texts. Outside the table (above 80° N, at or below
// 80° S) fH keeps its previous value.
void GiroFreq(std::string_view lat1gradText, std::string_view lat2gradText, double& fH);

// F2 basic MUF, MHz, for ground range D km (ITU-R P.1240).
double MUFdalnost(double fH, double D, double foF2, double foE, double M3000F2);

struct ReflectionHeight {
    double hr;  // mirror-reflection height, km, at most 800
    double ds;  // skip distance, km
};

// Mirror-reflection height and skip distance of the F2 ray at the working
// frequency f MHz (ITU-R P.533).
ReflectionHeight HrF2(double foF2, double foE, double M3000F2, double D, double Rz12, double f);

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
