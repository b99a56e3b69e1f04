#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/message_sink.h"

namespace zorvanta {

// Spherical Earth. Radii in km; angles in radians unless a name says Deg.
inline constexpr double kEarthRadiusKm = 6371.0;
// Radius used where a distance along the path becomes a central angle.
inline constexpr double kEarthRadiusArcKm = 6371.302;
inline constexpr double kDegToRad = 0.017453292519943295;

// The eight degree/minute texts of the input form.
struct CoordinateTexts {
    std::string lat1grad, lat1min, long1grad, long1min;  // correspondent (receiving end)
    std::string lat2grad, lat2min, long2grad, long2min;  // own transmitter
};

// Path record fields filled from the coordinate texts.
struct PathEnds {
    double LatPrmRad = 0, LongPrmRad = 0;  // correspondent
    double LatPrdRad = 0, LongPrdRad = 0;  // own transmitter
    double Dalnost = 0;                    // km, whole
};

// The signed degrees of each station (the degree field's sign applies to the
// minutes too; unparsable texts count as -1), the radians, and the distance through the distance
// library rounded half to even.
PathEnds PathDistance(const CoordinateTexts& texts);

// The same from signed decimal degrees (north and east positive).
PathEnds PathEndsOfDegrees(double latPrmDeg, double longPrmDeg, double latPrdDeg,
                           double longPrdDeg);

// Hops and control points of a path. Up to 3000 km one hop, its control
// point the midpoint; longer paths are cut into trunc(D / 3000) + 1 equal
// hops, sampled at the middle of the first hop seen from the correspondent
// and the middle of the last hop seen from the transmitter.
struct PathLayout {
    struct Point {
        double latDeg, lonDeg;
    };
    double HopCount = 1;
    double hopKm = 0;
    std::vector<Point> controlPoints;  // one, or two on a multi-hop path
};
PathLayout LayOutPath(const PathEnds& ends, double AzRx, double AzTx);

// The great circle's length taken for the long path, km.
inline constexpr double kGreatCircleKm = 40030;

// Which way round the great circle a path goes: its length and the bearings
// at each end (radians, [0, 2π)).
struct PathDirection {
    double Dalnost = 0;  // km
    double AzRx = 0, AzTx = 0;
};

// The long path: the rest of the great circle the short path lies on. Its
// length is the circle less the short distance, and each end's bearing is the
// short one turned by 180°, so the signal leaves with its back to the
// correspondent. Laid out by LayOutPath with these numbers, its hops and
// control points follow the same rules as on the short path.
PathDirection LongPathDirection(double shortKm, double AzRx, double AzTx);

// Initial bearing A -> B, clockwise from north, in [0, 2π). Shows message
// 36150BFC and gives 0 when an argument is not a number.
double CalcAzimut(double latA, double lonA, double latB, double lonB, MessageSink& sink);

// A bearing in radians as the whole degrees the operator reads, in the
// window, the map's readout and the command alike: the nearest degree of the
// exact value (halves to even), 0 … 359, so a bearing within half a degree of
// north reads 0, never 360. Anything that is not a number reads 0.
int ShownBearingDegrees(double radians);

// Moves (lat, lon) in place along the great circle that starts with the
// given bearing, by the given central angle.
void GetEndWay(double& lat, double& lon, double bearing, double angularDistance);

// Elevation angle of a hop of ground length D km reflected at height h km
// (ITU-R P.533). A zero distance is taken as 1 km.
double ElevAngle(double distanceKm, double heightKm);

// Angle of incidence at 110 km for a ray leaving the ground at the given elevation.
double IncidAngle(double elevation);

double GradToRad(double degrees);
double RadToGrad(double radians);

// ElevF2 holds 25 hourly F2 elevation angles, whole degrees; position p
// (1..25) is element p-1, standing for UT hour p-1.
using HourlyValues = std::array<double, 25>;

struct ElevationRange {
    std::string text;  // «|min|-max», the field VyletF2
    int IdxMinVylet;   // position 1..25 of the first smallest angle
    int IdxMaxVylet;   // position 1..25 of the first largest angle
};
ElevationRange AngeVylet(const HourlyValues& ElevF2);

}  // namespace zorvanta
