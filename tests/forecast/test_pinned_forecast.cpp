// The link budget of whole forecasts against numbers computed independently:
// every expected value below was produced by pinned/link_budget.py beside
// this file, a short script written from the published formulas (sphere
// geometry, the solar-position fit, P.1240 MUF, P.533 height, field strength
// and absorption, P.372 noise and the decile combination of the reliability
// library) with the reference tables read from data/dbPrognoz.sql. The
// script shares no code with the program; rerun it when a formula changes
// on purpose.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "forecast/forecast_engine.h"
#include "ionosphere/reference_db.h"
#include "tests/forecast/fixed_ionosphere.h"

using namespace zorvanta;

namespace {

struct Hour {
    double M3000F2, foF2, foE;
};

// A May day at the midpoint of the form's default path (54° N 42° E).
const Hour kMayMidpoint[25] = {
    {3.30, 4.6, 0.40}, {3.28, 4.4, 0.40}, {3.25, 4.5, 1.10}, {3.20, 5.0, 1.80}, {3.15, 5.6, 2.40},
    {3.10, 6.1, 2.80}, {3.05, 6.5, 3.10}, {3.00, 6.8, 3.30}, {2.98, 7.0, 3.40}, {2.97, 7.1, 3.45},
    {2.98, 7.2, 3.40}, {3.00, 7.2, 3.30}, {3.02, 7.1, 3.10}, {3.05, 7.0, 2.80}, {3.08, 6.9, 2.40},
    {3.10, 6.8, 1.90}, {3.12, 6.7, 1.30}, {3.14, 6.5, 0.70}, {3.16, 6.2, 0.40}, {3.18, 5.9, 0.40},
    {3.20, 5.5, 0.40}, {3.22, 5.2, 0.40}, {3.25, 4.9, 0.40}, {3.28, 4.7, 0.40}, {3.30, 4.6, 0.40},
};
// The first control point of the long path (43° N 60° E).
const Hour kMayNearRx[25] = {
    {3.10, 5.0, 0.40}, {3.08, 4.7, 0.40}, {3.05, 4.6, 0.90}, {3.00, 5.2, 1.60}, {2.95, 6.0, 2.20},
    {2.90, 6.9, 2.70}, {2.85, 7.6, 3.00}, {2.82, 8.1, 3.20}, {2.80, 8.4, 3.35}, {2.80, 8.6, 3.40},
    {2.82, 8.7, 3.35}, {2.85, 8.8, 3.25}, {2.88, 8.9, 3.05}, {2.90, 9.0, 2.75}, {2.92, 9.1, 2.35},
    {2.94, 9.0, 1.85}, {2.96, 8.8, 1.25}, {2.98, 8.5, 0.70}, {3.00, 8.0, 0.40}, {3.02, 7.4, 0.40},
    {3.04, 6.8, 0.40}, {3.06, 6.2, 0.40}, {3.08, 5.7, 0.40}, {3.09, 5.3, 0.40}, {3.10, 5.0, 0.40},
};
// The second control point (21° S 108° E): its day is over by 11 h UT.
const Hour kMayNearTx[25] = {
    {3.00, 9.0, 2.60},  {2.95, 9.6, 2.95},  {2.92, 10.0, 3.15}, {2.90, 10.2, 3.25},
    {2.90, 10.3, 3.25}, {2.92, 10.2, 3.15}, {2.95, 10.0, 2.95}, {2.98, 9.6, 2.60},
    {3.00, 9.0, 2.10},  {3.04, 8.2, 1.40},  {3.08, 7.2, 0.70},  {3.12, 6.2, 0.40},
    {3.15, 5.3, 0.40},  {3.18, 4.6, 0.40},  {3.20, 4.1, 0.40},  {3.22, 3.8, 0.40},
    {3.22, 3.6, 0.40},  {3.20, 3.6, 0.40},  {3.18, 3.9, 0.40},  {3.15, 4.5, 0.40},
    {3.12, 5.4, 0.80},  {3.08, 6.4, 1.40},  {3.05, 7.4, 1.90},  {3.02, 8.2, 2.30},
    {3.00, 9.0, 2.60},
};

IonoTable table(const Hour (&hours)[25]) {
    IonoTable t{};
    for (size_t h = 0; h < 25; ++h) t[h] = {hours[h].M3000F2, hours[h].foF2, hours[h].foE, 0};
    return t;
}

// Per evaluated point: UT time; slant range, km; the Sun's zenith angle used
// for the absorption (at the control point's local mean time), and the one
// the UT hour read as local time would give; absorption Li and basic loss
// Lb, dB; received power, dBW; S/N exceeded with the required reliability,
// dB; the circuit reliability (that of the median S/N).
struct PinnedPoint {
    double t, slant, zenith, zenithIfUt, Li, Lb, Pr, snr, reliability;
};

// Form defaults (Saratov to Moscow, 711 km, 3.5 MHz, 0.1 kW, 48 dB), 3 May 2017.
const PinnedPoint kSingleHopPoints[] = {
    {0.000000, 825.511688, 101.472318, 102.000000, 1.770707, 115.336533, -93.936533, 3.9178,
     0.0100},
    {1.000000, 833.573146, 94.826728, 102.000000, 9.543621, 121.693857, -100.293857, -2.4395,
     0.0100},
    {2.000000, 828.372554, 87.054840, 102.000000, 29.375939, 141.471814, -120.071814, -22.2175,
     0.0100},
    {3.000000, 919.240244, 78.553893, 100.230002, 16.585519, 129.585461, -108.185461, -10.3311,
     0.0100},
    {4.000000, 932.901203, 69.693504, 93.320836, 17.025292, 129.453366, -108.053366, -10.1990,
     0.0100},
    {5.000000, 953.487487, 60.853045, 85.369364, 18.383560, 131.001220, -109.601220, -11.7469,
     0.0100},
    {6.000000, 974.264924, 52.486812, 76.765589, 19.581933, 132.386835, -110.986835, -13.1325,
     0.0100},
    {7.000000, 993.541317, 45.216804, 67.877183, 20.533505, 134.108585, -112.708585, -14.8543,
     0.0100},
    {8.000000, 1000.454319, 39.914365, 59.092560, 21.201336, 134.836642, -113.436642, -15.5823,
     0.0100},
    {9.000000, 1003.961146, 37.586924, 50.891923, 21.440430, 135.106129, -113.706129, -15.8518,
     0.0100},
    {10.000000, 994.894261, 38.832481, 43.943759, 21.375614, 134.862514, -113.462514, -15.6082,
     0.0100},
    {11.000000, 983.096151, 43.314619, 39.168324, 20.882237, 134.265518, -112.865518, -15.0112,
     0.0100},
    {12.000000, 970.183323, 50.074423, 37.547275, 20.108683, 133.377120, -111.977120, -14.1228,
     0.0100},
    {13.000000, 955.924124, 58.168116, 39.510194, 19.098828, 132.538657, -111.138657, -13.2843,
     0.0100},
    {14.000000, 948.722234, 66.901288, 44.541236, 17.956822, 131.330964, -109.930964, -12.0766,
     0.0100},
    {15.000000, 805.196135, 75.778137, 51.641882, 17.128447, 129.077842, -107.677842, -9.8235,
     0.0100},
    {16.000000, 806.609951, 84.403758, 59.914280, 21.378490, 135.743122, -114.343122, -16.4888,
     0.0100},
    {17.000000, 808.408113, 92.410214, 68.712342, 12.608854, 126.992828, -105.592828, -7.7385,
     0.0100},
    {18.000000, 810.550238, 99.410957, 77.568265, 4.754125, 119.161085, -97.761085, 0.0932, 0.0100},
    {19.000000, 812.504339, 102.000000, 86.097676, 0.902525, 114.930400, -93.530400, 4.3239,
     0.0100},
    {20.000000, 816.525422, 102.000000, 93.931649, 0.902525, 114.973280, -93.573280, 4.2810,
     0.0100},
    {21.000000, 820.012055, 102.000000, 100.676829, 0.902525, 115.010291, -93.610291, 4.2440,
     0.0100},
    {22.000000, 823.396351, 102.000000, 102.000000, 0.902525, 114.446065, -93.046065, 4.8083,
     0.0100},
    {23.000000, 825.083707, 102.000000, 102.000000, 0.902525, 114.463846, -93.063846, 4.7905,
     0.0100},
    {24.000000, 825.511688, 101.199447, 102.000000, 2.247820, 115.813645, -94.413645, 3.4407,
     0.0100},
};

// Saratov to Perth (typed «-31» «57», «115» «52»), 14 MHz, 10 kW, 3 dB, 3 May 2017.
const PinnedPoint kMultiHopPoints[] = {
    {0.000000, 12173.417869, 79.528205, 102.000000, 12.819996, 157.800808, -116.400808, -2.8578,
     0.6767},
    {1.000000, 12293.302307, 66.913430, 102.000000, 21.515746, 166.581678, -125.181678, -11.6386,
     0.2795},
    {1.612827, 12297.475684, 59.649643, 102.000000, 26.434860, 171.503740, -130.103740, -16.5607,
     0.1342},
    {2.092258, 12295.327872, 54.330690, 102.000000, 29.894934, 174.962297, -133.562297, -20.0193,
     0.0691},
    {3.000000, 12085.263345, 45.562663, 102.000000, 37.773553, 182.691236, -141.291236, -27.7482,
     0.0100},
    {4.000000, 12186.002945, 39.033881, 102.000000, 53.138842, 198.128628, -156.728628, -41.5333,
     0.0100},
    {5.000000, 12239.327355, 37.472665, 102.000000, 63.975170, 209.002882, -167.602882, -52.4076,
     0.0100},
    {6.000000, 12286.698435, 41.445017, 95.030594, 46.499467, 191.560732, -150.160732, -34.9654,
     0.0100},
    {7.000000, 12315.312523, 49.637519, 81.741767, 35.714599, 180.796069, -139.396069, -24.2008,
     0.0100},
    {8.000000, 12338.009277, 60.351028, 69.001992, 26.115293, 171.212756, -129.812756, -14.6174,
     0.1125},
    {9.000000, 12335.012324, 72.469893, 57.195201, 17.364755, 162.460107, -121.060107, -5.8648,
     0.5038},
    {10.000000, 11891.951243, 85.389975, 47.042117, 8.911955, 153.689578, -112.289578, 2.9057,
     0.8087},
    {11.000000, 11950.593455, 98.787309, 39.837732, 1.213210, 146.033561, -104.633561, 10.5618,
     0.9317},
    {12.000000, 12041.401990, 102.000000, 37.335752, 0.985142, 145.871243, -104.471243, 9.0718,
     0.8998},
    {13.000000, 12219.547870, 102.000000, 40.420460, 0.985142, 145.998805, -104.598805, 8.9442,
     0.8983},
    {13.298481, 12222.109715, 102.000000, 42.299940, 0.985142, 146.000626, -104.600626, 8.9424,
     0.8983},
    {19.008025, 12246.996635, 102.000000, 102.000000, 0.985142, 146.018294, -104.618294, 8.9247,
     0.8980},
    {20.000000, 12032.689051, 102.000000, 102.000000, 0.985142, 145.864956, -104.464956, 9.0781,
     0.8999},
    {21.000000, 11981.653617, 102.000000, 102.000000, 0.985142, 145.828037, -104.428037, 10.7673,
     0.9342},
    {22.000000, 12028.600254, 102.000000, 102.000000, 0.985142, 145.862004, -104.462004, 9.0810,
     0.8999},
    {23.000000, 12091.254206, 92.825540, 102.000000, 4.322577, 149.244565, -107.844565, 5.6985,
     0.8547},
    {24.000000, 12173.417869, 79.633540, 102.000000, 12.748397, 157.729208, -116.329208, -2.7862,
     0.6788},
};

class Pinned : public ::testing::Test {
  protected:
    Pinned()
        : db_(std::string(ZORVANTA_PROGDIR) + "dbPrognoz.sqlite"), engine_(model_, &db_, sink_) {
        form_.DateSw1 = EncodeDate(2017, 5, 3);
        form_.UrovPomeh = -140.42;  // the receiving site the form shows at start
        form_.Call = "UA3AAA";
        form_.State = "Россия";
    }

    void run() {
        engine_.btnDolgosrPrognozClick(form_);
        ASSERT_EQ(engine_.outcome(), ForecastOutcome::Completed)
            << (sink_.messages().empty() ? "" : sink_.messages()[0].text);
    }

    template <size_t N>
    void expectPoints(const PinnedPoint (&pinned)[N]) {
        const std::vector<EvaluatedPoint>& points = engine_.state().evaluation.points;
        ASSERT_EQ(points.size(), N);
        for (size_t i = 0; i < N; ++i) {
            const PinnedPoint& e = pinned[i];
            const EvaluatedPoint& p = points[i];
            SCOPED_TRACE("point at " + std::to_string(e.t) + " h UT");
            EXPECT_NEAR(p.t, e.t, 1e-6);
            EXPECT_NEAR(p.budget.slantRange, e.slant, 1e-5);
            EXPECT_NEAR(p.budget.zenith, e.zenith, 1e-5);
            // Where the control point's local time and UT disagree about the
            // Sun, the absorption follows the local Sun.
            if (std::fabs(e.zenith - e.zenithIfUt) > 1) {
                EXPECT_GT(std::fabs(p.budget.zenith - e.zenithIfUt), 0.5);
            }
            EXPECT_NEAR(p.budget.Li, e.Li, 1e-5);
            EXPECT_NEAR(p.budget.Lb, e.Lb, 1e-5);
            EXPECT_NEAR(p.budget.Pr, e.Pr, 1e-5);
            // The library works in single precision.
            EXPECT_NEAR(p.snr, e.snr, 2e-3);
            EXPECT_NEAR(p.reliability, e.reliability, 2e-4);
        }
    }

    FixedIonosphere model_;
    ReferenceDatabase db_;
    RecordingSink sink_;
    ForecastEngine engine_;
    FormTexts form_;
};

}  // namespace

TEST_F(Pinned, SingleHopOfTheFormDefaults) {
    model_.tables = {table(kMayMidpoint)};
    run();
    const ForecastState& s = engine_.state();
    EXPECT_EQ(s.Trassa.fullDistance, 711);
    EXPECT_EQ(s.Trassa.HopCount, 1);
    EXPECT_NEAR(s.Trassa.LatOtr, 53.571173, 1e-6);
    EXPECT_NEAR(s.Trassa.LongOtr, 41.943263, 1e-6);
    EXPECT_EQ(s.Trassa.DayNumber, 123);
    EXPECT_EQ(s.FGiro, 1.3);
    EXPECT_NEAR(s.SunZenithNoon, 37.547275, 1e-6);
    EXPECT_NEAR(s.MaxMUF, 9.966232, 1e-6);
    // At 3.5 MHz the path stays below the MUF all day: one interval, 25 points.
    EXPECT_EQ(s.Otrezki, (std::vector<double>{0, 24}));
    expectPoints(kSingleHopPoints);
    // The control point lies 2.8 h east of Greenwich: its Sun rises before
    // 03 h UT, so the 03 h absorption is a dawn one (78.6°), not a night one
    // at the floor (100.2° if the UT hour were read as local time).
    EXPECT_NEAR(s.evaluation.points[3].budget.zenith, 78.553893, 1e-5);
    // Above 42.5° N the auroral loss Lh of the short-path table applies.
    EXPECT_EQ(s.keys.LatBandLh, "52.5_57.5");
    EXPECT_EQ(s.evaluation.points[12].budget.Lh, 2.3);  // Lh_2500, summer, 10_13 h
}

TEST_F(Pinned, MultiHopToTheSouthEast) {
    form_.coords = {"51", "28", "45", "54", "-31", "57", "115", "52"};
    form_.FrabVal = "14";
    form_.PowePrd = "10";
    form_.TreburmSign_Schum = "3";
    model_.tables = {table(kMayNearRx), table(kMayNearTx)};
    model_.dip = -57.3;  // a southern dip: its class is that of |dip|
    run();
    const ForecastState& s = engine_.state();
    EXPECT_EQ(s.Trassa.fullDistance, 11505);
    EXPECT_EQ(s.Trassa.HopCount, 4);
    EXPECT_EQ(s.Trassa.ends.Dalnost, 2876.25);
    ASSERT_EQ(s.Trassa.controlPoints.size(), 2u);
    EXPECT_NEAR(s.Trassa.controlPoints[0].lat, 43.042615, 1e-6);
    EXPECT_NEAR(s.Trassa.controlPoints[0].lon, 60.437795, 1e-6);
    EXPECT_NEAR(s.Trassa.controlPoints[1].lat, -21.351793, 1e-6);
    EXPECT_NEAR(s.Trassa.controlPoints[1].lon, 107.551493, 1e-6);
    EXPECT_EQ(s.keys.DipClass, 55);
    EXPECT_EQ(s.FGiro, 0.8);  // mean whole latitude (51 − 31) / 2 = 10°
    EXPECT_NEAR(s.SunZenithNoon, 37.335752, 1e-6);
    EXPECT_NEAR(s.MaxMUF, 23.592313, 1e-6);
    const double bounds[] = {0, 1.612827, 2.092258, 13.298481, 19.008025, 24};
    ASSERT_EQ(s.Otrezki.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(s.Otrezki[i], bounds[i], 1e-6);
    expectPoints(kMultiHopPoints);
    // 107.6° E is 7.2 h ahead of UT: at 12 h UT the Sun there has set (the
    // 102° limit), where the UT hour read as local time would put it near
    // its noon height (37.3°) and charge a daytime absorption.
    const EvaluatedPoint& noonUt = s.evaluation.points[13];
    ASSERT_EQ(noonUt.t, 12);
    EXPECT_EQ(noonUt.budget.zenith, 102);
    EXPECT_LT(noonUt.budget.Li, 1.0);
    // South of 42.5° there is no auroral loss, whatever band the first point left.
    for (const EvaluatedPoint& p : s.evaluation.points) EXPECT_EQ(p.budget.Lh, 0);
}
