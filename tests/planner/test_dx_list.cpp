// "DX сейчас": every country of the country file at one hour, against the
// day planner of the same path.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "map/country_file.h"
#include "planner/dx_list.h"

using namespace zorvanta;

namespace {

// The database name is appended with no separator, so ZORVANTA_PROGDIR has to end in a path
// separator for both paths below to resolve.
const std::string kProgDir = ZORVANTA_PROGDIR;

// Every test starts from this one form, so lists and plans that are compared share its date,
// UrovPomeh and TreburmSign_Schum values.
FormTexts defaultForm() {
    FormTexts f;
    f.DateSw1 = EncodeDate(2026, 12, 12);
    f.UrovPomeh = -140.42;
    f.TreburmSign_Schum = "10";
    return f;
}

// A linear search by prefix that throws when nothing matches, so a missing entity fails the test
// with its prefix instead of reading past the list.
const DxEntry& entryOf(const DxList& list, const std::string& prefix) {
    for (const DxEntry& e : list.entries)
        if (e.prefix == prefix) return e;
    throw std::runtime_error("no entity " + prefix);
}

class DxListTest : public ::testing::Test {
  protected:
    // The whole fixture is skipped when the reference database is absent, so these tests pass only
    // vacuously on machines without it.
    void SetUp() override {
        if (!std::filesystem::exists(kProgDir + "dbPrognoz.sqlite"))
            GTEST_SKIP() << "no reference database in " << kProgDir;
        planner_ = std::make_unique<PathPlanner>(kProgDir + "DATA", kProgDir + "dbPrognoz.sqlite");
    }
    std::unique_ptr<PathPlanner> planner_;
    // A cancel flag that stays false, handed to every computation that must run to the end.
    const std::atomic<bool> never_{false};
};

}  // namespace

// The list must hold each country-file entity exactly once, with one of the seven continent codes
// and a non-empty country name.
TEST_F(DxListTest, EveryEntityOfTheCountryFileOnce) {
    const DxList list = ComputeDxList(*planner_, DxRequestOfForm(defaultForm(), 12), never_);
    EXPECT_FALSE(list.cancelled);
    EXPECT_EQ(list.entries.size(), CountryEntities().size());
    EXPECT_EQ(list.entries.size(), 346u);  // the generator's count of cty.dat's entities
    std::set<std::string> prefixes;
    const std::set<std::string> continents = {"AF", "AN", "AS", "EU", "NA", "OC", "SA"};
    for (const DxEntry& e : list.entries) {
        EXPECT_TRUE(prefixes.insert(e.prefix).second) << e.prefix;
        EXPECT_TRUE(continents.count(e.continent)) << e.prefix << " " << e.continent;
        EXPECT_FALSE(e.country.empty()) << e.prefix;
    }
    EXPECT_FALSE(list.modelLine.empty());
}

// Three countries on the short and the long path: each band at the hour is
// the day planner's cell of the same path, and the distance is the plan's.
TEST_F(DxListTest, EntitiesEqualTheDayPlannerAtTheHour) {
    // Four runs in all: short and long path, each at hours 3 and 12.
    for (const bool longPath : {false, true})
        for (const int hour : {3, 12}) {
            FormTexts form = defaultForm();
            form.longPath = longPath;
            const DxRequest request = DxRequestOfForm(form, hour);
            const DxList list = ComputeDxList(*planner_, request, never_);
            EXPECT_EQ(list.longPath, longPath);
            int usable = 0;
            for (const char* prefix : {"VK", "PY", "JA"}) {
                SCOPED_TRACE(std::string(prefix) + (longPath ? " long" : " short") + " hour " +
                             std::to_string(hour));
                const DxEntry& e = entryOf(list, prefix);
                // The request's own link with only the receiver moved to the entity's coordinates,
                // so the plan is exactly the day planner's view of that row.
                PathRequest path = request.link;
                path.rxLatDeg = e.latDeg;
                path.rxLonDeg = e.lonDeg;
                const PathPlan plan = planner_->plan(path);
                ASSERT_TRUE(e.hasPath);
                EXPECT_EQ(e.distanceKm, plan.distanceKm);
                EXPECT_EQ(plan.longPath, longPath);
                // There are always eight bands, and band b of the entry must equal the plan's cell
                // at index `hour` of band b.
                ASSERT_EQ(plan.bands.size(), 8u);
                for (size_t b = 0; b < 8; ++b) {
                    const HourCell& want = plan.bands[b].hours[static_cast<size_t>(hour)];
                    const HourCell& got = e.bands[b];
                    EXPECT_EQ(got.ut, hour);
                    EXPECT_EQ(got.usable, want.usable) << b;
                    EXPECT_EQ(got.meets, want.meets) << b;
                    EXPECT_DOUBLE_EQ(got.muf, want.muf) << b;
                    if (want.usable) {
                        ++usable;
                        EXPECT_DOUBLE_EQ(got.snrDb, want.snrDb) << b;
                        EXPECT_DOUBLE_EQ(got.reliability, want.reliability) << b;
                    } else {
                        EXPECT_TRUE(std::isnan(got.reliability)) << b;
                    }
                }
            }
            // The count runs over all three prefixes, so one usable band anywhere in a path and
            // hour is enough.
            EXPECT_GT(usable, 0);  // the comparison saw numbers, not only dashes
        }
}

TEST_F(DxListTest, TheOwnStationsCountryHasNoPath) {
    const CountryEntity* own = nullptr;
    for (const CountryEntity& e : CountryEntities())
        if (std::string(e.prefix) == "UA") own = &e;
    ASSERT_NE(own, nullptr);
    DxRequest request = DxRequestOfForm(defaultForm(), 12);
    // The transmitter is placed at UA's own coordinates, so UA's row has no path and no best band,
    // while VK still does, which shows the rest of the list is unaffected.
    request.link.txLatDeg = own->latDeg, request.link.txLonDeg = own->lonDeg;
    const DxList list = ComputeDxList(*planner_, request, never_);
    const DxEntry& e = entryOf(list, "UA");
    EXPECT_FALSE(e.hasPath);
    EXPECT_EQ(e.bestBand, -1);
    EXPECT_TRUE(entryOf(list, "VK").hasPath);
}

TEST_F(DxListTest, CancelStopsTheWorkersAndSaysSo) {
    // The flag is already set before the call, so the list must report cancellation and no entry
    // may have a path.
    const std::atomic<bool> cancel{true};
    const DxList list = ComputeDxList(*planner_, DxRequestOfForm(defaultForm(), 12), cancel);
    EXPECT_TRUE(list.cancelled);
    for (const DxEntry& e : list.entries) EXPECT_FALSE(e.hasPath);
}

TEST_F(DxListTest, ProgressCountsUpToTheWhole) {
    size_t last = 0, total = 0, calls = 0;
    // The callback must see `done` strictly rising, be called once per entity and end with done
    // equal to the total.
    ComputeDxList(
        *planner_, DxRequestOfForm(defaultForm(), 12), never_,
        [&](size_t done, size_t all) {
            EXPECT_GT(done, last);
            last = done, total = all, ++calls;
        },
        2);
    EXPECT_EQ(total, CountryEntities().size());
    EXPECT_EQ(last, total);
    EXPECT_EQ(calls, total);
}

// Ties on reliability fall to S/N and then to the lower band: in `tie` all three bands have 0.8,
// bands 4 and 7 beat band 2 with 14 dB, and band 4 wins as the lower one.
TEST(DxBestBand, HighestReliabilityBelowTheMuf) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto cell = [&](bool usable, double rel, double snr) {
        HourCell c;
        c.usable = usable;
        c.reliability = usable ? rel : nan;
        c.snrDb = usable ? snr : nan;
        return c;
    };
    struct Case {
        const char* name;
        std::array<HourCell, 8> bands;
        int best;
    };
    // `none` holds value-initialized cells, and the first case expects BestBand to answer -1 for
    // them.
    std::array<HourCell, 8> none{};
    std::array<HourCell, 8> one = none;
    one[5] = cell(true, 0.3, 5);
    std::array<HourCell, 8> several = none;
    several[1] = cell(true, 0.6, 12), several[3] = cell(true, 0.9, 18),
    several[6] = cell(true, 0.7, 25);
    std::array<HourCell, 8> tie = none;
    tie[2] = cell(true, 0.8, 10), tie[4] = cell(true, 0.8, 14), tie[7] = cell(true, 0.8, 14);
    const Case cases[] = {
        {"nothing below the MUF", none, -1},
        {"the only usable band", one, 5},
        {"reliability decides, not S/N", several, 3},
        {"a tie goes to the higher S/N, then the lower band", tie, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(BestBand(c.bands), c.best) << c.name;
}

// A has bestBand -1 and goes last despite any reliability. C (0.9) leads, and B and D (both 0.4)
// keep their input order, giving "CBDA".
TEST(DxSort, BestReliabilityFirstRowsWithoutABandLast) {
    std::vector<DxEntry> entries(4);
    const char* names[] = {"A", "B", "C", "D"};
    const int best[] = {-1, 0, 0, 0};
    const double rel[] = {0, 0.4, 0.9, 0.4};
    for (size_t i = 0; i < 4; ++i) {
        entries[i].prefix = names[i];
        entries[i].bestBand = best[i];
        entries[i].bands[0].usable = true;
        entries[i].bands[0].reliability = rel[i];
    }
    SortByBestReliability(entries);
    std::string order;
    for (const DxEntry& e : entries) order += e.prefix;
    EXPECT_EQ(order, "CBDA");  // equal reliabilities keep the file's order
}
