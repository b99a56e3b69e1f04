/*
 * Compares the compact coefficient model with the full monthly numerical maps read from the shared
 * data folder, and the built-in solar index with the index file. Both comparisons skip when their
 * files are absent. A grid sweep collects RMS differences: one set with the same modip from the
 * IGRF file, one with modip from the built-in field. A last test needs no files and checks the
 * shape of the built-in cycle forecast.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "model/compact_model.h"
#include "model/igrf.h"
#include "model/numerical_maps.h"
#include "model/solar_cycle.h"
#include "model/solar_index.h"

using namespace zorvanta::model;
namespace fs = std::filesystem;

namespace {

// Only these two map files mark the data as present; the field file and each month's maps are
// still asserted to load.
const std::string kIri = std::string(ZORVANTA_SHARED_DATA) + "/iri";
bool haveData() {
    return fs::exists(kIri + "/ccir11.asc") && fs::exists(kIri + "/ursi11.asc");
}

// Root mean square of the differences added so far; value() needs at least one add, since it
// divides by n.
struct Rms {
    double sum = 0;
    long n = 0;
    void add(double d) { sum += d * d, ++n; }
    double value() const { return std::sqrt(sum / n); }
};

}  // namespace

// Every 10° of latitude and 20° of longitude, all months, index levels 0,
// 50, 100 and 150, all 24 hours: the compact model against the full maps.
TEST(CompactModel, GlobalAccuracyAgainstTheMaps) {
    if (!haveData()) GTEST_SKIP() << "model data files not found in " << kIri;
    const auto igrf = MainField::ReadShc(kIri + "/IGRF14.SHC");
    ASSERT_TRUE(igrf);
    const MainField builtin = BuiltinField();
    const double year = 2020.0;
    Rms foF2, m3000, foF2Builtin, m3000Builtin, dip;
    for (int month = 1; month <= 12; ++month) {
        std::string missing;
        const auto maps = LoadMonthMaps(kIri, month, {true}, missing);
        ASSERT_TRUE(maps) << missing;
        for (double lat = -90; lat <= 90; lat += 10)
            for (double lon = -180; lon < 180; lon += 20) {
                // Modip at 300 km for 2020 comes from the file field (x) and the built-in field
                // (xb). The field does not change with month, so the dip difference is added only
                // in January, once per grid point.
                const double d = igrf->dip(lat, lon, 300, year), x = Modip(d, lat);
                const double db = builtin.dip(lat, lon, 300, year), xb = Modip(db, lat);
                if (month == 1) dip.add(db - d);
                // 19 latitudes × 18 longitudes × 12 months × 4 index levels × 24 hours gives
                // 393,984 differences in each foF2 and M(3000) RMS.
                for (double index : {0.0, 50.0, 100.0, 150.0})
                    for (int ut = 0; ut < 24; ++ut) {
                        const double f = EvaluateMap(maps->foF2, x, lat, lon, ut, index);
                        const double m = EvaluateMap(maps->m3000, x, lat, lon, ut, index);
                        foF2.add(EvaluateCompact(CompactFoF2(), month, x, lat, lon, ut, index) - f);
                        m3000.add(EvaluateCompact(CompactM3000(), month, x, lat, lon, ut, index) -
                                  m);
                        foF2Builtin.add(
                            EvaluateCompact(CompactFoF2(), month, xb, lat, lon, ut, index) - f);
                        m3000Builtin.add(
                            EvaluateCompact(CompactM3000(), month, xb, lat, lon, ut, index) - m);
                    }
            }
    }
    std::printf("compact model against the maps (same modip): RMS foF2 %.3f MHz, M(3000)F2 %.4f\n",
                foF2.value(), m3000.value());
    std::printf(
        "with the built-in field as well: RMS foF2 %.3f MHz, M(3000)F2 %.4f; dip RMS %.2f deg\n",
        foF2Builtin.value(), m3000Builtin.value(), dip.value());
    // Only the same-modip errors have limits; the built-in-field RMS values are printed, not
    // checked.
    EXPECT_LE(foF2.value(), 0.6);
    EXPECT_LE(m3000.value(), 0.08);
    // Every built-in coefficient table counts toward one cap of 4000 numbers.
    const size_t count = CompactFoF2().values.size() + CompactM3000().values.size() +
                         BuiltinCycleParameters().size() + BuiltinIgFromRz().size() +
                         BuiltinRzCorrection().size() + BuiltinIgCorrection().size() +
                         BuiltinFieldCoefficients().size();
    std::printf("built-in coefficients in all: %zu\n", count);
    EXPECT_LE(count, 4000u);
}

// ReadIgRz gives nothing when the file cannot be read, and the test is then skipped. Each month
// from 1958 to 2025 must have a slot. Rz12 must stay within 15 of the file month by month, while
// IG12 only has its worst error reported.
TEST(BuiltinIndex, FollowsTheIndexFile) {
    const auto idx = ReadIgRz(kIri + "/ig_rz.dat");
    if (!idx) GTEST_SKIP() << "ig_rz.dat not found in " << kIri;
    double worstRz = 0, worstIg = 0;
    for (int year = 1958; year <= 2025; ++year)
        for (int month = 1; month <= 12; ++month) {
            const auto slot = idx->slot(year, month);
            ASSERT_TRUE(slot);
            const double e = std::fabs(BuiltinRz12(year, month) - idx->rz12[*slot]);
            EXPECT_LE(e, 15.0) << year << "-" << month;
            worstRz = std::max(worstRz, e);
            worstIg = std::max(worstIg, std::fabs(BuiltinIg12(year, month) - idx->ig12[*slot]));
        }
    std::printf("built-in index 1958-2025: worst Rz12 error %.1f, worst IG12 error %.1f\n", worstRz,
                worstIg);
}

TEST(BuiltinIndex, CurrentCycleDeclinesAndTheNextRises) {
    // Cycle 25 peaked about 2024-25; the next minimum lies near 2030-31.
    EXPECT_GT(BuiltinRz12(2025, 1), BuiltinRz12(2027, 1));
    EXPECT_GT(BuiltinRz12(2027, 1), BuiltinRz12(2029, 6));
    double minimum = 1e9;
    int minYear = 0;
    for (int y = 2026; y <= 2035; ++y)
        if (BuiltinRz12(y, 6) < minimum) minimum = BuiltinRz12(y, 6), minYear = y;
    EXPECT_GE(minYear, 2029);
    EXPECT_LE(minYear, 2032);
    EXPECT_LT(minimum, 25);
    EXPECT_GT(BuiltinRz12(2035, 12), minimum + 20);  // the rise of the next cycle
    for (int y = 1958; y <= 2040; ++y) EXPECT_GE(BuiltinRz12(y, 6), 0.0);
}
