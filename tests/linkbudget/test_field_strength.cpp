#include <gtest/gtest.h>

#include <cmath>

#include "ionosphere/reference_db.h"
#include "linkbudget/field_strength.h"

using namespace zorvanta;

TEST(LatidP, Keys) {
    struct Case {
        double dip, lat;
        int month;
        int dipClass;
        const char* band;
        const char* season;
    };
    const Case cases[] = {
        {-37, 50, 1, 35, "47.5_52.5", "w"},  {9.99, -60, 3, 0, "57.5_62.5", "e"},
        {70, 77.5, 5, 70, ">75", "s"},       {69.99, 77.49, 8, 65, "72.5_77.5", "s"},
        {10, 42.5, 9, 10, "42.5_47.5", "e"}, {15, 0, 11, 15, "keep", "w"},
        {89, 90, 12, 70, ">75", "w"},        {12.5, 62.5, 4, 10, "62.5_67.5", "e"},
    };
    for (const Case& c : cases) {
        LatidKeys k;
        k.LatBandLh = "keep";
        LatidP(c.dip, c.lat, c.month, k);
        EXPECT_EQ(k.DipClass, c.dipClass) << c.dip;
        EXPECT_EQ(k.LatBandLh, c.band) << c.lat;
        EXPECT_EQ(k.TimeGodStr, c.season) << c.month;
        EXPECT_EQ(k.MonthUT, std::to_string(c.month));
    }
}

TEST(LatidP, ThreeHourColumns) {
    const std::pair<double, const char*> cases[] = {
        {0, "22_1"},   {0.5, "1_4"},    {3.99, "1_4"}, {4, "4_7"},   {9.5, "7_10"}, {10, "10_13"},
        {15, "13_16"}, {18.9, "16_19"}, {21, "19_22"}, {22, "22_1"}, {24, "22_1"}};
    for (const auto& [t, column] : cases) EXPECT_EQ(LhColumn(t), column) << t;
}

TEST(AbsorptionFactor, CapAndBranches) {
    EXPECT_NEAR(AbsorptionFactor(2.2), 1.0256, 0.0005);
    EXPECT_NEAR(AbsorptionFactor(0.9999999), 1.8140, 0.0005);
    EXPECT_NEAR(AbsorptionFactor(1.0), 1.9695, 0.0005);
}

namespace {

class LinkBudget : public ::testing::Test {
  protected:
    LinkBudget() : db_(std::string(ZORVANTA_PROGDIR) + "dbPrognoz.sqlite"), tables_(db_) {
        in_.Frab = 7.0;
        in_.Dalnost = 1500;
        in_.HopCount = 1;
        in_.LatOtr = 50;
        in_.LongOtr = 40;
        in_.SunZenithNoon = 60;
        in_.FGiro = 1.3;
        in_.LatPrm = 50;
        in_.LongPrm = 45;
        in_.UrovPomeh = -144.72;
        in_.powerKw = 0.1;
        in_.gainTxDb = 2;
        in_.gainRxDb = 2;
        in_.bandwidthHz = 3000;
        in_.requiredSnrDb = 20;
        in_.requiredReliability = 0.8;
        LatidP(65, in_.LatOtr, 6, keys_);
    }
    struct Run {
        double snr = -999, reliability = -999;
        int errorFlag = -1;
        LinkBudgetTrace trace;
        RecordingSink sink;
    };
    void run(Run& r, double t = 12, double foE = 3.0) {
        Epole(t, 172, 0.2, 50, foE, 12, in_, keys_, tables_, r.sink, r.snr, r.reliability,
              r.errorFlag, &r.trace);
    }
    ReferenceDatabase db_;
    LinkTables tables_;
    LinkInputs in_;
    LatidKeys keys_;
};

}  // namespace

TEST_F(LinkBudget, TablesAndLossesFollowTheKeys) {
    Run r;
    run(r, 12);
    EXPECT_EQ(r.errorFlag, 0);
    EXPECT_DOUBLE_EQ(r.trace.p, 0.703);       // Ppogl, dip class 65, June
    EXPECT_DOUBLE_EQ(r.trace.ATnoon, 214.0);  // ATnoon, class 65, June
    EXPECT_DOUBLE_EQ(r.trace.Lh, 1.5);        // Lh_2500, 47.5_52.5, summer, 10_13
    EXPECT_TRUE(std::isfinite(r.snr));
    EXPECT_GT(r.reliability, 0.0);

    in_.Dalnost = 2501;  // over 2500 km the other table
    Run longer;
    run(longer, 12);
    EXPECT_DOUBLE_EQ(longer.trace.Lh, 0.6);

    in_.LatOtr = 42.5;  // at or south of 42.5° no Lh
    Run south;
    run(south, 12);
    EXPECT_DOUBLE_EQ(south.trace.Lh, 0.0);
}

TEST_F(LinkBudget, ZenithLimitAndFormula) {
    Run night;
    in_.LatOtr = 80;
    in_.SunZenithNoon = 110;  // polar night: the noon factor sits at its floor
    LatidP(65, in_.LatOtr, 12, keys_);
    Epole(0, 355, 0.2, 50, 0.5, 12, in_, keys_, tables_, night.sink, night.snr, night.reliability,
          night.errorFlag, &night.trace);
    EXPECT_EQ(night.errorFlag, 0);
    EXPECT_DOUBLE_EQ(night.trace.zenith, 102.0);
    // Past 90° the noon cosine is negative and its fractional power has no
    // value: the factor takes its 0.02 floor, like the hour's own factor, so
    // Li = (1 + 0.0067·50)·sec i / (7 + 1.3)² · ATnoon(65, December) 103.1 ·
    // φ(2.2) = 10.159105 dB (tests/forecast/pinned/link_budget.py).
    EXPECT_NEAR(night.trace.Li, 10.159105, 1e-6);

    // foE = 0 makes the vertical-frequency ratio infinite: it is capped at 2.2
    // like any ratio above it, and the absorption is that of x = 2.2.
    Run noE;
    Epole(0, 355, 0.2, 50, 0.0, 12, in_, keys_, tables_, noE.sink, noE.snr, noE.reliability,
          noE.errorFlag, &noE.trace);
    EXPECT_EQ(noE.errorFlag, 0);
    EXPECT_TRUE(noE.sink.messages().empty());
    EXPECT_EQ(noE.trace.x, 2.2);
    EXPECT_NEAR(noE.trace.phi, 1.0256, 0.0001);
    EXPECT_NEAR(noE.trace.Li, 10.159105, 1e-6);
    EXPECT_NEAR(noE.snr, night.snr, 1e-4);

    // Received power from the budget: Pr = E + Gr − 20·log f − 107.2 and
    // E = 136.6 + Pt + 20·log f − Lb.
    Run day;
    run(day, 12);
    EXPECT_NEAR(day.trace.E, 136.6 + 10 * std::log10(0.1) + 20 * std::log10(7.0) - day.trace.Lb,
                1e-9);
    EXPECT_NEAR(day.trace.Pr, day.trace.E + 2 - 20 * std::log10(7.0) - 107.2, 1e-9);
    // The day's absorption is larger than the night's at the same point.
    Run midnight;
    run(midnight, 21.5);
    EXPECT_GT(day.trace.Li, midnight.trace.Li);
}

TEST_F(LinkBudget, HighLatitudeReceiverFlag) {
    // The flag changes the day-to-day deciles and so the S/N at p = 0.8.
    Run at60, above60;
    in_.LatPrm = 60.0f;
    run(at60);
    in_.LatPrm = 60.1f;
    run(above60);
    EXPECT_NE(at60.snr, above60.snr);
    Run south;
    in_.LatPrm = -70.0f;
    run(south);
    EXPECT_FLOAT_EQ(static_cast<float>(south.snr), static_cast<float>(at60.snr));
}

TEST_F(LinkBudget, LibraryFailureIsReportedAndLeavesResults) {
    in_.bandwidthHz = 0;
    Run r;
    run(r);
    EXPECT_EQ(r.errorFlag, 1);
    EXPECT_EQ(r.snr, -999);
    EXPECT_EQ(r.reliability, -999);
    ASSERT_EQ(r.sink.messages().size(), 1u);
    EXPECT_EQ(
        r.sink.messages()[0].text.rfind(
            "0CC0C922: Не найдена библиотека \"libsnoryx.so\"\r\nИли ошибка при ее выполнении!\r\n",
            0),
        0u);
}

TEST_F(LinkBudget, MissingTableRowSetsTheFlagQuietly) {
    keys_.DipClass = 7;  // no such class
    Run r;
    run(r);
    EXPECT_EQ(r.errorFlag, 1);
    EXPECT_TRUE(r.sink.messages().empty());
    EXPECT_EQ(r.snr, -999);
}
