// The effective sunspot number: soundings the model itself would make at a
// known number give that number back; lower soundings a lower number and a
// lower path MUF; noise, old, missing and duplicated soundings.
#include "planner/effective_sunspot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "geometry/number_text.h"

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

const SoundingStation kMoscow{"Москва", 55.47, 37.31};

DateTime at(int y, int mo, int d, int h, int mi) {
    return EncodeDate(y, mo, d) + (h * 60 + mi) / 1440.0;
}

// The models the fit is tried on: the URSI maps of the shared data, and the
// built-in compact model (a folder without maps).
std::unique_ptr<InProcessIonosphere> modelOf(const std::string& which) {
    if (which == "ursi") {
        const std::string iri = std::string(ZORVANTA_SHARED_DATA) + "/iri";
        if (!fs::exists(iri + "/ursi12.asc")) return nullptr;
        return std::make_unique<InProcessIonosphere>(iri);
    }
    static const std::string empty = [] {
        const std::string d = fs::temp_directory_path() / "zorvanta-no-maps";
        fs::create_directories(d);
        return d;
    }();
    return std::make_unique<InProcessIonosphere>(empty);
}

// The model's own foF2 and M(3000)F2 at the station at whole hours from
// `first` for `count` hours, at a hand sunspot number: what an ionosonde
// would measure on a day that is exactly the model's at that number.
std::vector<Sounding> modelSoundings(InProcessIonosphere& model, DateTime first, int count,
                                     double rz12) {
    std::vector<Sounding> out;
    for (int k = 0; k < count; ++k) {
        const DateTime t = first + k / 24.0;
        const CivilDate d = DecodeDate(std::floor(t + 1e-9));
        const int hour = static_cast<int>(std::lround((t - std::floor(t + 1e-9)) * 24));
        char day[4];
        std::snprintf(day, sizeof day, "%02d", d.day);
        InProcessIonosphere::Hours hours;
        const auto refusal =
            model.hours({kMoscow.latDeg, kMoscow.lonDeg, static_cast<std::uint16_t>(d.year),
                         static_cast<std::uint16_t>(d.month), day, false, FloatToStrSep(rz12, '.')},
                        hour, hour, hours);
        EXPECT_EQ(refusal.reason, "");
        const TIonoHour& v = hours.table[static_cast<size_t>(hour)];
        out.push_back({t, v.foF2, v.M3000F2});
    }
    return out;
}

// The path MUF of Moscow → Saratov at noon of a date at a hand number.
double noonPathMuf(InProcessIonosphere& model, int y, int m, int d, double rz12) {
    PathRequest r;
    r.txLatDeg = 55.53, r.txLonDeg = 37.58;
    r.rxLatDeg = 51.47, r.rxLonDeg = 45.9;
    r.year = y, r.month = m, r.day = d;
    r.frequenciesMHz = {7.0};
    r.handRz12 = rz12;
    return ComputePathIonosphere(r, model).IonoOtr1[10].MUF;
}

class EffectiveSunspotFit : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        model_ = modelOf(GetParam());
        if (!model_) GTEST_SKIP() << "no URSI maps in the shared data";
    }
    std::unique_ptr<InProcessIonosphere> model_;
};

// Two seasons, numbers from quiet to high: the soundings of the last day at
// every hour give the number back within ±3.
TEST_P(EffectiveSunspotFit, ModelsOwnSoundingsGiveTheirNumberBack) {
    const struct { int y, m, d; } dates[] = {{2024, 6, 20}, {2024, 12, 12}};
    for (const auto& date : dates)
        for (const double rz : {15.0, 80.0, 160.0}) {
            SCOPED_TRACE(std::to_string(date.m) + "/" + std::to_string(rz));
            const DateTime now = at(date.y, date.m, date.d, 12, 5);
            const auto soundings = modelSoundings(*model_, now - 23 / 24.0 - 5 / 1440.0, 24, rz);
            const EffectiveSunspot e = FitEffectiveSunspot(kMoscow, soundings, now, *model_);
            ASSERT_TRUE(e.rz12) << e.note;
            EXPECT_NEAR(*e.rz12, rz, 3);
            EXPECT_EQ(e.used, 24);
            EXPECT_LT(e.rmsMHz, 0.05);
            ASSERT_TRUE(e.lastUT);
            EXPECT_NEAR(*e.lastUT, at(date.y, date.m, date.d, 12, 0), 1e-6);
            EXPECT_EQ(e.station, "Москва");
            EXPECT_EQ(e.note, "");
        }
}

// A disturbed day: every foF2 20 % below the model's gives a clearly lower
// number, and the path's MUF at that number is lower too.
TEST_P(EffectiveSunspotFit, LowerSoundingsGiveALowerNumberAndMuf) {
    const DateTime now = at(2024, 12, 12, 12, 5);
    auto soundings = modelSoundings(*model_, now - 23 / 24.0 - 5 / 1440.0, 24, 100);
    const EffectiveSunspot median = FitEffectiveSunspot(kMoscow, soundings, now, *model_);
    for (Sounding& s : soundings) s.foF2 *= 0.8;
    const EffectiveSunspot disturbed = FitEffectiveSunspot(kMoscow, soundings, now, *model_);
    ASSERT_TRUE(median.rz12 && disturbed.rz12);
    EXPECT_LT(*disturbed.rz12, *median.rz12 - 25);
    const double mufMedian = noonPathMuf(*model_, 2024, 12, 12, *median.rz12);
    const double mufDisturbed = noonPathMuf(*model_, 2024, 12, 12, *disturbed.rz12);
    EXPECT_LT(mufDisturbed, 0.9 * mufMedian);
}

// ±5 % of scatter in the measurements keeps the number within ±10.
TEST_P(EffectiveSunspotFit, NoiseOfFivePercentKeepsItClose) {
    const DateTime now = at(2024, 6, 20, 18, 0);
    auto soundings = modelSoundings(*model_, now - 23 / 24.0, 24, 90);
    unsigned state = 12345;  // a fixed sequence: the same test every run
    for (Sounding& s : soundings) {
        state = state * 1103515245u + 12345u;
        const double u = ((state >> 8) & 0xFFFF) / 65535.0;  // 0…1
        s.foF2 *= 0.95 + 0.1 * u;
    }
    const EffectiveSunspot e = FitEffectiveSunspot(kMoscow, soundings, now, *model_);
    ASSERT_TRUE(e.rz12) << e.note;
    EXPECT_NEAR(*e.rz12, 90, 10);
    EXPECT_GT(e.rmsMHz, 0.05);
}

// Too few, too old, duplicated: no correction, and the note says why.
TEST_P(EffectiveSunspotFit, NoCorrectionWithoutRecentSoundings) {
    const DateTime now = at(2024, 12, 12, 12, 0);
    const auto day = modelSoundings(*model_, now - 30 / 24.0, 31, 60);     // 30 h ago … now
    const std::vector<Sounding> older(day.begin(), day.begin() + 6);       // 30 … 25 h ago
    const std::vector<Sounding> stale(day.begin() + 7, day.begin() + 24);  // 23 … 7 h ago
    const std::vector<Sounding> two(day.end() - 2, day.end());
    std::vector<Sounding> repeated(5, day.back());
    const struct {
        const char* name;
        std::vector<Sounding> soundings;
        int used;
        const char* note;
    } cases[] = {
        {"none", {}, 0, "за последние сутки 0 зондирований"},
        {"older than a day", older, 0, "за последние сутки 0 зондирований"},
        {"two", two, 2, "за последние сутки 2 зондирований"},
        {"one time five times", repeated, 1, "за последние сутки 1 зондирований"},
        {"none in the last six hours", stale, 17, "старше 6 часов"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EffectiveSunspot e = FitEffectiveSunspot(kMoscow, c.soundings, now, *model_);
        EXPECT_FALSE(e.rz12);
        EXPECT_EQ(e.used, c.used);
        EXPECT_NE(e.note.find(c.note), std::string::npos) << e.note;
    }
    // Old soundings beside recent ones are left out of the fit.
    std::vector<Sounding> mixed = day;
    mixed.erase(mixed.begin() + 6);                     // exactly a day old: on the edge
    for (size_t i = 0; i < 6; ++i) mixed[i].foF2 = 20;  // far off, and too old to count
    const EffectiveSunspot e = FitEffectiveSunspot(kMoscow, mixed, now, *model_);
    ASSERT_TRUE(e.rz12) << e.note;
    EXPECT_EQ(e.used, 24);
    EXPECT_NEAR(*e.rz12, 60, 3);
}

INSTANTIATE_TEST_SUITE_P(Models, EffectiveSunspotFit, ::testing::Values("ursi", "compact"));

}  // namespace
