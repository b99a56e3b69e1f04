#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/number_text.h"
#include "map/great_circle_path.h"
#include "map/terminator.h"

using namespace zorvanta;

TEST(Terminator, ModifiedJulianDates) {
    EXPECT_EQ(ModifiedJulianDate(2017, 10, 8), 58034);
    EXPECT_EQ(ModifiedJulianDate(2000, 1, 1), 51544);  // January counts as month 13 of 1999
    EXPECT_EQ(ModifiedJulianDate(1858, 11, 17), 0);
    EXPECT_EQ(ModifiedJulianDate(2024, 2, 29), 60369);
}

TEST(Terminator, SubsolarPoints) {
    SubsolarPoint s = SubsolarPointAt(2017, 10, 8, 12.0);
    EXPECT_EQ(s.mjd, 58034);
    EXPECT_NEAR(s.T, 0.1776728, 1e-7);
    EXPECT_NEAR(s.lonDeg, -3.13, 0.02);
    EXPECT_NEAR(s.latDeg, -6.06, 0.02);
    s = SubsolarPointAt(2017, 6, 21, 12.0);
    EXPECT_NEAR(s.latDeg, 23.44, 0.02);
    EXPECT_NEAR(s.lonDeg, 0.46, 0.05);
}

namespace {

// Elevation of the Sun's centre above the horizon at (lon, lat), degrees, from
// where it stands overhead: sin h = sin φ sin δ + cos φ cos δ cos(λ − λs).
double sunElevation(const SubsolarPoint& s, double lon, double lat) {
    const double r = std::numbers::pi / 180;
    return std::asin(std::sin(lat * r) * std::sin(s.latDeg * r) +
                     std::cos(lat * r) * std::cos(s.latDeg * r) * std::cos((lon - s.lonDeg) * r)) /
           r;
}

// Even-odd rule: is (lon, lat) inside the polygon?
bool inside(const std::vector<MapPoint>& polygon, double lon, double lat) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const MapPoint &a = polygon[i], &b = polygon[j];
        if ((a.lat > lat) != (b.lat > lat) &&
            lon < (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat) + a.lon)
            in = !in;
    }
    return in;
}

// What the map shades at a moment: the night area of its terminator.
bool shaded(const SubsolarPoint& s, double lon, double lat) {
    return inside(NightArea(TerminatorLine(s), NightBelowLine(s)), lon, lat);
}

}  // namespace

TEST(Terminator, LineFromMinus178To178) {
    const SubsolarPoint s = SubsolarPointAt(2017, 6, 21, 12.0);
    const std::vector<MapPoint> line = TerminatorLine(s);
    ASSERT_EQ(line.size(), 357u);
    EXPECT_EQ(line.front().lon, -178);
    EXPECT_EQ(line.back().lon, 178);
    // June: on the subsolar meridian the Sun is up from the north pole down to
    // δ − 90°; on the opposite meridian it is down from the south pole up to 90° − δ.
    const auto at = [&](const std::vector<MapPoint>& l, double lon) {
        const long i = std::lround(std::remainder(lon, 360.0));  // into −180 … 180
        return l.at(static_cast<size_t>(i + 178)).lat;
    };
    const SubsolarPoint evening = SubsolarPointAt(2017, 6, 21, 18.0);  // both meridians drawn
    const std::vector<MapPoint> eveningLine = TerminatorLine(evening);
    EXPECT_NEAR(at(eveningLine, evening.lonDeg), evening.latDeg - 90, 0.6);
    EXPECT_NEAR(at(eveningLine, evening.lonDeg + 180), 90 - evening.latDeg, 0.6);
    EXPECT_TRUE(NightBelowLine(s));
    // October: the Sun south of the equator, the night toward the north pole.
    const SubsolarPoint autumn = SubsolarPointAt(2017, 10, 8, 12.0);
    const std::vector<MapPoint> autumnLine = TerminatorLine(autumn);
    EXPECT_NEAR(at(autumnLine, autumn.lonDeg), 90 + autumn.latDeg, 0.6);
    EXPECT_NEAR(at(autumnLine, autumn.lonDeg + 180), -90 - autumn.latDeg, 0.6);
    EXPECT_FALSE(NightBelowLine(autumn));
}

// At the solstices one polar cap has the Sun all day and the other none:
// the shading must follow the Sun, not the side of the line.
TEST(Terminator, PolarPointsAtTheSolstices) {
    for (const int month : {12, 6}) {
        const SubsolarPoint s = SubsolarPointAt(2025, month, 21, 12.0);
        for (int lon = -175; lon <= 175; lon += 10)
            for (const double lat : {80.0, -80.0})
                EXPECT_EQ(shaded(s, lon, lat), sunElevation(s, lon, lat) < 0)
                    << "month " << month << ", " << lat << "°, " << lon << "°";
    }
}

TEST(Terminator, MoscowOnADecemberEvening) {
    // 12 December, 19:24 Moscow time (16:24 UT): dark; at 12:00 Moscow time: light.
    EXPECT_TRUE(shaded(SubsolarPointAt(2025, 12, 12, 16.4), 37.62, 55.75));
    EXPECT_FALSE(shaded(SubsolarPointAt(2025, 12, 12, 9.0), 37.62, 55.75));
}

// Over the whole map, at solstices, equinoxes and between: shaded exactly where
// the Sun is below the horizon (points within a degree of it left aside, the
// line being drawn through whole degrees of longitude).
TEST(Terminator, NightWhereTheSunIsDown) {
    struct Moment {
        int year, month, day;
        double hourUT;
    };
    const Moment moments[] = {{2025, 12, 21, 12.0}, {2025, 6, 21, 12.0}, {2017, 10, 8, 12.0},
                              {2025, 12, 12, 16.4}, {2025, 3, 20, 9.0},  {2025, 9, 22, 18.3},
                              {2026, 2, 1, 3.5}};
    for (const Moment& m : moments) {
        const SubsolarPoint s = SubsolarPointAt(m.year, m.month, m.day, m.hourUT);
        int checked = 0;
        for (int lat = -85; lat <= 85; lat += 5)
            for (int lon = -175; lon <= 175; lon += 5) {
                const double h = sunElevation(s, lon, lat);
                if (std::abs(h) < 1.0) continue;
                ++checked;
                EXPECT_EQ(shaded(s, lon, lat), h < 0)
                    << m.year << "-" << m.month << "-" << m.day << " " << m.hourUT << " UT, " << lat
                    << "°, " << lon << "°";
            }
        EXPECT_GT(checked, 2300);
    }
    // Near the March equinox the Sun is within a few hundredths of a degree of
    // the equator and the line almost vertical.
    EXPECT_LT(std::abs(SubsolarPointAt(2025, 3, 20, 9.0).latDeg), 0.05);
}

TEST(Terminator, ExactEquinoxShadesTheHalfAwayFromTheSun) {
    const SubsolarPoint s{10, 0, 0, 0};  // δ exactly 0, the Sun over 10° E
    ASSERT_EQ(TerminatorLine(s).size(), 357u);
    for (int lat = -85; lat <= 85; lat += 17)
        for (int lon = -175; lon <= 175; lon += 5) {
            const double hourAngle = std::abs(std::remainder(lon - 10.0, 360.0));
            if (std::abs(hourAngle - 90) < 1) continue;
            EXPECT_EQ(shaded(s, lon, lat), hourAngle > 90) << lat << "°, " << lon << "°";
        }
}

TEST(Terminator, NightAreaCoversTheWholeWidthAcrossTheSeam) {
    const SubsolarPoint s = SubsolarPointAt(2025, 12, 21, 0.0);  // the Sun near the date line
    const std::vector<MapPoint> area = NightArea(TerminatorLine(s), NightBelowLine(s));
    ASSERT_EQ(area.size(), 357u + 4);
    EXPECT_EQ(area.front().lon, -180);
    EXPECT_EQ(area[358].lon, 180);
    EXPECT_EQ(area.front().lat, area[358].lat);  // one line across the seam
    // December: the night toward the north pole.
    EXPECT_EQ(area[359].lat, 90);
    EXPECT_EQ(area[360].lat, 90);
    for (const double lon : {-179.5, 179.5}) {
        EXPECT_TRUE(shaded(s, lon, 85)) << lon;  // polar night
        EXPECT_FALSE(shaded(s, lon, -85)) << lon;
    }
}

TEST(PaintPeleng, AtLeastOnePointAndTheStopRule) {
    std::vector<MapPoint> p;
    paint_peleng(55, 37, 1.0, 0.0, p);
    EXPECT_EQ(p.size(), 1u);
    paint_peleng(55, 37, 1.0, 0.0101, p);  // 0.002 … 0.012: one step beyond D
    EXPECT_EQ(p.size(), 6u);
    paint_peleng(10, 20, 1.0, std::numbers::pi, p);
    EXPECT_GE(p.size(), 1570u);
    EXPECT_LE(p.size(), 1572u);
}

TEST(PaintPeleng, DueSouthFollowsTheMeridian) {
    std::vector<MapPoint> p;
    paint_peleng(55, 37.5, std::numbers::pi, 0.5, p);
    ASSERT_FALSE(p.empty());
    for (const MapPoint& m : p) EXPECT_NEAR(m.lon, 37.5, 1e-5);
    // The last point lies about one step (0.115°) beyond D; summed steps may land on D itself.
    EXPECT_NEAR(p.back().lat, 55 - 0.501 * 180 / std::numbers::pi, 0.06);
}

TEST(PaintPeleng, CrossingTheDateLineWraps) {
    std::vector<MapPoint> p;
    paint_peleng(0, 170, std::numbers::pi / 2, 0.5, p);  // due east along the equator
    ASSERT_FALSE(p.empty());
    EXPECT_LT(p.back().lon, -150);
    for (const MapPoint& m : p) {
        EXPECT_GE(m.lon, -180);
        EXPECT_LT(m.lon, 180);
    }
}

TEST(MapReadout, Text) {
    // From 55°32' N 37°35' E to 51°30' N 45°54' E: 709 km on a bearing of 126°
    // (spherical law of cosines and the initial-course formula, worked
    // separately). Each minute is followed by back-quote, semicolon, blank;
    // four blanks stand before "L=".
    const MapReadout r = PointReadout(55 + 32 / 60.0, 37 + 35 / 60.0, 51.5, 45.9);
    EXPECT_NEAR(r.MapDist, 708.8, 0.5);
    EXPECT_NEAR(r.MapAzimuth * 180 / std::numbers::pi, 125.8, 0.1);
    EXPECT_EQ(r.text, "Широта=51°30`; Долгота=45°54`;    L= 709 км; А°= 126°");
}

#include "map/country_lookup.h"

TEST(CountryLookup, CountriesUnderPoints) {
    const CountryLookup map;
    // The outlines are part of the source: every build has them, online or not.
    ASSERT_GT(map.size(), 170u);
    struct Case {
        double lon, lat;
        const char* name;  // nullptr: the sea
    };
    const Case cases[] = {{37.6, 55.75, "Россия"},  {151.2, -33.9, "Австралия"},
                          {-100, 40, "США"},        {27.5, -29.5, "Лесото"},
                          {25, -30, "ЮАР"},         {-30, 0, nullptr},
                          {2.35, 48.85, "Франция"}, {-5.5, 7.5, "Кот-д’Ивуар"},
                          {21, 42.6, "Косово"}};
    for (const Case& c : cases) {
        const int i = map.countryAt(c.lon, c.lat);
        if (!c.name) {
            EXPECT_EQ(i, -1) << c.lon << "," << c.lat;
        } else {
            ASSERT_GE(i, 0) << c.name;
            EXPECT_STREQ(map.name(i), c.name);
        }
    }
}
