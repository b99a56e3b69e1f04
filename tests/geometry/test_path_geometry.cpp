/*
 * Tests path geometry on a sphere, with angles in radians. PathDistance turns eight coordinate
 * texts into the two ends and a rounded distance. CalcAzimut gives the initial bearing and reports
 * failures to a message sink. GetEndWay moves a point in place along a bearing, and
 * ShownBearingDegrees turns a bearing into the whole degree shown. Several tests chain these
 * functions and check them against an independent haversine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/path_geometry.h"

using namespace zorvanta;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(PathDistance, MoscowToSaratovDefaults) {
    // Degree and minute pairs for the first point's latitude and longitude, then the second
    // point's, in the order the haversine below reads them.
    const CoordinateTexts t{"51", "28", "45", "54", "55", "32", "37", "35"};
    const PathEnds p = PathDistance(t);
    EXPECT_NEAR(p.LatPrmRad, (51 + 28 / 60.0) * kDegToRad, 1e-15);
    EXPECT_NEAR(p.LongPrdRad, (37 + 35 / 60.0) * kDegToRad, 1e-15);
    EXPECT_EQ(p.Dalnost, std::nearbyint(p.Dalnost));
    // Haversine on the 6371-km sphere, rounded: the same path by another formula.
    const double la = (51 + 28 / 60.0) * kDegToRad, lo = (45 + 54 / 60.0) * kDegToRad;
    const double lb = (55 + 32 / 60.0) * kDegToRad, lob = (37 + 35 / 60.0) * kDegToRad;
    const double hav = std::pow(std::sin((lb - la) / 2), 2) +
                       std::cos(la) * std::cos(lb) * std::pow(std::sin((lob - lo) / 2), 2);
    EXPECT_EQ(p.Dalnost, std::nearbyint(2 * 6371 * std::asin(std::sqrt(hav))));
    EXPECT_EQ(p.Dalnost, 711);
}

TEST(PathDistance, UnparsableFieldCountsAsMinusOne) {
    const CoordinateTexts t{"x", "", "0", "0", "0", "0", "0", "0"};
    const PathEnds p = PathDistance(t);
    // The unreadable degree text and the empty minutes text each read as -1, giving -1 - 1/60
    // degrees.
    EXPECT_DOUBLE_EQ(p.LatPrmRad, (-1 - 1 / 60.0) * kDegToRad);
}

TEST(CalcAzimut, Cases) {
    SilentSink sink;
    // Arguments are start latitude, start longitude, end latitude, end longitude. Bearings run
    // clockwise from north, so a point due east on the equator is π/2 and due west is 3π/2.
    EXPECT_DOUBLE_EQ(CalcAzimut(0, 0, 0, 0.1, sink), kPi / 2);
    EXPECT_DOUBLE_EQ(CalcAzimut(0, 0.1, 0, 0, sink), 3 * kPi / 2);
    // Identical points give exactly 0, not an undefined direction.
    EXPECT_EQ(CalcAzimut(0.3, 0.2, 0.3, 0.2, sink), 0.0);
    EXPECT_NEAR(CalcAzimut(0, 0, 0.1, 0, sink), 0.0, 1e-15);
    EXPECT_NEAR(CalcAzimut(0.1, 0, 0, 0, sink), kPi, 1e-15);
    const double a = CalcAzimut(0.97, 0.66, 0.90, 0.80, sink);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
}

TEST(CalcAzimut, NotANumberShowsMessageAndGivesZero) {
    RecordingSink sink;
    EXPECT_EQ(CalcAzimut(std::numeric_limits<double>::quiet_NaN(), 0, 0.1, 0.1, sink), 0.0);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(sink.messages()[0].text.rfind("36150BFC: Ошибка вычисления азимута.\r\n\r\n", 0), 0u);
}

// The bearing the operator reads: the nearest whole degree of the exact
// angle. The old reading, the ceiling of degrees taken with 3.14, showed
// due east as 91 and the default path as 127.
TEST(ShownBearingDegrees, NearestWholeDegreeOfTheExactAngle) {
    struct Case {
        double degrees;  // exact bearing
        int shown;
    };
    // Ties go to the even degree (0.5 to 0, 1.5 to 2, 2.5 to 2), and results wrap modulo 360, so
    // 359.6 shows as 0 and -90 as 270.
    const Case cases[] = {
        {0, 0},       {90, 90},   {180, 180}, {270, 270},    {1, 1},        {0.4, 0},
        {0.5, 0},     {1.5, 2},   {2.5, 2},   {126.02, 126}, {312.71, 313}, {92.93, 93},
        {359.4, 359}, {359.6, 0}, {360, 0},   {-0.3, 0},     {-90, 270},    {450, 90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownBearingDegrees(c.degrees * kPi / 180), c.shown) << c.degrees;
    EXPECT_EQ(ShownBearingDegrees(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The four cardinal directions from a point on the equator, through the
// bearing function and its reading together.
TEST(ShownBearingDegrees, CardinalDirectionsFromTheEquator) {
    SilentSink sink;
    const double tenDegrees = 10 * kPi / 180;
    EXPECT_EQ(ShownBearingDegrees(CalcAzimut(0, 0, tenDegrees, 0, sink)), 0);
    EXPECT_EQ(ShownBearingDegrees(CalcAzimut(0, 0, 0, tenDegrees, sink)), 90);
    EXPECT_EQ(ShownBearingDegrees(CalcAzimut(0, 0, -tenDegrees, 0, sink)), 180);
    EXPECT_EQ(ShownBearingDegrees(CalcAzimut(0, 0, 0, -tenDegrees, sink)), 270);
}

TEST(GetEndWay, Cases) {
    struct Case {
        double lat, lon, bearing, delta, lat2, lon2;
    };
    // delta is an angular distance in radians, so moving 0.3 due east from (0, 0) ends at
    // longitude 0.3.
    const Case cases[] = {
        {0.5, 1.0, 0.0, 0.1, 0.6, 1.0},  // due north
        {0.5, 1.0, kPi, 0.1, 0.4, 1.0},  // due south
        {0.0, 0.0, kPi / 2, 0.3, 0.0, 0.3},
        {0.0, 0.0, 3 * kPi / 2, 0.3, 0.0, -0.3},
    };
    for (const Case& c : cases) {
        double lat = c.lat, lon = c.lon;
        GetEndWay(lat, lon, c.bearing, c.delta);
        EXPECT_NEAR(lat, c.lat2, 1e-12);
        EXPECT_NEAR(lon, c.lon2, 1e-7);
        EXPECT_FALSE(std::isnan(lon));
    }
}

TEST(GetEndWay, EastwardAcrossTheDateLine) {
    double lat = 0, lon = 3.1;
    GetEndWay(lat, lon, kPi / 2, 0.5);
    EXPECT_LT(lon, 0.0);
    EXPECT_GT(lon, -kPi);
    // 3.1 + 0.5 = 3.6 is past π, so the longitude wraps by subtracting 2π, to about -2.683.
    EXPECT_NEAR(lon, 3.6 - 2 * kPi, 1e-9);
}

TEST(GetEndWay, MidpointLiesHalfWay) {
    // Moscow -> Saratov midpoint is equidistant from both ends.
    SilentSink sink;
    const double la = 51.4667 * kDegToRad, lo = 45.9 * kDegToRad;
    const double lb = 55.5333 * kDegToRad, lob = 37.5833 * kDegToRad;
    const double d =
        6371.302 * 2 *
        std::asin(std::sqrt(std::pow(std::sin((lb - la) / 2), 2) +
                            std::cos(la) * std::cos(lb) * std::pow(std::sin((lob - lo) / 2), 2)));
    double lat = la, lon = lo;
    // GetEndWay takes an angle, so the half distance in km is divided by kEarthRadiusArcKm. The
    // equal-distance check holds only if that radius matches the 6371.302 used for d.
    GetEndWay(lat, lon, CalcAzimut(la, lo, lb, lob, sink), (d / 2) / kEarthRadiusArcKm);
    auto dist = [](double a1, double o1, double a2, double o2) {
        return 2 * std::asin(std::sqrt(std::pow(std::sin((a2 - a1) / 2), 2) +
                                       std::cos(a1) * std::cos(a2) *
                                           std::pow(std::sin((o2 - o1) / 2), 2)));
    };
    EXPECT_NEAR(dist(lat, lon, la, lo), dist(lat, lon, lb, lob), 1e-9);
}

TEST(ElevAngle, Cases) {
    // A zero distance gives the same angle as 1 km. At 3000 km with a 300 km layer, the elevation
    // is about 0.0744 rad.
    EXPECT_EQ(ElevAngle(0, 110), ElevAngle(1, 110));
    EXPECT_NEAR(ElevAngle(0, 110), kPi / 2, 0.01);
    EXPECT_NEAR(ElevAngle(3000, 300), 0.0744, 0.00005);
    EXPECT_NEAR(ElevAngle(3000, 300) * 180 / kPi, 4.26, 0.005);
}

TEST(IncidAngle, VerticalAndGrazing) {
    EXPECT_NEAR(IncidAngle(kPi / 2), 0.0, 1e-12);
    // At zero elevation the incidence is asin(R/(R+h)), with R = 6371 and h = 110 km.
    EXPECT_NEAR(IncidAngle(0), std::asin(6371.0 / 6481.0), 1e-12);
}

TEST(AngleConversions, RoundTrip) {
    EXPECT_DOUBLE_EQ(GradToRad(180), kPi);
    EXPECT_DOUBLE_EQ(RadToGrad(kPi / 2), 90);
    EXPECT_NEAR(RadToGrad(GradToRad(37.5833)), 37.5833, 1e-12);
}

TEST(AngeVylet, TiesKeepTheEarliestPosition) {
    HourlyValues e{};
    e.fill(5);
    e[3] = -3.5;
    e[6] = 4;
    e[10] = 12.25;
    e[20] = 12.25;
    // The -3.5 minimum prints without its sign. Indices are 1-based and point at the first
    // occurrence: the -3.5 at index 3 gives 4, and the 12.25 at index 10 gives 11.
    const ElevationRange r = AngeVylet(e);
    EXPECT_EQ(r.text, "3.5-12.25");
    EXPECT_EQ(r.IdxMinVylet, 4);
    EXPECT_EQ(r.IdxMaxVylet, 11);

    HourlyValues flat{};
    flat.fill(7);
    const ElevationRange f = AngeVylet(flat);
    EXPECT_EQ(f.text, "7-7");
    EXPECT_EQ(f.IdxMinVylet, 1);
    EXPECT_EQ(f.IdxMaxVylet, 1);
}
