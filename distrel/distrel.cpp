#include "distrel.h"

#include <cmath>

namespace {

// Twice the mean Earth radius: the chord formula below yields arcsin of the
// half chord, which is half the central angle.
constexpr double kEarthDiameterKm = 12742.0;

}  // namespace

extern "C" DISTREL_API double DISTREL_CALL Dalnost2(double latA_rad, double lonA_rad,
                                                    double latB_rad, double lonB_rad) {
    if (latA_rad == latB_rad && lonA_rad == lonB_rad) return 0.0;

    const double xa = std::cos(latA_rad) * std::cos(lonA_rad);
    const double ya = std::cos(latA_rad) * std::sin(lonA_rad);
    const double za = std::sin(latA_rad);
    const double xb = std::cos(latB_rad) * std::cos(lonB_rad);
    const double yb = std::cos(latB_rad) * std::sin(lonB_rad);
    const double zb = std::sin(latB_rad);

    const double dx = xa - xb, dy = ya - yb, dz = za - zb;
    const double h = std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0;
    // The chord form stays accurate for short paths where the cosine formula
    // loses digits; |1 - h²| guards rounding just above 1 at antipodes.
    const double d = kEarthDiameterKm * std::atan2(h, std::sqrt(std::fabs(1.0 - h * h)));

    // Callers never test for failure: any arithmetic fault gives 1 km.
    if (!std::isfinite(d)) return 1.0;
    return d;
}
