#include "map/terminator.h"

#include <cmath>
#include <numbers>

namespace zorvanta {

namespace {
constexpr double kRad = std::numbers::pi / 180.0;
}

long ModifiedJulianDate(int year, int month, int day) {
    const long K = 10000L * year + 100L * month + day;
    long Y = year, M = month;
    if (M <= 2) {
        M += 12;  // January and February count as months 13 and 14 of the year before
        Y -= 1;
    }
    long B;
    if (K > 15821004) {
        B = static_cast<long>(std::floor(Y / 400.0)) - static_cast<long>(std::floor(Y / 100.0)) +
            static_cast<long>(std::floor(Y / 4.0));
    } else {
        B = static_cast<long>(std::floor((Y + 4716) / 4.0)) - 2 - 1179;
    }
    return 365L * Y - 679004L + B + static_cast<long>(std::floor(306001.0 * (M + 1) / 10000.0)) +
           day;
}

SubsolarPoint SubsolarPointAt(int year, int month, int day, double UT) {
    const long mjd = ModifiedJulianDate(year, month, day);
    const double T = (mjd - 51544.5) / 36525.0;
    // Mean anomaly and ecliptic longitude of the Sun (its ecliptic latitude is ~0).
    const double g = (357.528 + 35999.05 * T + 0.04107 * UT) * kRad;
    const double lambda = (280.46 + 36000.772 * T + 0.04107 * UT +
                           (1.915 - 0.0048 * T) * std::sin(g) + 0.02 * std::sin(2 * g)) *
                          kRad;
    const double eps =
        (84381.448 - 46.815 * T - 0.00059 * T * T + 0.001813 * T * T * T) / 3600.0 * kRad;
    const double x = std::cos(lambda);
    const double y = std::cos(eps) * std::sin(lambda);
    const double z = std::sin(eps) * std::sin(lambda);
    // Greenwich mean sidereal time: seconds of time, 240 s to the degree.
    const double theta = (24110.54841 + 8640184.812 * T + 0.093104 * T * T - 6.2e-6 * T * T * T +
                          (UT / 24.0) * 86400.0 * 1.0027379093508) /
                         240.0 * kRad;
    const double xe = std::cos(theta) * x + std::sin(theta) * y;
    const double ye = -std::sin(theta) * x + std::cos(theta) * y;
    return {std::atan2(ye, xe) / kRad, std::atan2(z, std::sqrt(xe * xe + ye * ye)) / kRad, mjd, T};
}

std::vector<MapPoint> TerminatorLine(const SubsolarPoint& sun) {
    std::vector<MapPoint> line;
    line.reserve(357);
    const double tanDecl = std::tan(sun.latDeg * kRad);
    for (int i = -178; i <= 178; ++i) {
        const double cosH = std::cos((i - sun.lonDeg) * kRad);
        // At the equinox the limit of δ → +0: the edge of the day side.
        const double phi =
            tanDecl == 0 ? (cosH > 0 ? -90.0 : 90.0) : std::atan(-cosH / tanDecl) / kRad;
        line.push_back({static_cast<double>(i), phi});
    }
    return line;
}

bool NightBelowLine(const SubsolarPoint& sun) {
    return sun.latDeg >= 0;
}

std::vector<MapPoint> NightArea(const std::vector<MapPoint>& line, bool nightBelow) {
    std::vector<MapPoint> area;
    if (line.empty()) return area;
    // The line is periodic in longitude: across the seam it runs straight
    // from its last point to its first one, 360° further on.
    const MapPoint& first = line.front();
    const MapPoint& last = line.back();
    const double gap = first.lon + 360 - last.lon;
    const double atSeam = last.lat + (first.lat - last.lat) * (180 - last.lon) / gap;
    const double edge = nightBelow ? -90 : 90;
    area.reserve(line.size() + 4);
    area.push_back({-180, atSeam});
    area.insert(area.end(), line.begin(), line.end());
    area.push_back({180, atSeam});
    area.push_back({180, edge});
    area.push_back({-180, edge});
    return area;
}

}  // namespace zorvanta
