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

TEST(Terminator, LineFromMinus178To178) {
    const SubsolarPoint s = SubsolarPointAt(2017, 6, 21, 12.0);
    const std::vector<MapPoint> line = TerminatorLine(s);
    ASSERT_EQ(line.size(), 357u);
    EXPECT_EQ(line.front().lon, -178);
    EXPECT_EQ(line.back().lon, 178);
    // On the subsolar meridian the line passes 90° − δ, on the opposite one δ − 90°.
    const MapPoint& under = line[static_cast<size_t>(std::lround(s.lonDeg) + 178)];
    EXPECT_NEAR(under.lat, 90 - s.latDeg, 0.6);
    // October: the Sun south of the equator, its opposite meridian inside the line.
    const SubsolarPoint autumn = SubsolarPointAt(2017, 10, 8, 12.0);
    const std::vector<MapPoint> autumnLine = TerminatorLine(autumn);
    const MapPoint& opposite =
        autumnLine[static_cast<size_t>(std::lround(autumn.lonDeg + 180) + 178)];
    EXPECT_NEAR(opposite.lat, autumn.latDeg + 90, 0.6);
    EXPECT_TRUE(TerminatorLine({10, 0, 0, 0}).empty());  // δ exactly 0: keep the old line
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
    const MapReadout r = PointReadout(55 + 32 / 60.0, 37 + 35 / 60.0, 51.5, 45.9);
    EXPECT_NEAR(r.MapDist, 709, 5);
    EXPECT_EQ(r.text,
              "Широта=51°30` ;Долгота=45°54` ;   L= " +
                  FloatToStrSep(std::nearbyint(r.MapDist), '.') + " км; А°= " +
                  FloatToStrSep(std::nearbyint(r.MapAzimuth * 180 / std::numbers::pi), '.') + "°");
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
