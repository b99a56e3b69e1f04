/*
 * Runs GrafikVyvod, the daily link evaluation, over a synthetic ionosphere and checks its result
 * rows, charts and error messages. The fixture opens the reference database, wraps it in
 * LinkTables, fills fixed link inputs, derives latitude keys with LatidP and builds a 25-hour
 * table. In that table, foF2 and foE follow a cosine that peaks at noon. run() takes a list of
 * interval boundaries and returns the EvaluationOutput, while messages collect in sink_ and hourly
 * values in elev_. Tests change in_ or keys_ before run() to reach the failure paths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/number_text.h"
#include "ionosphere/reference_db.h"
#include "linkbudget/evaluation.h"

using namespace zorvanta;

namespace {

class Evaluation : public ::testing::Test {
  protected:
    // tables_ is built from db_, so db_ must be declared first, since members initialize in
    // declaration order.
    Evaluation() : db_(std::string(ZORVANTA_PROGDIR) + "dbPrognoz.sqlite"), tables_(db_) {
        in_ = {7.0, 711, 1, 53.6, 41.9, 79, 1.3, 51.47f, 45.9f, -140.42, 0.1, 2, 2, 3000, 20, 0.8};
        LatidP(70, 53.6, 12, keys_);
        for (int h = 0; h <= 24; ++h) {
            // A smooth day: foF2 from 3 to 9 MHz, foE from 0.5 to 2.5 MHz.
            const double day = std::cos((h - 12) * 3.14159265358979 / 12);
            table_[static_cast<size_t>(h)] = {3.0, 6 + 3 * day, std::max(0.5, 2.5 * day),
                                              10 + 5 * day};
        }
    }
    EvaluationOutput run(const std::vector<double>& otrezki) {
        EvaluationOutput out;
        // Each call starts from a fresh EvaluationOutput, but sink_ and elev_ are fixture members
        // and keep what earlier runs wrote unless cleared.
        GrafikVyvod(otrezki, table_, 50, 346, in_, keys_, tables_, sink_, elev_, out);
        return out;
    }
    ReferenceDatabase db_;
    LinkTables tables_;
    LinkInputs in_;
    LatidKeys keys_;
    IonoTable table_{};
    HourlyValues elev_{};
    RecordingSink sink_;
};

}  // namespace

TEST_F(Evaluation, WholeDayGivesTwentyFivePoints) {
    const EvaluationOutput out = run({0, 24});
    // The interval 0 to 24 gives one row per whole hour from 0 through 24 inclusive, hence 25.
    ASSERT_EQ(out.MemUrov.size(), 25u);
    EXPECT_TRUE(out.completed);
    const auto& points = out.ChartProcent1.series[0].points;
    ASSERT_EQ(points.size(), 25u);
    EXPECT_EQ(points[0].label, "00:00");
    // Only the two end points get hh:mm labels; inner points are labelled with the bare hour.
    EXPECT_EQ(points[1].label, "1");
    EXPECT_EQ(points[23].label, "23");
    EXPECT_EQ(points[24].label, "24:00");
    EXPECT_EQ(out.MemUrov[24].Tsw, "24:00");
    for (const MemUrovRow& row : out.MemUrov) EXPECT_EQ(row.OtrezWrem, 1);
    // The required ratio and reliability ride along.
    EXPECT_EQ(out.ChartProcent1.series[4].points[7].value, 20);
    EXPECT_EQ(out.Veroyatnost.series[1].points[7].value, 0.8);
    // The start point uses hour 0 exactly, the end point hour 24.
    EXPECT_DOUBLE_EQ(out.UrovSigHour[0], out.ChartProcent1.series[0].points[0].value);
    double best = 0;
    for (const auto& p : points) best = std::max(best, p.value);
    EXPECT_DOUBLE_EQ(out.MaxUrovSig, best);
    // The left axis top is the best ratio plus 20, rounded to a whole number.
    EXPECT_EQ(out.ChartProcent1.leftMax, std::nearbyint(best + 20));
    EXPECT_NE(elev_[12], 0);
}

TEST_F(Evaluation, PointsOfShortAndWholeHourIntervals) {
    // 5.4 h and 5.8 h become 05:24 and 05:48 (0.4·60 = 24, 0.8·60 = 48). The hourly array gets
    // values at hours 5 and 6, around the interval, and none at 7.
    EvaluationOutput out = run({5.4, 5.8});
    ASSERT_EQ(out.MemUrov.size(), 2u);
    EXPECT_EQ(out.MemUrov[0].Tsw, "05:24");
    EXPECT_EQ(out.MemUrov[1].Tsw, "05:48");
    EXPECT_NE(out.UrovSigHour[5], 0);
    EXPECT_NE(out.UrovSigHour[6], 0);
    EXPECT_EQ(out.UrovSigHour[7], 0);

    out = run({6, 9, 13.5, 15.25});
    // 6 to 9 gives its four whole hours. 13.5 to 15.25 gives its start, hours 14 and 15, and its
    // end. OtrezWrem numbers each row's interval from 1.
    ASSERT_EQ(out.MemUrov.size(), 4u + 4u);
    const char* times[] = {"06:00", "07:00", "08:00", "09:00", "13:30", "14:00", "15:00", "15:15"};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(out.MemUrov[i].Tsw, times[i]);
        EXPECT_EQ(out.MemUrov[i].OtrezWrem, i < 4 ? 1 : 2);
    }
    EXPECT_EQ(out.ChartProcent1.series[0].points[1].label, "7");
}

TEST_F(Evaluation, NoIntervalAndNegativeRatios) {
    EvaluationOutput out = run({});
    EXPECT_TRUE(out.MemUrov.empty());
    EXPECT_EQ(out.ChartProcent1.leftMin, 0);
    // With no rows the best ratio stays 0, so the axis spans 0 to 0 + 20.
    EXPECT_EQ(out.ChartProcent1.leftMax, 20);
    out = run({3.0});  // an unpaired boundary is no interval
    EXPECT_TRUE(out.MemUrov.empty());

    // At 1 mW every ratio is negative, so MaxUrovSig stays at its starting 0 while row 12 shows a
    // value below zero.
    in_.powerKw = 0.000001;  // 1 mW: every ratio below zero
    out = run({0, 24});
    EXPECT_EQ(out.MaxUrovSig, 0);
    EXPECT_LT(StrToFloatAny(out.MemUrov[12].UrovSig), 0);
}

TEST_F(Evaluation, FormatsOfTheResultTable) {
    const EvaluationOutput out = run({0, 24});
    ASSERT_EQ(out.MemUrov.size(), 25u);
    ASSERT_EQ(out.Veroyatnost.series[0].points.size(), 25u);
    for (size_t i = 0; i < out.MemUrov.size(); ++i) {
        const MemUrovRow& row = out.MemUrov[i];
        // Two decimals, both meaningful: the reliability is written to the
        // hundredth it has (0.73, not 0.70 rounded to one significant digit).
        EXPECT_EQ(row.UrovSig.size() - row.UrovSig.find('.'), 3u) << row.UrovSig;
        ASSERT_EQ(row.VerSw.size() - row.VerSw.find('.'), 3u) << row.VerSw;
        // Rounding to two decimals moves a value by at most half a hundredth, hence 0.005 plus a
        // margin for floating error.
        EXPECT_NEAR(StrToFloatAny(row.VerSw), out.Veroyatnost.series[0].points[i].value,
                    0.005 + 1e-9)
            << row.VerSw;
    }
}

TEST_F(Evaluation, FailuresStopWithTheirMessages) {
    // Dip class 7 has no row in the reference tables.
    keys_.DipClass = 7;  // no table row: the start point fails
    EvaluationOutput out = run({5.4, 8});
    ASSERT_EQ(sink_.messages().size(), 1u);
    EXPECT_EQ(sink_.messages()[0].kind, MessageKind::Warning);
    EXPECT_EQ(sink_.messages()[0].text, "18B02DA7. Ошибка при обработки данных.");
    EXPECT_FALSE(out.completed);
    EXPECT_TRUE(out.MemUrov.empty());

    sink_.clear();
    // LatidP restores a valid dip class before the next failure case.
    LatidP(70, 53.6, 12, keys_);
    in_.bandwidthHz = 0;  // the library refuses: its message, then the point's
    out = run({6, 9});
    ASSERT_EQ(sink_.messages().size(), 2u);
    EXPECT_EQ(sink_.messages()[0].text.substr(0, 9), "0CC0C922:");
    EXPECT_EQ(sink_.messages()[1].text, "18B02DA7. Ошибка при обработки данных.");

    sink_.clear();
    in_.bandwidthHz = 3000;
    in_.powerKw = -1;  // log of a negative power: an arithmetic fault
    out = run({6, 9});
    ASSERT_EQ(sink_.messages().size(), 1u);
    EXPECT_EQ(sink_.messages()[0].text.rfind("9F21B7DE: Ошибка вывода графиков.\r\n", 0), 0u);
}
