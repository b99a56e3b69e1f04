// The soundings' readers, the kept day and what the views say of a
// correction. Fixtures in tests/forecast/soundings/ are written by the
// project in the published layouts their headings name.
#include "forecast/soundings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "forecast/todays_correction.h"
#include "geometry/number_text.h"
#include "ionosphere/muf.h"
#include "tests/forecast/fixed_ionosphere.h"

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

// Fixture folder, taken from the source tree so the tests find it whatever the working directory;
// it ends in a slash so file names can be appended directly.
const std::string kFixtures = std::string(ZORVANTA_SOURCE_DIR) + "/tests/forecast/soundings/";

DateTime at(int y, int mo, int d, int h, int mi) {
    return EncodeDate(y, mo, d) + (h * 60 + mi) / 1440.0;
}

// Splits text the way the readers receive it: a final newline adds no empty last line, an empty
// text gives no lines, and an empty line in the middle stays as an empty string.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// One wanted sounding; an empty M3000F2 means the reader must report none for that time.
struct Expected {
    DateTime ut;
    double foF2;
    std::optional<double> M3000F2;
};

// The size is asserted first so the indexing below stays in range; times are compared within 1e-6
// day (about 0.09 s), and M3000F2 within 1e-9 because wanted values such as 23.56 / 7.600 are
// themselves quotients.
void expectSoundings(const std::vector<Sounding>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(UtTimeText(want[i].ut));
        EXPECT_NEAR(got[i].ut, want[i].ut, 1e-6);
        EXPECT_DOUBLE_EQ(got[i].foF2, want[i].foF2);
        // Presence is asserted before the value is dereferenced, so a missing M3000F2 stops this
        // sounding's checks instead of reading an empty optional.
        ASSERT_EQ(got[i].M3000F2.has_value(), want[i].M3000F2.has_value());
        if (want[i].M3000F2) {
            EXPECT_NEAR(*got[i].M3000F2, *want[i].M3000F2, 1e-9);
        }
    }
}

// A fresh folder per test: mkdtemp fills in the XXXXXX of the template, and the destructor removes
// the folder with everything left in it.
class TempDir {
  public:
    TempDir() {
        char name[] = "/tmp/zorvanta-soundings-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~TempDir() { fs::remove_all(path_); }
    // Lets a test write dir / "name" for a file inside the folder.
    std::string operator/(const std::string& n) const { return path_ + "/" + n; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Binary mode stores the text byte for byte; the temporary stream is flushed and closed at the end
// of the statement, before the next read.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

// Each layout through its reader: times, foF2, M(3000)F2 (given, or
// MUF(D)/foF2), rows without foF2 passed over, the station's place.
TEST(SoundingTables, LayoutsReadByTheirHeaders) {
    // The third row has no M3000F2 of its own, so it is derived from MUF(D)/foF2: 23.56 / 7.600 ≈
    // 3.1.
    const SoundingSeries didbase = ReadSoundingFile(kFixtures + "didbase_listing.txt");
    expectSoundings(didbase.soundings, {{at(2024, 3, 10, 8, 0), 7.225, 3.210},
                                        {at(2024, 3, 10, 8, 15), 7.400, 3.150},
                                        {at(2024, 3, 10, 8, 45), 7.600, 23.56 / 7.600},
                                        {at(2024, 3, 10, 9, 0), 7.810, 3.050}});
    ASSERT_TRUE(didbase.station);
    EXPECT_EQ(didbase.station->name, "MOSCOW");
    EXPECT_DOUBLE_EQ(didbase.station->latDeg, 55.5);
    EXPECT_DOUBLE_EQ(didbase.station->lonDeg, 37.3);

    const SoundingSeries fixed = ReadSoundingFile(kFixtures + "fixed_columns_listing.txt");
    // Here every M3000F2 is a quotient, e.g. 20.5 / 6.85 ≈ 2.993; the 10:45 row has nothing to
    // divide, so it carries none.
    expectSoundings(fixed.soundings, {{at(2024, 12, 5, 10, 0), 6.85, 20.5 / 6.85},
                                      {at(2024, 12, 5, 10, 15), 6.90, 20.7 / 6.90},
                                      {at(2024, 12, 5, 10, 45), 7.05, std::nullopt},
                                      {at(2024, 12, 5, 11, 0), 7.20, 21.6 / 7.20}});
    ASSERT_TRUE(fixed.station);
    EXPECT_EQ(fixed.station->name, "Moscow");
    EXPECT_DOUBLE_EQ(fixed.station->latDeg, 55.75);
    EXPECT_DOUBLE_EQ(fixed.station->lonDeg, 37.62);
}

TEST(SoundingTables, SmallLayoutVariants) {
    // Each text is passed straight to ReadSoundingTable; in the last case the 55.0 row is dropped
    // whole, while the 00:15 row stays with no M3000F2.
    const struct {
        const char* name;
        const char* text;
        std::vector<Expected> want;
    } cases[] = {
        // A header without '#', "UT" for the time, date and time in two cells,
        // M(3000)F2 by that name, a southern station in the heading.
        {"UT column, two-cell times",
         "Station: Hobart 42.9S 147.3E\n"
         "UT                 foF2   M3000F2\n"
         "2024-06-01 00:00   5.10   2.95\n"
         "2024-06-01 00:15   5.20A  ///\n",
         {{at(2024, 6, 1, 0, 0), 5.10, 2.95}, {at(2024, 6, 1, 0, 15), 5.20, std::nullopt}}},
        // A duplicated time: the later row wins; a repeated header passes.
        {"duplicates and a repeated header",
         "#Time                 foF2\n"
         "2024-06-01T00:00Z     5.10\n"
         "2024-06-01T00:00Z     5.30\n"
         "#Time                 foF2\n"
         "2024-06-01T00:30Z     5.40\n",
         {{at(2024, 6, 1, 0, 0), 5.30, std::nullopt}, {at(2024, 6, 1, 0, 30), 5.40, std::nullopt}}},
        // Values no F2 layer has are misread fields, not soundings.
        {"implausible values",
         "Date       Time   foF2    M(D)\n"
         "01.06.2024 00:00  55.0    3.0\n"
         "01.06.2024 00:15  5.0     9.9\n",
         {{at(2024, 6, 1, 0, 15), 5.0, std::nullopt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSoundings(ReadSoundingTable(linesOf(c.text)).soundings, c.want);
    }
    // The first case is read again to check the heading's station: "42.9S" must become a negative
    // latitude.
    const SoundingSeries south = ReadSoundingTable(linesOf(cases[0].text));
    ASSERT_TRUE(south.station);
    EXPECT_DOUBLE_EQ(south.station->latDeg, -42.9);
    EXPECT_EQ(south.station->name, "Hobart");
}

// A page that is no listing, a header without rows: refused with a reason.
TEST(SoundingTables, BrokenTablesAreRefusedWithAReason) {
    // Reasons are substrings of the Russian messages: one says there is no header line, the other
    // that there is not a single row; matching a substring leaves the rest of the wording free.
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"an error page", "<html><body>404 Not Found</body></html>\n", "нет строки заголовка"},
        {"the panel's old text", "row 1\nrow 2\nrow 3\n", "нет строки заголовка"},
        {"a header alone", "#Time  CS  foF2 QD\n", "нет ни одной строки"},
        {"rows without a readable time", "Time foF2\nnoon 5.0\nlater 6.0\n", "нет ни одной строки"},
        {"empty", "", "нет строки заголовка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A return without a throw fails the case; only SoundingReadError is caught, so any other
        // exception type fails the test as well.
        try {
            // The same entry point reads the command-line CSV below, so a broken table must not be
            // taken for that layout either.
            ReadSoundings(linesOf(c.text));
            ADD_FAILURE() << "read";
        } catch (const SoundingReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The first line names the station as latitude, longitude and name; a negative longitude is
// accepted, and blank and other '#' lines are skipped.
TEST(SoundingCsv, ReadsTheCommandsLayout) {
    const SoundingSeries s =
        ReadSoundings(linesOf("# station 55.47 -37.3 Москва\n"
                              "2024-12-05T10:00Z,6.85,2.99\n"
                              "\n"
                              "# a comment\n"
                              "2024-12-05T09:45Z,6.70\n"
                              "2024-12-05T10:00Z,6.95,3.01\n"));
    ASSERT_TRUE(s.station);
    EXPECT_DOUBLE_EQ(s.station->latDeg, 55.47);
    EXPECT_DOUBLE_EQ(s.station->lonDeg, -37.3);
    EXPECT_EQ(s.station->name, "Москва");
    // By time; of two soundings at 10:00 the later line is kept.
    expectSoundings(s.soundings, {{at(2024, 12, 5, 9, 45), 6.70, std::nullopt},
                                  {at(2024, 12, 5, 10, 0), 6.95, 3.01}});
}

TEST(SoundingCsv, EveryBadLineIsNamed) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"2024-12-05T10:00Z,6.85\n", "строка 1: первая строка должна быть"},
        {"# station 95 37\n", "строка 1: координаты станции"},
        {"# station 55 abc\n", "строка 1: координаты станции"},
        {"# station 55 37\n2024-12-05T10:00Z,6.85\n10:15,6.9\n", "строка 3: неверное время"},
        {"# station 55 37\n2024-13-05T10:00Z,6.85\n", "строка 2: неверное время"},
        {"# station 55 37\n2024-12-05T10:00Z,0.1\n", "строка 2: foF2"},
        {"# station 55 37\n2024-12-05T10:00Z,шесть\n", "строка 2: foF2"},
        {"# station 55 37\n2024-12-05T10:00Z,6.8,7.5\n", "строка 2: M3000F2"},
        {"# station 55 37\n2024-12-05T10:00Z\n", "строка 2: нужно"},
        {"# station 55 37\n2024-12-05T10:00Z,6.8,3,4\n", "строка 2: нужно"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadSoundingCsv(linesOf(c.text));
            ADD_FAILURE() << "read";
        } catch (const SoundingReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The link points at a file that reads fine on its own, so only the kind of path can make it fail;
// the empty name gives the folder path with a trailing slash, a folder rather than a file.
TEST(SoundingFiles, OnlyRegularFilesOfTheirSize) {
    TempDir dir;
    writeFile(dir / "good.csv", "# station 55 37\n2024-12-05T10:00Z,6.85\n");
    fs::create_symlink(dir / "good.csv", dir / "link.csv");
    ::mkfifo((dir / "pipe").c_str(), 0600);
    // Ten bytes over kMaxSoundingFileBytes, so the size limit alone refuses it.
    writeFile(dir / "huge.txt", std::string(kMaxSoundingFileBytes + 10, 'x'));
    EXPECT_EQ(ReadSoundingFile(dir / "good.csv").soundings.size(), 1u);
    for (const char* name : {"link.csv", "pipe", "huge.txt", "missing.csv", ""}) {
        SCOPED_TRACE(name);
        // A pipe must be refused at once, not waited on.
        EXPECT_THROW(ReadSoundingFile(dir / name), SoundingReadError);
    }
}

// SaveSoundingFile returns a reason only on failure, which is why success is checked with
// EXPECT_FALSE.
TEST(SoundingFiles, SavedDayReadsBackAndLeavesNoTemporaryFile) {
    TempDir dir;
    const SoundingStation station{"Москва", 55.47, 37.31};
    const std::vector<Sounding> day = {{at(2024, 12, 5, 9, 45), 6.7, std::nullopt},
                                       {at(2024, 12, 5, 10, 0), 6.95, 3.01}};
    const std::string path = dir / "sub/soundings.csv";
    // The "sub" folder does not exist yet, so this first save must create it; the second save must
    // then replace the empty day.
    EXPECT_FALSE(SaveSoundingFile(path, station, {}));   // the folder is made
    EXPECT_FALSE(SaveSoundingFile(path, station, day));  // replaces the first
    const SoundingSeries back = ReadSoundingFile(path);
    ASSERT_TRUE(back.station);
    EXPECT_EQ(back.station->name, "Москва");
    EXPECT_DOUBLE_EQ(back.station->latDeg, 55.47);
    expectSoundings(back.soundings, {{day[0].ut, 6.7, std::nullopt}, {day[1].ut, 6.95, 3.01}});
    size_t files = 0;
    // Counting every entry in the folder: exactly one means nothing but the saved file is left
    // after a save.
    for (const auto& e : fs::directory_iterator(dir / "sub")) ++files, (void)e;
    EXPECT_EQ(files, 1u);
    // A folder that cannot be written: the reason, and nothing left behind.
    ::chmod((dir / "sub").c_str(), 0500);
    // The superuser ignores the 0500 mode and could still write, so the refusal is only checked
    // for other users.
    if (::geteuid() != 0) {
        const auto why = SaveSoundingFile(path, station, day);
        ASSERT_TRUE(why);
        EXPECT_NE(why->find("не удалось создать"), std::string::npos) << *why;
    }
    ::chmod((dir / "sub").c_str(), 0700);
}

// The kept day: old soundings go, a fresh reading of a time replaces the
// kept one, the future beyond a quarter hour is not a sounding.
TEST(SoundingDay, KeepsTheLastTwentyFourHours) {
    // At 12:00 on 5 Dec, the 11:45 sounding of the day before is 24 h 15 min old and goes, while
    // 12:00 of the day before, exactly 24 h old, stays.
    const DateTime now = at(2024, 12, 5, 12, 0);
    const std::vector<Sounding> kept = {{at(2024, 12, 4, 11, 45), 5.0, std::nullopt},
                                        {at(2024, 12, 4, 12, 0), 5.1, std::nullopt},
                                        {at(2024, 12, 5, 11, 0), 6.0, std::nullopt}};
    // The 11:00 reading replaces the kept 6.0 with 6.2; 12:10 lies 10 minutes ahead and is kept,
    // 12:30 lies 30 minutes ahead and is dropped.
    const std::vector<Sounding> fresh = {{at(2024, 12, 5, 11, 0), 6.2, std::nullopt},
                                         {at(2024, 12, 5, 12, 10), 6.3, std::nullopt},
                                         {at(2024, 12, 5, 12, 30), 6.4, std::nullopt}};
    expectSoundings(KeepLastDay(kept, fresh, now), {{at(2024, 12, 4, 12, 0), 5.1, std::nullopt},
                                                    {at(2024, 12, 5, 11, 0), 6.2, std::nullopt},
                                                    {at(2024, 12, 5, 12, 10), 6.3, std::nullopt}});
}

// Seconds count as a fraction of a day (30 s is 30/86400); an impossible date, hour 25, a date
// alone or a time alone all give no time.
TEST(SoundingTimes, TextBothWays) {
    const struct {
        const char* text;
        std::optional<DateTime> want;
    } cases[] = {
        {"2024-12-05T10:15Z", at(2024, 12, 5, 10, 15)},
        {"2024-12-05T10:15:30.000Z", at(2024, 12, 5, 10, 15) + 30 / 86400.0},
        {"2024-12-05 10:15", at(2024, 12, 5, 10, 15)},
        {"2024-02-30T10:15Z", std::nullopt},
        {"2024-12-05T25:00Z", std::nullopt},
        {"2024-12-05", std::nullopt},
        {"10:15", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = ReadUtTime(c.text);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (c.want) {
            EXPECT_NEAR(*got, *c.want, 1e-7);
        }
    }
    // Written times keep minutes only and end in Z.
    EXPECT_EQ(UtTimeText(at(2024, 12, 31, 23, 59)), "2024-12-31T23:59Z");
    EXPECT_EQ(UtTimeText(at(2024, 12, 5, 0, 0)), "2024-12-05T00:00Z");
}

// 86.6 is shown rounded as 87; the noun after the count takes different endings for 12 and for 21.
TEST(TodaysCorrection, TextsSayWhatWasCorrected) {
    EffectiveSunspot e;
    e.rz12 = 86.6;
    e.used = 12;
    e.lastUT = at(2024, 12, 5, 10, 15);
    e.station = "Москва";
    EXPECT_EQ(EffectiveSunspotText(e),
              "эффективное число Вольфа 87 по 12 зондированиям, Москва, последнее 10:15 UT");
    e.used = 21;
    EXPECT_EQ(EffectiveSunspotText(e),
              "эффективное число Вольфа 87 по 21 зондированию, Москва, последнее 10:15 UT");
    // Only the manually set Rz12 part of the index section is replaced by the text; the IG12 and
    // F10.7 parts are kept as they were.
    EXPECT_EQ(CorrectedModelLine("Модель: карты URSI-88; Индекс: Rz12 задан вручную, IG12 по "
                                 "Rz12, F10.7 по Rz12",
                                 e),
              "Модель: карты URSI-88; Индекс: эффективное число Вольфа 87 по 21 зондированию, "
              "Москва, последнее 10:15 UT, IG12 по Rz12, F10.7 по Rz12");
    // With a note and no effective number, the model line is returned unchanged and the text gives
    // the reason after a prefix saying there is no correction.
    EffectiveSunspot none;
    none.note = "за последние сутки 2 зондирований, нужно не меньше 3";
    EXPECT_EQ(CorrectedModelLine("Модель: x; Индекс: y", none), "Модель: x; Индекс: y");
    EXPECT_EQ(EffectiveSunspotText(none),
              "поправки по зондированиям нет: за последние сутки 2 зондирований, нужно не "
              "меньше 3");
}

TEST(TodaysCorrection, AppliesToTodayAndTomorrowUT) {
    // Ten minutes before midnight on 31 Dec, the next UT day is already in the next year; the day
    // before and the same date a year later do not count.
    const DateTime now = at(2024, 12, 31, 23, 50);
    const struct {
        int y, m, d;
        bool applies;
    } cases[] = {{2024, 12, 31, true},
                 {2025, 1, 1, true},
                 {2025, 1, 2, false},
                 {2024, 12, 30, false},
                 {2025, 12, 31, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CorrectionAppliesTo(c.y, c.m, c.d, now), c.applies) << c.y << c.m << c.d;
}

// Measured soundings equal to the forecast's own hour values give the
// forecast's own MUF at those hours; a far station gives no points and
// says why.
TEST(TodaysCorrection, MeasuredMufUsesTheForecastsFormula) {
    // Hour values rise in a straight line, e.g. at h = 10 M3000F2 is 3.0 and foF2 is 6.0, so each
    // hour differs from the others.
    FixedIonosphere source;
    IonoTable day{};
    for (size_t h = 0; h < 25; ++h)
        day[h] = {2.8 + 0.02 * static_cast<double>(h), 4 + 0.2 * static_cast<double>(h), 1.5, 0};
    source.tables = {day};
    PathRequest r;
    r.txLatDeg = 55.53, r.txLonDeg = 37.58;  // Moscow
    r.rxLatDeg = 51.47, r.rxLonDeg = 45.9;   // Saratov
    r.year = 2024, r.month = 12, r.day = 5;
    r.frequenciesMHz = {7.0};
    const PathIonosphere path = ComputePathIonosphere(r, source);
    std::vector<Sounding> soundings;
    // The soundings copy the first control point's own hour values, so the measured MUF must match
    // that point's MUF to 1e-9.
    for (int h : {6, 10, 14}) {
        const TIonoHour& v = path.IonoOtr1[static_cast<size_t>(h)];
        soundings.push_back({at(2024, 12, 5, h, 0), v.foF2, v.M3000F2});
    }
    // Of the two extra soundings, one lacks M3000F2 and one falls on the next date, so neither
    // adds a point and exactly three remain.
    soundings.push_back({at(2024, 12, 5, 12, 0), 7.0, std::nullopt});  // no M: no MUF
    soundings.push_back({at(2024, 12, 6, 12, 0), 7.0, 3.0});           // another date
    const MeasuredMufs near = MeasuredPathMufs(path, {"Москва", 55.47, 37.31}, soundings);
    EXPECT_TRUE(near.near);
    ASSERT_EQ(near.points.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const int h = std::array{6, 10, 14}[i];
        EXPECT_NEAR(near.points[i].hourUT, h, 1e-6);
        EXPECT_NEAR(near.points[i].mufMHz, path.IonoOtr1[static_cast<size_t>(h)].MUF, 1e-9);
    }
    // Rome is more than 1500 km from the path, so it yields no points, only a distance and a note
    // that gives the reason.
    const MeasuredMufs far = MeasuredPathMufs(path, {"Рим", 41.9, 12.5}, soundings);
    EXPECT_FALSE(far.near);
    EXPECT_TRUE(far.points.empty());
    EXPECT_GT(far.stationDistanceKm, 1500);
    EXPECT_NE(far.note.find("дальше 1500 км"), std::string::npos) << far.note;

    // Series 6 holds the measured points as triangles labelled HH:MM, series 7 the 25 hourly
    // median values; the left axis must reach at least 32 so a median of 30 MHz fits.
    ChartView chart = MakeChartOper1();
    TodayLayers layers;
    layers.measured = near;
    layers.medianMuf = std::array<double, 25>{};
    layers.medianMuf->fill(30);
    AddTodayLayers(chart, layers);
    EXPECT_TRUE(chart.series[6].visible);
    EXPECT_EQ(chart.series[6].shape, PointShape::Triangle);
    EXPECT_EQ(chart.series[6].points.size(), 3u);
    EXPECT_NEAR(chart.series[6].points[1].hour, 10, 1e-6);
    EXPECT_EQ(chart.series[6].points[1].label, "10:00");
    EXPECT_EQ(chart.series[7].points.size(), 25u);
    EXPECT_TRUE(chart.series[7].visible);
    EXPECT_GE(chart.leftMax, 32);
}
