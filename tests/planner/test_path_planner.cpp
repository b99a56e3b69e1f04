// The planner and the coverage map against the ordinary forecast: the
// engine with the model program started as a process (DATA/tarvex, the
// INP.txt and fort.7 exchange), the road the window takes.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "forecast/forecast_engine.h"
#include "forecast/input_check.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "ionosphere/reference_db.h"
#include "planner/coverage.h"
#include "planner/path_planner.h"

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

const std::string kProgDir = ZORVANTA_PROGDIR;

bool programFolderReady() {
    return fs::exists(kProgDir + "DATA/tarvex") && fs::exists(kProgDir + "dbPrognoz.sqlite");
}

// The form as the forecast reads it, for a date and the station texts.
FormTexts formFor(const CoordinateTexts& coords, const std::string& freq) {
    FormTexts f;
    f.coords = coords;
    f.FrabVal = freq;
    f.DateSw1 = EncodeDate(2026, 12, 12);
    f.UrovPomeh = -140.42;
    return f;
}

std::string hourText(int h) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:00", h);
    return buf;
}

// The frequency texts of the form's list for the eight bands.
const char* const kBandTexts[] = {"3.6", "7.0", "10.1", "14", "18", "21.2", "24.8", "28.2"};

class PlannerAgainstForecast : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programFolderReady())
            GTEST_SKIP() << "program folder without DATA/tarvex or dbPrognoz.sqlite: " << kProgDir;
        planner_ = std::make_unique<PathPlanner>(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
        db_ = std::make_unique<ReferenceDatabase>(kProgDir + "dbPrognoz.sqlite");
    }

    // Runs the ordinary forecast and checks every hour of the planner's band
    // against it: the MUF, which hours it evaluates, and at those the S/N
    // and the reliability.
    void expectBandEqualsForecast(const FormTexts& form, const BandPlan& band,
                                  const PathPlan& plan) {
        SCOPED_TRACE("frequency " + form.FrabVal);
        RecordingSink sink;
        ModelProgram model(kProgDir);
        ForecastEngine engine(model, db_.get(), sink);
        engine.btnDolgosrPrognozClick(form);
        ASSERT_TRUE(engine.outcome() == ForecastOutcome::Completed ||
                    engine.outcome() == ForecastOutcome::Impossible)
            << engine.failureReason();
        const ForecastState& s = engine.state();
        EXPECT_EQ(plan.hops, s.Trassa.HopCount);
        std::set<std::string> evaluatedTimes;
        for (const MemUrovRow& row : s.evaluation.MemUrov) evaluatedTimes.insert(row.Tsw);
        int usableHours = 0;
        for (int h = 0; h < 24; ++h) {
            SCOPED_TRACE("UT " + std::to_string(h));
            const HourCell& c = band.hours[static_cast<size_t>(h)];
            const double muf = s.IonoOtr1[static_cast<size_t>(h)].MUF;
            EXPECT_NEAR(c.muf, muf, 0.01);
            EXPECT_NEAR(plan.muf[static_cast<size_t>(h)], muf, 0.01);
            // The forecast evaluates exactly the whole hours the planner calls usable.
            const bool evaluated = engine.outcome() == ForecastOutcome::Completed &&
                                   evaluatedTimes.count(hourText(h)) > 0;
            EXPECT_EQ(c.usable, evaluated);
            if (!c.usable || !evaluated) {
                EXPECT_TRUE(std::isnan(c.snrDb));
                EXPECT_FALSE(c.meets);
                continue;
            }
            ++usableHours;
            EXPECT_NEAR(c.snrDb, s.evaluation.UrovSigHour[static_cast<size_t>(h)], 0.01);
            EXPECT_NEAR(c.reliability, s.evaluation.VerSwHour[static_cast<size_t>(h)], 0.01);
            EXPECT_EQ(c.meets,
                      StrToFloatAny(FloatToStrF(s.evaluation.UrovSigHour[size_t(h)], 4, 2)) >=
                          StrToFloatAny(form.TreburmSign_Schum));
        }
        usableTotal_ += usableHours;
    }

    void expectPlanEqualsForecast(const CoordinateTexts& coords, double minKm, double maxKm) {
        const PathRequest request = PathRequestOfForm(
            formFor(coords, "3.5"),
            std::vector<double>(kPlannerBandsMHz.begin(), kPlannerBandsMHz.end()));
        const PathPlan plan = planner_->plan(request);
        EXPECT_GT(plan.distanceKm, minKm);
        EXPECT_LT(plan.distanceKm, maxKm);
        ASSERT_EQ(plan.bands.size(), 8u);
        for (size_t b = 0; b < 8; ++b)
            expectBandEqualsForecast(formFor(coords, kBandTexts[b]), plan.bands[b], plan);
    }

    std::unique_ptr<PathPlanner> planner_;
    std::unique_ptr<ReferenceDatabase> db_;
    int usableTotal_ = 0;
};

}  // namespace

TEST_F(PlannerAgainstForecast, DefaultPathEveryBandEveryHour) {
    expectPlanEqualsForecast(FormTexts{}.coords, 500, 1000);
    // A December day on 700 km: the low bands work; otherwise the test proves little.
    EXPECT_GT(usableTotal_, 24);
}

TEST_F(PlannerAgainstForecast, LongSouthWesternPathEveryBandEveryHour) {
    // Moscow to Buenos Aires, 34°36′ S 58°23′ W: the sign sits on the degree
    // field and covers the minutes; over 13000 km, five hops, two control
    // points.
    CoordinateTexts c = FormTexts{}.coords;
    c.lat1grad = "-34", c.lat1min = "36", c.long1grad = "-58", c.long1min = "23";
    expectPlanEqualsForecast(c, 6000, 20000);
    EXPECT_GT(usableTotal_, 10);
}

TEST_F(PlannerAgainstForecast, CoverageCellEqualsTheForecastToItsCentre) {
    CoverageRequest request;
    request.link = PathRequestOfForm(formFor(FormTexts{}.coords, "14"), {14.0});
    request.hourUT = 12;
    request.stepDeg = 30;  // 6 × 12 cells, centres on whole degrees
    const std::atomic<bool> never{false};
    const CoverageGrid grid = ComputeCoverage(*planner_, request, never, {}, 2);
    ASSERT_EQ(grid.cells.size(), 72u);
    ASSERT_FALSE(grid.cancelled);

    // Cells of every kind: usable near and far, a southern-western one, and
    // one above the MUF.
    int checked = 0, usable = 0;
    for (const CoverageCell& cell : grid.cells) {
        const bool interesting = (cell.latDeg == 45 && cell.lonDeg == 15) ||
                                 (cell.latDeg == -45 && cell.lonDeg == -45) ||
                                 (cell.latDeg == 15 && cell.lonDeg == 75) ||
                                 (cell.latDeg == -75 && cell.lonDeg == 165);
        if (!interesting) continue;
        SCOPED_TRACE(std::to_string(cell.latDeg) + ", " + std::to_string(cell.lonDeg));
        CoordinateTexts c = FormTexts{}.coords;
        const DegreeMinuteTexts lat = desGradToGrMin(cell.latDeg),
                                lon = desGradToGrMin(cell.lonDeg);
        c.lat1grad = lat.degrees, c.lat1min = lat.minutes;
        c.long1grad = lon.degrees, c.long1min = lon.minutes;
        RecordingSink sink;
        ModelProgram model(kProgDir);
        ForecastEngine engine(model, db_.get(), sink);
        engine.btnDolgosrPrognozClick(formFor(c, "14"));
        ASSERT_TRUE(engine.outcome() == ForecastOutcome::Completed ||
                    engine.outcome() == ForecastOutcome::Impossible);
        const ForecastState& s = engine.state();
        EXPECT_NEAR(cell.link.muf, s.IonoOtr1[12].MUF, 0.01);
        bool evaluated = false;
        for (const MemUrovRow& row : s.evaluation.MemUrov) evaluated |= row.Tsw == "12:00";
        EXPECT_EQ(cell.link.usable, evaluated && engine.outcome() == ForecastOutcome::Completed);
        if (cell.link.usable) {
            ++usable;
            EXPECT_NEAR(cell.link.snrDb, s.evaluation.UrovSigHour[12], 0.01);
            EXPECT_NEAR(cell.link.reliability, s.evaluation.VerSwHour[12], 0.01);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    EXPECT_GE(usable, 1);
}

TEST_F(PlannerAgainstForecast, OneHourCellEqualsTheWholeDayPlan) {
    // The coverage map computes the ionosphere of one hour only; each hour
    // is computed on its own, so the cell is the plan's hour.
    PathRequest request = PathRequestOfForm(formFor(FormTexts{}.coords, "7.0"), {7.0});
    request.rxLatDeg = 40.5, request.rxLonDeg = -74.25;  // a multi-hop path
    const PathPlan plan = planner_->plan(request);
    for (int h : {0, 5, 11, 17, 23}) {
        const HourCell c = planner_->cell(request, h);
        const HourCell& p = plan.bands[0].hours[static_cast<size_t>(h)];
        EXPECT_EQ(c.muf, p.muf) << h;
        EXPECT_EQ(c.usable, p.usable) << h;
        if (p.usable) {
            EXPECT_EQ(c.snrDb, p.snrDb) << h;
        }
    }
}

TEST(InProcessIonosphere, SameNumbersAsTheModelProgram) {
    if (!programFolderReady()) GTEST_SKIP() << "no model program in " << kProgDir;
    // Northern, southern-western, a hand-entered sunspot number, a date
    // between two month middles.
    const ModelRequestTexts requests[] = {
        {53.5, 41.7, 2026, 12, "12", true, ""},
        {-34.6, -58.4, 2026, 6, "21", true, ""},
        {-12.25, 130.9, 2025, 3, "01", false, "85"},
        {71.0, -156.8, 2026, 9, "30", true, ""},
    };
    ModelProgram program(kProgDir);
    InProcessIonosphere inProcess(kProgDir + "DATA");
    for (const ModelRequestTexts& r : requests) {
        SCOPED_TRACE(std::to_string(r.LatOtr) + ", " + std::to_string(r.LongOtr));
        IonoTable byProgram{}, byLibrary{};
        ModelRunState programState, libraryState;
        ASSERT_EQ(program.IRI_2007(r, byProgram, programState), 0) << programState.failureReason;
        ASSERT_EQ(inProcess.IRI_2007(r, byLibrary, libraryState), 0);
        EXPECT_EQ(libraryState.Memo1, programState.Memo1);  // the whole report
        InProcessIonosphere::Hours fast;
        ASSERT_TRUE(inProcess.hours(r, 0, 24, fast).reason.empty());
        EXPECT_EQ(fast.DipOtr, programState.DipOtr);
        EXPECT_EQ(fast.Rz12Model, programState.Rz12Model);
        for (size_t k = 0; k < 25; ++k) {
            EXPECT_EQ(byLibrary[k].foF2, byProgram[k].foF2) << k;
            EXPECT_EQ(fast.table[k].foF2, byProgram[k].foF2) << k;
            EXPECT_EQ(fast.table[k].foE, byProgram[k].foE) << k;
            EXPECT_EQ(fast.table[k].M3000F2, byProgram[k].M3000F2) << k;
        }
    }
}

TEST(InProcessIonosphere, RefusesWhatTheModelRefuses) {
    InProcessIonosphere inProcess(kProgDir + "DATA");
    InProcessIonosphere::Hours h;
    // Before the built-in solar cycle and the index file: the date is refused.
    const auto refusal = inProcess.hours({50, 30, 1900, 1, "15", true, ""}, 0, 24, h);
    EXPECT_TRUE(refusal.inputRefused);
    EXPECT_NE(refusal.reason.find("1958"), std::string::npos) << refusal.reason;
}

TEST(CoverageGrid, CellsAndCentres) {
    struct Case {
        double step;
        int rows, cols;
        double firstLat, firstLon, lastLat, lastLon;
    } const cases[] = {
        {2, 90, 180, -89, -179, 89, 179},
        {1, 180, 360, -89.5, -179.5, 89.5, 179.5},
        {30, 6, 12, -75, -165, 75, 165},
        // 7° does not divide the world: the last row is 5° high (85…90).
        {7, 26, 52, -86.5, -176.5, 87.5, 178.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const CoverageGrid g = EmptyCoverageGrid(c.step, 5);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.cols, c.cols);
        ASSERT_EQ(g.cells.size(), static_cast<size_t>(c.rows * c.cols));
        EXPECT_DOUBLE_EQ(g.cells.front().latDeg, c.firstLat);
        EXPECT_DOUBLE_EQ(g.cells.front().lonDeg, c.firstLon);
        EXPECT_DOUBLE_EQ(g.cells.back().latDeg, c.lastLat);
        EXPECT_DOUBLE_EQ(g.cells.back().lonDeg, c.lastLon);
        // Row-major from south-west: the second cell is east of the first.
        EXPECT_DOUBLE_EQ(g.cells[1].lonDeg - g.cells[0].lonDeg, std::min(c.step, 360.0));
    }
    EXPECT_EQ(EmptyCoverageGrid(2, 0).cells.size(), 16200u);
    EXPECT_THROW(EmptyCoverageGrid(0, 5), std::invalid_argument);
    EXPECT_THROW(EmptyCoverageGrid(2, 24), std::invalid_argument);
    EXPECT_THROW(EmptyCoverageGrid(2, -1), std::invalid_argument);
}

TEST(CoverageGrid, CancelStopsTheWorkersAndProgressEndsWithTheRun) {
    if (!programFolderReady()) GTEST_SKIP() << "no reference database in " << kProgDir;
    PathPlanner planner(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    CoverageRequest request;
    request.link = PathRequestOfForm(formFor(FormTexts{}.coords, "7.0"), {7.0});
    request.stepDeg = 10;  // 18 rows of 36
    std::atomic<bool> cancel{false};
    std::mutex m;
    std::vector<size_t> reports;
    std::atomic<bool> returned{false};
    bool calledAfterReturn = false;
    const CoverageGrid g = ComputeCoverage(
        planner, request, cancel,
        [&](size_t done, size_t total) {
            const std::lock_guard lock(m);
            calledAfterReturn |= returned.load();
            EXPECT_EQ(total, 18u * 36u);
            reports.push_back(done);
            if (reports.size() == 2) cancel = true;
        },
        2);
    returned = true;
    EXPECT_TRUE(g.cancelled);
    EXPECT_FALSE(calledAfterReturn);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_LT(reports.back(), 18u * 36u);  // stopped before the end
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GT(reports[i], reports[i - 1]);

    // The same run uncancelled reports every cell once.
    std::atomic<bool> never{false};
    size_t last = 0;
    const CoverageGrid whole = ComputeCoverage(
        planner, request, never, [&](size_t done, size_t) { last = done; }, 2);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(last, 18u * 36u);
}

TEST(CoverageGrid, ARefusedDateStopsTheRunWithTheReason) {
    if (!programFolderReady()) GTEST_SKIP() << "no reference database in " << kProgDir;
    PathPlanner planner(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    CoverageRequest request;
    request.link = PathRequestOfForm(formFor(FormTexts{}.coords, "7.0"), {7.0});
    request.link.year = 1900;
    request.stepDeg = 30;
    std::atomic<bool> never{false};
    try {
        ComputeCoverage(planner, request, never, {}, 2);
        FAIL() << "a date before 1958 was computed";
    } catch (const PathError& e) {
        EXPECT_TRUE(e.inputRefused());
    }
}

TEST(PathRequestOf, SignedDegreesAndHandSunspotNumber) {
    FormTexts f;
    f.coords = {"-0", "30", "-58", "23", "55", "32", "37", "35"};
    f.rbIRI = false;
    f.iriRz12 = "  ";
    f.DateSw1 = EncodeDate(2026, 6, 21) + 0.75;
    const PathRequest r = PathRequestOfForm(f, {14});
    EXPECT_DOUBLE_EQ(r.rxLatDeg, -0.5);  // the sign of «-0» covers the minutes
    EXPECT_DOUBLE_EQ(r.rxLonDeg, -(58 + 23 / 60.0));
    EXPECT_DOUBLE_EQ(r.txLatDeg, 55 + 32 / 60.0);
    EXPECT_EQ(r.year, 2026);
    EXPECT_EQ(r.month, 6);
    EXPECT_EQ(r.day, 21);
    ASSERT_TRUE(r.handRz12.has_value());
    EXPECT_EQ(*r.handRz12, 0);  // an empty hand entry is 0, as in the forecast
    EXPECT_DOUBLE_EQ(r.requiredSnrDb, 48);
    EXPECT_DOUBLE_EQ(r.requiredReliability, 0.8);
}

TEST(CoverageGrid, ACellOnTheOwnStationIsNoPathAndStopsNothing) {
    if (!programFolderReady()) GTEST_SKIP() << "no reference database in " << kProgDir;
    PathPlanner planner(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    CoverageRequest request;
    request.link = PathRequestOfForm(formFor(FormTexts{}.coords, "7.0"), {7.0});
    request.link.txLatDeg = 45, request.link.txLonDeg = 15;  // a cell's centre at 30° steps
    request.stepDeg = 30;
    const std::atomic<bool> never{false};
    const CoverageGrid grid = ComputeCoverage(planner, request, never, {}, 2);
    int usable = 0;
    for (const CoverageCell& c : grid.cells) {
        if (c.latDeg == 45 && c.lonDeg == 15) EXPECT_FALSE(c.link.usable);
        usable += c.link.usable;
    }
    EXPECT_GT(usable, 0);
    EXPECT_FALSE(grid.modelLine.empty());
}

TEST(CoverageContour, CrossesWhereTheReliabilityPassesTheLevel) {
    // Reliability rising eastward by 0.1 per 30° cell: the 0.45 level lies
    // half-way between the centres of 0.4 and 0.5, at −165 + 4.5·30 = −30°.
    CoverageGrid g = EmptyCoverageGrid(30, 12);
    for (CoverageCell& c : g.cells) {
        c.link.usable = true;
        c.link.reliability = (c.lonDeg + 165) / 30 * 0.1;
    }
    const std::vector<ContourSegment> line = CoverageContour(g, 0.45);
    ASSERT_EQ(line.size(), static_cast<size_t>(g.rows - 1));  // one piece per row gap
    for (const ContourSegment& s : line) {
        EXPECT_NEAR(s.lon1, -30, 1e-9);
        EXPECT_NEAR(s.lon2, -30, 1e-9);
        EXPECT_NEAR(std::fabs(s.lat2 - s.lat1), 30, 1e-9);
    }
    // A cell without a sky wave counts as 0: a lone good cell is ringed.
    CoverageGrid lone = EmptyCoverageGrid(30, 12);
    lone.cells[2 * 12 + 5].link = {12, 10, true, 20, 0.9, true};
    const std::vector<ContourSegment> ring = CoverageContour(lone, 0.8);
    EXPECT_EQ(ring.size(), 4u);
    for (const ContourSegment& s : ring) {
        // Every crossing lies where 0.9 falls to 0.8 toward the neighbour's 0:
        // a ninth of the 30° from the good cell's centre.
        const double d1 =
            std::hypot(s.lon1 - lone.cells[29].lonDeg, s.lat1 - lone.cells[29].latDeg);
        EXPECT_NEAR(d1, 30 * (1 - 0.8 / 0.9), 1e-9);
    }
    EXPECT_TRUE(CoverageContour(EmptyCoverageGrid(30, 12), 0.5).empty());
}
