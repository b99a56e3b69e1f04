#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/path_geometry.h"
#include "ionosphere/muf.h"

using namespace zorvanta;

TEST(Gyrofrequency, Bands) {
    struct Case {
        double a, b;
        double expected;
    };
    const Case cases[] = {
        {0, 0, 1.0},
        {10, 10, 0.8},
        {19, 20, 0.8},
        {20, 20, 1.0},
        {30, 30, 1.1},
        {35, 35, 1.2},
        {51, 55, 1.3},
        {55, 55, 1.4},
        {80, 80, 1.4},
        {-9, -10, 1.0},
        {-10, -10, 1.1},
        {-15, -15, 1.2},
        {-30, -30, 1.3},
        {-35, -35, 1.4},
        {-50, -50, 1.5},
        {-55, -55, 1.6},
        {-79, -80, 1.6},
        // Whole degrees only: 19.9° and 20.9° are 19 and 20, mean 19.5.
        {19.9, 20.9, 0.8},
        {-9.9, -10.5, 1.0},
        // Past the table's ends the polar bands stand, whatever came before.
        {80, 81, 1.4},
        {90, 90, 1.4},
        {-80, -80, 1.6},
        {-90, -89, 1.6},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GyrofrequencyMHz(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(MUFdalnost, VerticalAndThreeThousandKm) {
    // At D = 0 the distance factor vanishes: MUF = foF2 + fH/2 (the
    // extraordinary ray at vertical incidence).
    EXPECT_NEAR(MUFdalnost(1.4, 0, 8, 2, 3), 8 + 0.7, 1e-9);
    // At 3000 km Cd = C3000 and MUF = B·foF2 + (1 - 3000/dmax)·fH/2; with
    // foF2/foE = 4 the sine term vanishes, so B = M - 0.124 + (M² - 4)·0.0215.
    const double M = 3.0, B = M - 0.124 + (M * M - 4) * 0.0215;
    const double muf3000 = MUFdalnost(0, 3000, 8, 2, M);
    EXPECT_NEAR(muf3000, B * 8, 1e-9);
    // MUF grows with distance up to dmax.
    EXPECT_LT(MUFdalnost(1.2, 1000, 8, 2, 3), MUFdalnost(1.2, 2000, 8, 2, 3));
}

TEST(MUFdalnost, LowRatiosAndZeroFoEUseSubstitutes) {
    // foF2/foE at or below 2 is taken as 2.
    EXPECT_DOUBLE_EQ(MUFdalnost(1.2, 1500, 3, 2, 3), MUFdalnost(1.2, 1500, 3, 1.5, 3));
    // foE = 0 is taken as 0.001: x is huge and the result finite.
    EXPECT_DOUBLE_EQ(MUFdalnost(1.2, 1500, 6, 0, 3), MUFdalnost(1.2, 1500, 6, 0.001, 3));
    EXPECT_TRUE(std::isfinite(MUFdalnost(1.2, 1500, 6, 0, 3)));
}

TEST(HrF2, HeightsAreSaneAndBounded) {
    // Daytime mid-latitude layer: reflection between 200 and 450 km.
    const ReflectionHeight day = HrF2(8, 2.5, 3.2, 1500, 50, 7);
    EXPECT_GT(day.hr, 200);
    EXPECT_LT(day.hr, 450);
    // Never above 800 km, whatever the inputs.
    for (double foF2 : {0.5, 2.0, 6.0, 15.0})
        for (double foE : {0.0, 0.3, 3.0})
            for (double M : {1.0, 1.6, 2.5, 3.5})
                for (double D : {0.0, 500.0, 3000.0})
                    for (double f : {1.5, 7.0, 28.0}) {
                        const ReflectionHeight r = HrF2(foF2, foE, M, D, 100, f);
                        EXPECT_LE(r.hr, 800)
                            << foF2 << " " << foE << " " << M << " " << D << " " << f;
                    }
}

TEST(HrF2, Substitutes) {
    // foE = 0 is taken as 0.5 here (not 0.001 as in the MUF).
    const ReflectionHeight a = HrF2(6, 0, 3, 1000, 50, 7), b = HrF2(6, 0.5, 3, 1000, 50, 7);
    EXPECT_DOUBLE_EQ(a.hr, b.hr);
    EXPECT_DOUBLE_EQ(a.ds, b.ds);
    // foF2/foE below 1.8 is taken as 1.8 (x <= 3.33 branch).
    const ReflectionHeight c = HrF2(3, 2, 3, 1000, 50, 7), d = HrF2(3.4, 2, 3, 1000, 50, 7);
    EXPECT_DOUBLE_EQ(c.hr, d.hr);
    // Skip distance grows with the ratio f/foF2.
    EXPECT_LT(HrF2(8, 2, 3, 1000, 50, 8).ds, HrF2(8, 2, 3, 1000, 50, 16).ds);
}

TEST(ELayer, SecantAndHopCap) {
    EXPECT_DOUBLE_EQ(ELayerSecant(2500).secPhi, ELayerSecant(2000).secPhi);
    EXPECT_NE(ELayerSecant(1999).secPhi, ELayerSecant(2000).secPhi);
    EXPECT_NEAR(ELayerSecant(0).secPhi, 1.0, 1e-4);  // zero distance taken as 1 km: vertical
    // A 2000-km E hop leaves at 1.71° and meets the layer at 79.3° incidence.
    EXPECT_NEAR(ELayerSecant(2000).elevation * 180 / M_PI, 1.715, 0.001);
    EXPECT_NEAR(ELayerSecant(2000).secPhi, 5.38, 0.01);
    EXPECT_DOUBLE_EQ(ELayerSecant(2000).elevation, ElevAngle(2000, 110));
}

TEST(F2Elevation, WholeDegreesHalfToEven) {
    EXPECT_EQ(WholeDegrees(GradToRad(30)), 30);
    EXPECT_EQ(WholeDegrees(GradToRad(2.5)), 2);
    EXPECT_EQ(WholeDegrees(GradToRad(3.5)), 4);
    double stored = -5;
    F2ElevationDegrees(3000, 300, stored);
    EXPECT_EQ(stored, 4);  // 0.0744 rad = 4.26°
}
