// The parsed numbers of a model data file, kept for the next process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "model/igrf.h"
#include "model/number_cache.h"
#include "model/numerical_maps.h"
#include "model/text_numbers.h"

using namespace zorvanta::model;
namespace fs = std::filesystem;

namespace {
const std::string kIri = ZORVANTA_SHARED_DATA "/iri";
}

// Two processes' worth of caches over one folder: the second takes the
// first one's numbers without parsing, until the source changes.
TEST(NumberCache, ParsesOnceUntilTheSourceChanges) {
    const fs::path dir =
        fs::temp_directory_path() / ("zorvanta-numbers-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string source = (dir / "ig_rz.dat").string();
    std::ofstream(source) << "1 2 3\n";
    int parses = 0;
    const NumberCache::Parse parse = [&](std::string_view text) {
        ++parses;
        return ParseNumberList(text);
    };
    const std::vector<double> first = {1, 2, 3};
    EXPECT_EQ(NumberCache((dir / "parsed").string()).numbers(source, "list", parse, 1024), first);
    EXPECT_EQ(NumberCache((dir / "parsed").string()).numbers(source, "list", parse, 1024), first);
    EXPECT_EQ(parses, 1);
    std::ofstream(source) << "4 5 6 7\n";
    const std::vector<double> second = {4, 5, 6, 7};
    EXPECT_EQ(NumberCache((dir / "parsed").string()).numbers(source, "list", parse, 1024), second);
    EXPECT_EQ(parses, 2);
    // A text that does not parse is never cached as numbers.
    std::ofstream(source) << "4 five\n";
    EXPECT_FALSE(NumberCache((dir / "parsed").string()).numbers(source, "list", parse, 1024));
    EXPECT_FALSE(NumberCache((dir / "parsed").string()).numbers(source, "list", parse, 1024));
    EXPECT_EQ(parses, 4);
    fs::remove_all(dir);
}

// The real files through the cache give what they give parsed: the maps of
// a month and the main field (rows of unequal length), first written, then read.
TEST(NumberCache, RealFilesReadBackAsParsed) {
    if (!fs::exists(kIri + "/ursi21.asc")) GTEST_SKIP() << "no model data in " << kIri;
    const fs::path dir = fs::temp_directory_path() / ("zorvanta-real-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const NumberCache cache(dir.string());
    std::string missing;
    const auto plain = LoadMonthMaps(std::vector<std::string>{kIri}, 12, {true}, missing);
    ASSERT_TRUE(plain);
    const auto plainField = MainField::ReadShc(kIri + "/IGRF14.SHC");
    ASSERT_TRUE(plainField);
    for (int pass = 0; pass < 2; ++pass) {
        const auto cached =
            LoadMonthMaps(std::vector<std::string>{kIri}, 12, {true}, missing, &cache);
        ASSERT_TRUE(cached) << pass;
        EXPECT_EQ(cached->foF2.coef, plain->foF2.coef) << pass;
        EXPECT_EQ(cached->m3000.coef, plain->m3000.coef) << pass;
        const auto field = MainField::ReadShc(kIri + "/IGRF14.SHC", &cache);
        ASSERT_TRUE(field) << pass;
        EXPECT_EQ(field->dip(55.5, 37.6, 300, 2026.9), plainField->dip(55.5, 37.6, 300, 2026.9));
        EXPECT_EQ(field->lastEpoch(), plainField->lastEpoch());
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    fs::remove_all(dir);
}

namespace {

// The map's sum written out term by term for one hour (ITU-R P.1239): the
// time series of each geographic function, mixed between the index levels,
// times the function at the point.
double directSum(const MapSet& set, double modipDeg, double latDeg, double lonDeg, double ut,
                 double index) {
    const double deg = 3.14159265358979323846 / 180, T = (15.0 * ut - 180.0) * deg;
    const int harmonics = (set.timeTerms - 1) / 2;
    const double w100 = index / 100.0, w0 = 1.0 - w100;
    const size_t level = static_cast<size_t>(set.timeTerms) * set.geoTerms;
    const double x = std::sin(modipDeg * deg), cosLat = std::cos(latDeg * deg);
    double value = 0;
    int g = 0;
    for (size_t q = 0; q < set.lonOrders.size(); ++q)
        for (int k = 0; k <= set.lonOrders[q]; ++k)
            for (int part = 0; part < (q == 0 ? 1 : 2); ++part, ++g) {
                const double* c0 = &set.coef[static_cast<size_t>(g) * set.timeTerms];
                const double* c1 = c0 + level;
                double t = w0 * c0[0] + w100 * c1[0];
                for (int j = 1; j <= harmonics; ++j)
                    t += (w0 * c0[2 * j - 1] + w100 * c1[2 * j - 1]) * std::sin(j * T) +
                         (w0 * c0[2 * j] + w100 * c1[2 * j]) * std::cos(j * T);
                double geo = std::pow(x, k);
                if (q > 0)
                    geo *= std::pow(cosLat, static_cast<double>(q)) *
                           (part == 0 ? std::cos(q * lonDeg * deg) : std::sin(q * lonDeg * deg));
                value += t * geo;
            }
    return value;
}

}  // namespace

// The hours of a map at one point, all at once, are the direct sum's.
TEST(MapAtPoint, EveryHourAsTheDirectSum) {
    if (!fs::exists(kIri + "/ursi21.asc")) GTEST_SKIP() << "no model data in " << kIri;
    std::string missing;
    const auto maps = LoadMonthMaps(std::vector<std::string>{kIri}, 6, {true}, missing);
    ASSERT_TRUE(maps);
    const struct {
        double modip, lat, lon, index;
    } points[] = {{62, 55.5, 37.6, 80}, {-10, -33.9, 151.2, 140}, {0, 1, -170, 0}};
    for (const auto& p : points) {
        const MapAtPoint foF2(maps->foF2, p.modip, p.lat, p.lon, p.index);
        const MapAtPoint m3000(maps->m3000, p.modip, p.lat, p.lon, p.index);
        for (double ut = 0; ut <= 24; ut += 0.5) {
            EXPECT_NEAR(foF2.at(ut), directSum(maps->foF2, p.modip, p.lat, p.lon, ut, p.index),
                        1e-9);
            EXPECT_NEAR(m3000.at(ut), directSum(maps->m3000, p.modip, p.lat, p.lon, ut, p.index),
                        1e-9);
        }
    }
}
