/*
 * Builds the geometry of a radio path on a spherical Earth. Coordinate texts become path ends in
 * radians plus a whole-kilometre distance (PathDistance, PathEndsOfDegrees). LayOutPath splits
 * that distance into hops and moves from each end with GetEndWay to find the control points, given
 * bearings such as CalcAzimut yields. LongPathDirection gives the numbers for the other way round
 * the great circle. The rest are angle helpers: bearings shown in degrees, hop elevation and
 * E-layer incidence, unit conversions, and the hourly elevation range. Angles are radians except
 * control points and ElevationRange, which are degrees.
 */
#include "geometry/path_geometry.h"

#include <cmath>
#include <numbers>

#include "distrel.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"

namespace zorvanta {

namespace {
// Twice kEarthRadiusKm. Dividing a ground distance by it gives half the hop's central angle.
constexpr double kEarthDiameterKm = 12742.0;
// 6371 + 110 km: the height of the E layer where the incidence is taken.
constexpr double kELayerRadiusKm = 6481.0;

// An unreadable field counts as −1 here rather than stopping the calculation.
double degreesOf(const std::string& grad, const std::string& min) {
    return DegreesFromTextsOr(grad, min);
}
}  // namespace

PathEnds PathDistance(const CoordinateTexts& t) {
    return PathEndsOfDegrees(degreesOf(t.lat1grad, t.lat1min), degreesOf(t.long1grad, t.long1min),
                             degreesOf(t.lat2grad, t.lat2min), degreesOf(t.long2grad, t.long2min));
}

PathEnds PathEndsOfDegrees(double latPrmDeg, double longPrmDeg, double latPrdDeg,
                           double longPrdDeg) {
    PathEnds p;
    p.LatPrmRad = latPrmDeg * kDegToRad;
    p.LongPrmRad = longPrmDeg * kDegToRad;
    p.LatPrdRad = latPrdDeg * kDegToRad;
    p.LongPrdRad = longPrdDeg * kDegToRad;
    // nearbyint in the default rounding mode rounds halves to the even neighbour.
    p.Dalnost = std::nearbyint(Dalnost2(p.LatPrmRad, p.LongPrmRad, p.LatPrdRad, p.LongPrdRad));
    return p;
}

PathLayout LayOutPath(const PathEnds& ends, double AzRx, double AzTx) {
    PathLayout layout;
    // Example: 7000 km gives trunc(2.33) + 1 = 3 hops of 2333.3 km. 3000 km stays one hop, but
    // 6000 km gives 3 hops of 2000 km.
    layout.HopCount = ends.Dalnost > 3000 ? std::trunc(ends.Dalnost / 3000) + 1 : 1;
    layout.hopKm = ends.Dalnost / layout.HopCount;
    // Half a hop as a central angle: for one 3000 km hop, 1500 / 6371.302 ≈ 0.2354 rad.
    const double theta = (layout.hopKm / 2) / kEarthRadiusArcKm;
    double lat = ends.LatPrmRad, lon = ends.LongPrmRad;
    // AzRx is used as the bearing leaving the correspondent. On a single hop this point is the
    // middle of the whole path.
    GetEndWay(lat, lon, AzRx, theta);
    layout.controlPoints.push_back({RadToGrad(lat), RadToGrad(lon)});
    if (layout.HopCount > 1) {
        lat = ends.LatPrdRad, lon = ends.LongPrdRad;
        GetEndWay(lat, lon, AzTx, theta);
        layout.controlPoints.push_back({RadToGrad(lat), RadToGrad(lon)});
    }
    return layout;
}

PathDirection LongPathDirection(double shortKm, double AzRx, double AzTx) {
    // Adds π and wraps once, which assumes a bearing already in [0, 2π): 5 rad becomes 1.858 rad.
    auto turned = [](double bearing) {
        const double b = bearing + std::numbers::pi;
        return b >= 2.0 * std::numbers::pi ? b - 2.0 * std::numbers::pi : b;
    };
    return {kGreatCircleKm - shortKm, turned(AzRx), turned(AzTx)};
}

double CalcAzimut(double latA, double lonA, double latB, double lonB, MessageSink& sink) {
    if (latA == latB && lonA == lonB) return 0.0;
    const double dLon = lonB - lonA;
    const double y = std::sin(dLon) * std::cos(latB);
    const double x =
        std::cos(latA) * std::sin(latB) - std::sin(latA) * std::cos(latB) * std::cos(dLon);
    double a = std::atan2(y, x);
    // A NaN argument makes atan2 give NaN. The error is reported and 0 is returned instead.
    if (std::isnan(a)) {
        sink.show(MessageKind::Error,
                  "36150BFC: Ошибка вычисления азимута.\r\n\r\n"
                  "Недопустимая операция с плавающей точкой");
        return 0.0;
    }
    // atan2 gives (−π, π]; adding 2π to negatives keeps the result clockwise from north in [0,
    // 2π).
    if (a < 0) a += 2.0 * std::numbers::pi;
    return a;
}

int ShownBearingDegrees(double radians) {
    if (!std::isfinite(radians)) return 0;
    double degrees = std::fmod(RadToGrad(radians), 360.0);
    // fmod keeps the sign, so −10° becomes 350°.
    if (degrees < 0) degrees += 360.0;
    const int shown = static_cast<int>(std::nearbyint(degrees));
    // 359.6° rounds to 360 and is shown as 0.
    return shown >= 360 ? shown - 360 : shown;
}

void GetEndWay(double& lat, double& lon, double bearing, double angularDistance) {
    const double lat1 = lat;
    const double lat2 = std::asin(std::sin(lat1) * std::cos(angularDistance) +
                                  std::cos(lat1) * std::sin(angularDistance) * std::cos(bearing));
    const double q = (std::cos(angularDistance) - std::sin(lat1) * std::sin(lat2)) /
                     (std::cos(lat1) * std::cos(lat2));
    // Rounding can push q just past ±1 on meridian paths and near the poles;
    // clamping keeps arccos defined (q >= 1 means no change of longitude).
    double dLon = 0.0;
    if (q < 1.0) dLon = std::acos(q < -1.0 ? -1.0 : q);
    // Bearings up to π head east, so the longitude grows; larger bearings head west.
    double lon2 = bearing <= std::numbers::pi ? lon + dLon : lon - dLon;
    // Wraps the longitude back into [−π, π] after crossing the antimeridian.
    if (lon2 > std::numbers::pi) lon2 -= 2.0 * std::numbers::pi;
    if (lon2 < -std::numbers::pi) lon2 += 2.0 * std::numbers::pi;
    lat = lat2;
    lon = lon2;
}

double ElevAngle(double distanceKm, double heightKm) {
    // A zero distance would make tan(a) zero and the cotangent infinite.
    const double d = distanceKm == 0.0 ? 1.0 : distanceKm;
    const double a = d / kEarthDiameterKm;  // half the central angle of the hop
    return std::atan(1.0 / std::tan(a) -
                     (kEarthRadiusKm / (kEarthRadiusKm + heightKm)) / std::sin(a));
}

double IncidAngle(double elevation) {
    // From Snell's law on concentric spheres: sin i = R·cos β / (R + 110 km).
    return std::asin(std::cos(elevation) * kEarthRadiusKm / kELayerRadiusKm);
}

double GradToRad(double degrees) {
    return degrees / 180.0 * std::numbers::pi;
}
double RadToGrad(double radians) {
    return radians / std::numbers::pi * 180.0;
}

ElevationRange AngeVylet(const HourlyValues& ElevF2) {
    // Both indexes start at the first hour, and strict comparisons keep the earliest hour on ties.
    int idxMin = 0, idxMax = 0;
    for (int i = 1; i < static_cast<int>(ElevF2.size()); ++i) {
        if (ElevF2[i] < ElevF2[idxMin]) idxMin = i;
        if (ElevF2[i] > ElevF2[idxMax]) idxMax = i;
    }
    // The point separator is fixed, so the text does not depend on the locale.
    return {
        FloatToStrSep(std::fabs(ElevF2[idxMin]), '.') + "-" + FloatToStrSep(ElevF2[idxMax], '.'),
        idxMin + 1, idxMax + 1};
}

}  // namespace zorvanta
