/*
 * Loads a month's map coefficients from fixed-width text files and evaluates the maps at a point.
 * LoadMonthMaps always reads the CCIR file and splits it into foF2 and M(3000)F2 parts; in URSI
 * mode it takes foF2 from the URSI file instead. MapAtPoint mixes the two index levels and
 * computes the geographic functions once, so at() only sums the time series for each hour.
 */
#include "model/numerical_maps.h"

#include <cmath>
#include <numbers>

#include "geometry/number_text.h"
#include "model/number_cache.h"
#include "model/text_numbers.h"

namespace zorvanta::model {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;

std::string monthFile(const std::vector<std::string>& dirs, const char* stem, int month) {
    // Month 1 gives ccir11.asc, and month 12 gives ccir22.asc.
    return FindDataFile(dirs, stem + std::to_string(month + 10) + ".asc");
}
}  // namespace

MapSet EmptyFoF2Set() {
    // The geographic functions number 12 for order 0 and 2·(k+1) per higher order:
    // 12+24+18+10+4+2·4 = 76; for M(3000)F2 below, 7+16+12+6+4+2+2 = 49.
    return {13, 76, {11, 11, 8, 4, 1, 0, 0, 0, 0}, {}};
}
MapSet EmptyM3000Set() {
    return {9, 49, {6, 7, 5, 2, 1, 0, 0}, {}};
}

std::optional<std::vector<double>> ReadMapNumbers(const std::string& path, size_t wanted,
                                                  const NumberCache* cache) {
    // The count is part of the kind, so readings for different counts never share a cache entry.
    return ParsedNumbers(
        cache, path, "map " + std::to_string(wanted),
        [wanted](std::string_view text) { return ParseMapNumbers(text, wanted); },
        kMaxModelFileBytes);
}

std::optional<std::vector<double>> ParseMapNumbers(std::string_view text, size_t wanted) {
    std::vector<double> values;
    values.reserve(wanted);
    std::string_view rest(text);
    while (!rest.empty() && values.size() < wanted) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        // Column 0 is skipped and fields start at 1, 16, 31 …. A last field shorter than 15 is
        // read as it is, blank fields are passed over, and one bad field refuses the file.
        for (size_t pos = 1; pos < line.size() && values.size() < wanted; pos += 15) {
            const std::string_view field = line.substr(pos, 15);
            if (field.find_first_not_of(" \r\t") == std::string_view::npos) continue;
            const auto v = ParseNumberText(field);
            if (!v) return std::nullopt;
            values.push_back(*v);
        }
    }
    if (values.size() < wanted) return std::nullopt;
    return values;
}

std::optional<MonthMaps> LoadMonthMaps(const std::string& dataDir, int month, MapSource source,
                                       std::string& missing) {
    return LoadMonthMaps(std::vector<std::string>{dataDir}, month, source, missing);
}

std::optional<MonthMaps> LoadMonthMaps(const std::vector<std::string>& dataDirs, int month,
                                       MapSource source, std::string& missing,
                                       const NumberCache* cache) {
    MonthMaps maps{EmptyFoF2Set(), EmptyM3000Set()};
    // 1976 foF2 and 882 M(3000)F2 numbers: the CCIR file must hold 2858, with the foF2 part first.
    const size_t nF2 = 13 * 76 * 2, nM3 = 9 * 49 * 2;
    const std::string ccir = monthFile(dataDirs, "ccir", month);
    const auto ccirNumbers = ReadMapNumbers(ccir, nF2 + nM3, cache);
    std::optional<std::vector<double>> foF2Numbers;
    std::string foF2File = ccir;
    if (source.ursi) {
        foF2File = monthFile(dataDirs, "ursi", month);
        foF2Numbers = ReadMapNumbers(foF2File, nF2, cache);
    } else if (ccirNumbers) {
        foF2Numbers = std::vector<double>(ccirNumbers->begin(), ccirNumbers->begin() + nF2);
    }
    missing.clear();
    // Only the part after the last '/' is named; a path without one is named whole.
    if (!ccirNumbers) missing = ccir.substr(ccir.find_last_of('/') + 1);
    // In CCIR mode foF2File is the CCIR file, already named above.
    if (!foF2Numbers && foF2File != ccir)
        missing += (missing.empty() ? "" : ", ") + foF2File.substr(foF2File.find_last_of('/') + 1);
    if (!ccirNumbers || !foF2Numbers) return std::nullopt;
    maps.foF2.coef = std::move(*foF2Numbers);
    maps.m3000.coef.assign(ccirNumbers->begin() + nF2, ccirNumbers->end());
    return maps;
}

MapAtPoint::MapAtPoint(const MapSet& set, double modipDeg, double latDeg, double lonDeg,
                       double index)
    : timeTerms_(set.timeTerms) {
    // Linear in the index between the two levels, extrapolated above 100.
    const double w100 = index / 100.0, w0 = 1.0 - w100;
    // levelStride (988 for foF2) separates the level-0 and level-100 rows; index 150 gives w0 =
    // -0.5 and w100 = 1.5.
    const size_t levelStride = static_cast<size_t>(set.timeTerms) * set.geoTerms;

    const double x = std::sin(modipDeg * kDeg);
    const double cosLat = std::cos(latDeg * kDeg);
    double xPow[16];
    xPow[0] = 1;
    for (int k = 1; k < 16; ++k) xPow[k] = xPow[k - 1] * x;

    blended_.reserve(levelStride);
    int g = 0;
    double cosLatPow = 1;
    for (size_t q = 0; q < set.lonOrders.size(); ++q) {
        if (q > 0) cosLatPow *= cosLat;
        const double cq = std::cos(q * lonDeg * kDeg), sq = std::sin(q * lonDeg * kDeg);
        for (int k = 0; k <= set.lonOrders[q]; ++k) {
            // Order 0 has one function per power, and higher orders have a cosine and a sine. g
            // indexes the coefficient rows and geo_ together, so this order must match the order
            // of the rows in coef.
            for (int part = 0; part < (q == 0 ? 1 : 2); ++part, ++g) {
                const double* c0 = &set.coef[static_cast<size_t>(g) * set.timeTerms];
                const double* c1 = c0 + levelStride;
                for (int i = 0; i < set.timeTerms; ++i)
                    blended_.push_back(w0 * c0[i] + w100 * c1[i]);
                geo_.push_back(q == 0 ? xPow[k] : xPow[k] * cosLatPow * (part == 0 ? cq : sq));
            }
        }
    }
}

double MapAtPoint::at(double utHours) const {
    // Time: T = 15°·UT - 180°, so T = 0 at local noon on the Greenwich meridian.
    const double T = (15.0 * utHours - 180.0) * kDeg;
    // 6 harmonics for 13 terms and 4 for 9; sinJ and cosJ are used from index 1.
    const int harmonics = (timeTerms_ - 1) / 2;
    double sinJ[8], cosJ[8];
    for (int j = 1; j <= harmonics; ++j) {
        sinJ[j] = std::sin(j * T);
        cosJ[j] = std::cos(j * T);
    }
    double value = 0;
    for (size_t g = 0; g < geo_.size(); ++g) {
        const double* b = &blended_[g * static_cast<size_t>(timeTerms_)];
        double t = b[0];
        // Odd terms pair with the sine and even terms with the cosine: b[1]·sin T + b[2]·cos T +
        // ….
        for (int j = 1; j <= harmonics; ++j) t += b[2 * j - 1] * sinJ[j] + b[2 * j] * cosJ[j];
        value += t * geo_[g];
    }
    return value;
}

double EvaluateMap(const MapSet& set, double modipDeg, double latDeg, double lonDeg, double utHours,
                   double index) {
    // Rebuilds the point terms on every call; MapAtPoint is for many hours at one point.
    return MapAtPoint(set, modipDeg, latDeg, lonDeg, index).at(utHours);
}

}  // namespace zorvanta::model
