/*
 * Draws and reads out bearings on the map. paint_peleng walks a great circle from a point along a
 * given azimuth in kStep steps and fills the map points. PointReadout measures distance and
 * azimuth from the transmitter to a map point, and ReadoutText formats them for display.
 */
#include "map/great_circle_path.h"

#include <cmath>
#include <numbers>

#include "common/message_sink.h"
#include "distrel.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "geometry/path_geometry.h"

namespace zorvanta {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kStep = 0.002;  // rad, about 12.7 km on the ground
}  // namespace

void paint_peleng(double lat1Deg, double lon1Deg, double alpha, double D,
                  std::vector<MapPoint>& points) {
    points.clear();
    const double phi1 = GradToRad(lat1Deg), lambda1 = GradToRad(lon1Deg);
    const double sinPhi1 = std::sin(phi1), cosPhi1 = std::cos(phi1);
    // h is the angular distance from the start in radians and is compared with D, so D is in
    // radians too. The first point lies one step out, and the last is the first one past D.
    for (double h = kStep;; h += kStep) {
        const double arg = sinPhi1 * std::cos(h) + cosPhi1 * std::sin(h) * std::cos(alpha);
        if (arg >= -1 && arg <= 1) {
            const double phi2 = std::asin(arg);
            // This is the cosine of the longitude change. At a pole cosφ2 is 0 and u is not
            // finite, so the point is skipped.
            const double u = (std::cos(h) - sinPhi1 * std::sin(phi2)) / (cosPhi1 * std::cos(phi2));
            if (std::isfinite(u) && u >= -1 - 1e-12) {
                // Rounding can push u just past 1 on a meridian: no change of longitude.
                const double dLambda = u > 1 ? 0.0 : std::acos(u < -1 ? -1 : u);
                // Azimuths under π head east. Example: from 170° a change of 20° gives 190°, which
                // wraps to −170°.
                double lambda2 = alpha < kPi ? lambda1 + dLambda : lambda1 - dLambda;
                if (lambda2 >= kPi) lambda2 -= 2 * kPi;
                if (lambda2 < -kPi) lambda2 += 2 * kPi;
                points.push_back({RadToGrad(lambda2), RadToGrad(phi2)});
            }
        }
        if (h > D) break;
    }
}

std::string ReadoutText(double MapLat, double MapLon, double MapDist, double MapAzimuth) {
    const DegreeMinuteTexts lat = desGradToGrMin(MapLat), lon = desGradToGrMin(MapLon);
    const std::string M = "`; ";  // the back-quote is the minute sign
    return "Широта=" + lat.degrees + "°" + lat.minutes + M + "Долгота=" + lon.degrees + "°" +
           lon.minutes + M + "  " + " L= " + FloatToStrSep(std::nearbyint(MapDist), '.') + " км" +
           "; А°= " + std::to_string(ShownBearingDegrees(MapAzimuth)) + "°";
}

MapReadout PointReadout(double LatPrd, double LongPrd, double MapLat, double MapLon) {
    const double a1 = GradToRad(LatPrd), o1 = GradToRad(LongPrd), a2 = GradToRad(MapLat),
                 o2 = GradToRad(MapLon);
    MapReadout r;
    r.MapDist = Dalnost2(a1, o1, a2, o2);
    SilentSink sink;  // the pointer always gives numbers; nothing to tell
    r.MapAzimuth = CalcAzimut(a1, o1, a2, o2, sink);
    r.text = ReadoutText(MapLat, MapLon, r.MapDist, r.MapAzimuth);
    return r;
}

}  // namespace zorvanta
