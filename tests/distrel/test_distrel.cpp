/*
 * Checks Dalnost2, the great-circle distance in kilometres on a sphere of radius 6371 km between
 * two points given in radians as latitude and longitude of the first, then of the second. The
 * cases cover exact zero, quarter and half circumferences, symmetry, short-path accuracy and the
 * value 1 for non-finite input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "distrel.h"

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(Dalnost2, IdenticalPointsGiveExactlyZero) {
    EXPECT_EQ(Dalnost2(0.9, 0.6, 0.9, 0.6), 0.0);
    EXPECT_EQ(Dalnost2(0, 0, 0, 0), 0.0);
}

TEST(Dalnost2, QuarterAndHalfCircumference) {
    // 12742 is the diameter, so 12742·π/4 is a quarter circumference, about 10007.5 km.
    EXPECT_NEAR(Dalnost2(0, 0, 0, kPi / 2), 12742 * kPi / 4, 1e-6);
    EXPECT_NEAR(Dalnost2(0, 0, 0, kPi / 2), 10007.5, 0.05);
    EXPECT_NEAR(Dalnost2(0, 0, 0, kPi), 20015.1, 0.05);
    EXPECT_NEAR(Dalnost2(kPi / 2, 0, -kPi / 2, 0), 20015.1, 0.05);
    // Antipodes off the equator: rounding must not make the root negative.
    EXPECT_NEAR(Dalnost2(0.3, 0.2, -0.3, 0.2 - kPi), 20015.1, 0.05);
}

TEST(Dalnost2, SymmetricAndShortPathsStayAccurate) {
    const double cases[][4] = {
        {0.9730, 0.6565, 0.9003, 0.8001}, {-0.5, 2.5, 0.7, -1.2}, {0.1, 0.1, 0.1, 0.1000001}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Dalnost2(c[0], c[1], c[2], c[3]), Dalnost2(c[2], c[3], c[0], c[1]));
    // 1e-7 rad of longitude on the parallel 0.1 rad: 6371 km × 1e-7 × cos 0.1.
    EXPECT_NEAR(Dalnost2(0.1, 0.1, 0.1, 0.1000001), 6371 * 1e-7 * std::cos(0.1), 1e-9);
}

TEST(Dalnost2, NotANumberGivesOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Dalnost2(nan, 0, 0, 0), 1.0);
    EXPECT_EQ(Dalnost2(0, 0, 0, nan), 1.0);
    EXPECT_EQ(Dalnost2(nan, nan, nan, nan), 1.0);
    EXPECT_EQ(Dalnost2(inf, 0, 0, 0), 1.0);
}
