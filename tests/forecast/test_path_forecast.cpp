// The one path function: one verdict, whichever view reads it. The paths
// run on the model's code in this process (the same numbers as the model
// program, see test_path_planner).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "fixed_ionosphere.h"
#include "forecast/availability.h"
#include "forecast/path_forecast.h"
#include "planner/path_planner.h"

using namespace zorvanta;

namespace {

const std::string kProgDir = ZORVANTA_PROGDIR;

PathRequest requestFor(double txLat, double txLon, double rxLat, double rxLon) {
    PathRequest r;
    r.txLatDeg = txLat, r.txLonDeg = txLon, r.rxLatDeg = rxLat, r.rxLonDeg = rxLon;
    r.year = 2026, r.month = 12, r.day = 13;
    r.powerKw = 0.1;
    r.gainTxDb = r.gainRxDb = 2;
    r.bandwidthHz = 150;  // CW
    r.requiredSnrDb = 20;
    r.requiredReliability = 0.8;
    r.manMadeNoise = -140.42;
    return r;
}

struct NamedPath {
    const char* name;
    PathRequest request;
};

// Mid-latitude, southern-western, over both poles, along the equator and
// to the antipode of the own station.
std::vector<NamedPath> paths() {
    return {
        {"default", requestFor(55 + 32 / 60.0, 37 + 35 / 60.0, 51 + 28 / 60.0, 45 + 54 / 60.0)},
        {"Moscow-Buenos Aires", requestFor(55.53, 37.58, -34.6, -58.38)},
        {"over the north pole", requestFor(60, 30, 60, -150)},
        {"over the south pole", requestFor(-60, 20, -65, -160)},
        {"along the equator", requestFor(0, 10, 0, 60)},
        {"to the antipode", requestFor(55.5, 37.5, -55.5, -142.5)},
    };
}

class PathFunction : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kProgDir + "dbPrognoz.sqlite"))
            GTEST_SKIP() << "no reference database in " << kProgDir;
        planner_ = std::make_unique<PathPlanner>(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    }
    PathIonosphere ionosphere(const PathRequest& r) {
        return ComputePathIonosphere(r, planner_->ionosphere());
    }
    FrequencyForecast forecast(const PathIonosphere& p, double f) {
        RecordingSink sink;
        FrequencyForecast out = ForecastFrequency(p, f, planner_->tables(), sink);
        EXPECT_FALSE(out.failed()) << (sink.messages().empty() ? "" : sink.messages()[0].text);
        return out;
    }
    std::unique_ptr<PathPlanner> planner_;
};

}  // namespace

TEST_F(PathFunction, ReliabilityOfAPointDoesNotDependOnTheRequiredOne) {
    // The circuit does not change when the operator asks more of it: the
    // reliability stays, the S/N exceeded with the required reliability falls.
    PathRequest r = requestFor(55 + 32 / 60.0, 37 + 35 / 60.0, 51 + 28 / 60.0, 45 + 54 / 60.0);
    std::vector<FrequencyForecast> runs;
    for (double required : {0.5, 0.8, 0.9}) {
        r.requiredReliability = required;
        runs.push_back(forecast(ionosphere(r), 7.0));
    }
    ASSERT_FALSE(runs[0].evaluation.points.empty());
    for (size_t i = 0; i < runs[0].evaluation.points.size(); ++i) {
        SCOPED_TRACE("t = " + std::to_string(runs[0].evaluation.points[i].t));
        for (size_t k = 1; k < runs.size(); ++k) {
            ASSERT_EQ(runs[k].evaluation.points.size(), runs[0].evaluation.points.size());
            EXPECT_EQ(runs[k].evaluation.points[i].reliability,
                      runs[0].evaluation.points[i].reliability);
            EXPECT_LT(runs[k].evaluation.points[i].snr, runs[k - 1].evaluation.points[i].snr);
        }
    }
}

TEST_F(PathFunction, MeetingTheSnrAndTheReliabilityAgree) {
    // "S/N at the required reliability ≥ the required S/N" and "circuit
    // reliability ≥ the required reliability" are one verdict said twice;
    // they may part only where the S/N lies within a dB of the requirement
    // (the library's formula rounds differently on its two branches).
    int points = 0, meeting = 0;
    for (const NamedPath& path : paths()) {
        SCOPED_TRACE(path.name);
        for (double required : {0.3, 0.5, 0.8, 0.9}) {
            PathRequest r = path.request;
            r.requiredReliability = required;
            const PathIonosphere p = ionosphere(r);
            for (double f : {3.6, 7.0, 14.0, 21.2}) {
                for (double kw : {0.1, 1.0, 10.0}) {
                    PathIonosphere q = p;
                    q.link.powerKw = kw;
                    const FrequencyForecast out = forecast(q, f);
                    for (const EvaluatedPoint& e : out.evaluation.points) {
                        ++points;
                        meeting += e.meets;
                        if (std::fabs(e.snr - r.requiredSnrDb) < 1) continue;
                        EXPECT_EQ(e.meets, e.reliability >= required)
                            << f << " MHz, " << kw << " kW, t " << e.t << ": S/N " << e.snr
                            << ", reliability " << e.reliability << " of " << required;
                    }
                }
            }
        }
    }
    // Enough of both verdicts for the comparison to mean something.
    EXPECT_GT(points, 1000);
    EXPECT_GT(meeting, 100);
    EXPECT_GT(points - meeting, 100);
}

TEST_F(PathFunction, PlannerMarksEqualTheAvailabilityLine) {
    // An hour the planner marks as met lies inside an interval of the
    // availability line of the same band, and no other hour does.
    for (const NamedPath& path : paths()) {
        SCOPED_TRACE(path.name);
        PathRequest r = path.request;
        r.powerKw = 1;
        const PathIonosphere p = ionosphere(r);
        const std::vector<double> bands(kPlannerBandsMHz.begin(), kPlannerBandsMHz.end());
        const PathPlan plan = PlanBands(p, bands, planner_->tables());
        for (size_t b = 0; b < bands.size(); ++b) {
            SCOPED_TRACE(bands[b]);
            const FrequencyForecast f = forecast(p, bands[b]);
            RecordingSink sink;
            AvailabilityOutput line;
            EMD_RES(f.evaluation.points, "", 0, sink, line);
            for (int h = 0; h < 24; ++h) {
                bool inLine = false;
                for (const GanttBar& bar : line.bars) inLine |= bar.start <= h && h <= bar.end;
                EXPECT_EQ(plan.bands[b].hours[static_cast<size_t>(h)].meets, inLine) << h << " UT";
            }
        }
    }
}

TEST_F(PathFunction, PlannerCellsAreTheForecastsWholeHours) {
    for (const NamedPath& path : paths()) {
        SCOPED_TRACE(path.name);
        const PathIonosphere p = ionosphere(path.request);
        const PathPlan plan = PlanBands(p, {7.0, 14.0}, planner_->tables());
        for (size_t b = 0; b < 2; ++b) {
            const FrequencyForecast f = forecast(p, plan.bands[b].freqMHz);
            for (int h = 0; h < 24; ++h) {
                const HourCell& c = plan.bands[b].hours[static_cast<size_t>(h)];
                const EvaluatedPoint* at = nullptr;
                for (const EvaluatedPoint& e : f.evaluation.points)
                    if (e.t == h) at = &e;
                EXPECT_EQ(c.usable, at != nullptr) << h;
                if (!at || !c.usable) continue;
                EXPECT_EQ(c.snrDb, at->snr) << h;
                EXPECT_EQ(c.reliability, at->reliability) << h;
                EXPECT_EQ(c.meets, at->meets) << h;
            }
        }
    }
}

TEST(PathFunctionMissingModel, ModelProgramFailureIsAPathError) {
    // A source that gives nothing: the reason travels with the error.
    class Silent final : public IonosphereSource {
      public:
        int IRI_2007(const ModelRequestTexts&, IonoTable&, ModelRunState& s) override {
            s.failureReason = "программа модели не найдена";
            return 1;
        }
    } silent;
    try {
        ComputePathIonosphere(requestFor(55, 37, 51, 45), silent);
        FAIL() << "no error";
    } catch (const PathError& e) {
        EXPECT_EQ(e.kind(), PathError::Kind::ModelFailed);
        EXPECT_STREQ(e.what(), "программа модели не найдена");
    }
}

namespace {

// Unit vector of a point given in degrees.
std::array<double, 3> unitVector(double latDeg, double lonDeg) {
    const double la = latDeg * kDegToRad, lo = lonDeg * kDegToRad;
    return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}

double centralAngle(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const std::array<double, 3> c = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                     a[0] * b[1] - a[1] * b[0]};
    return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                      a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

}  // namespace

// The long path: 40030 km less the short distance, each bearing the one
// towards the antipode of the other end (the long way starts there). The
// expected figures come from a separate script: the distance by the central
// angle of the two unit vectors on the 6371-km sphere, the bearings from the
// east and north components of the direction to the other end's antipode.
TEST(LongPath, DistanceBearingsAndControlPointsOnTheLongGreatCircle) {
    struct Case {
        const char* name;
        double txLat, txLon, rxLat, rxLon;
        double shortKm, longKm;
        int bearingTx, bearingRx;  // whole degrees as shown
    };
    const Case cases[] = {
        {"Moscow-Saratov", 55 + 32 / 60.0, 37 + 35 / 60.0, 51 + 28 / 60.0, 45 + 54 / 60.0, 711,
         39319, 306, 133},
        {"Moscow-Sydney", 55.75, 37.62, -33.87, 151.21, 14496, 25534, 273, 137},
        {"Tokyo-Honolulu over the date line", 35.68, 139.69, 21.31, -157.86, 6205, 33825, 267, 119},
        {"Cape Town-Buenos Aires", -33.92, 18.42, -34.6, -58.38, 6870, 33160, 65, 294},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedIonosphere model;
        IonoTable table{};
        for (TIonoHour& h : table) h = {3.0, 8.0, 2.5, 0};
        model.tables = {table};
        PathRequest r = requestFor(c.txLat, c.txLon, c.rxLat, c.rxLon);
        EXPECT_EQ(ComputePathIonosphere(r, model).ends.Dalnost, c.shortKm);
        r.longPath = true;
        const PathIonosphere p = ComputePathIonosphere(r, model);
        EXPECT_TRUE(p.longPath);
        EXPECT_EQ(p.ends.Dalnost, c.longKm);
        EXPECT_EQ(ShownBearingDegrees(p.AzTx), c.bearingTx);
        EXPECT_EQ(ShownBearingDegrees(p.AzRx), c.bearingRx);
        // The hop rules of the long distance: one hop per started 3000 km.
        const double hops = std::trunc(c.longKm / 3000) + 1;
        EXPECT_EQ(p.layout.HopCount, hops);
        ASSERT_EQ(p.layout.controlPoints.size(), 2u);
        // Each control point lies on the great circle of both ends, half a
        // hop from its end, and off the short arc (there the two angles
        // to the ends would add up to the short one).
        const auto tx = unitVector(c.txLat, c.txLon), rx = unitVector(c.rxLat, c.rxLon);
        const std::array<double, 3> normal = {rx[1] * tx[2] - rx[2] * tx[1],
                                              rx[2] * tx[0] - rx[0] * tx[2],
                                              rx[0] * tx[1] - rx[1] * tx[0]};
        const double norm =
            std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        const double halfHop = c.longKm / hops / 2 / 6371.302;
        const std::array<double, 3>* ends[] = {&rx, &tx};  // the first point is the correspondent's
        for (size_t i = 0; i < 2; ++i) {
            const auto cp =
                unitVector(p.layout.controlPoints[i].latDeg, p.layout.controlPoints[i].lonDeg);
            EXPECT_NEAR((cp[0] * normal[0] + cp[1] * normal[1] + cp[2] * normal[2]) / norm, 0,
                        1e-9);
            EXPECT_NEAR(centralAngle(*ends[i], cp), halfHop, 1e-9);
            EXPECT_GT(centralAngle(rx, cp) + centralAngle(cp, tx) - centralAngle(rx, tx), 0.01);
        }
    }
}
