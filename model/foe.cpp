#include "model/foe.h"

#include <cmath>
#include <numbers>

namespace zorvanta::model {

double FoE(double flux, double zenithDeg, double noonZenithDeg, double latDeg) {
    constexpr double kDeg = std::numbers::pi / 180.0;
    const double absLat = std::fabs(latDeg);
    const double sl = std::cos(absLat * kDeg);
    // Seasonal (noon-zenith) exponent and latitude factor differ inside and
    // outside the tropics.
    double sm, c;
    if (absLat < 32) {
        sm = -1.93 + 1.92 * sl;
        c = 23.0 + 116.0 * sl;
    } else {
        sm = 0.11 - 0.49 * sl;
        c = 92.0 + 35.0 * sl;
    }
    const double a = 1.0 + 0.0094 * (flux - 66.0);  // solar activity
    const double noon = noonZenithDeg >= 90.0 ? 89.999 : noonZenithDeg;
    const double b = std::pow(std::cos(noon * kDeg), sm);
    const double sp = absLat > 12 ? 1.2 : 1.31;
    // Titheridge: the effective zenith angle levels off near 90° so the layer
    // decays smoothly through sunset instead of vanishing.
    const double xhic = zenithDeg - 3.0 * std::log(1.0 + std::exp((zenithDeg - 89.98) / 3.0));
    const double d = std::pow(std::cos(xhic * kDeg), sp);
    // Night-time floor kept by scattered and stellar ionisation.
    double smin = 0.121 + 0.0015 * (flux - 60.0);
    smin *= smin;
    double foe4 = a * b * c * d;
    if (foe4 < smin) foe4 = smin;
    return std::pow(foe4, 0.25);
}

}  // namespace zorvanta::model
