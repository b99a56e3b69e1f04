#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvanta::model {

class NumberCache;

// Coefficients of one month's numerical maps (ITU-R P.1239): for each of
// the two index levels (0 and 100), for each geographic function, the time
// series terms a0, (a1, b1), (a2, b2) … .
struct MapSet {
    int timeTerms;               // 13 for foF2 (6 harmonics), 9 for M(3000)F2 (4)
    int geoTerms;                // 76 for foF2, 49 for M(3000)F2
    std::vector<int> lonOrders;  // max power of sin(modip) per longitude order 0, 1, …
    std::vector<double> coef;    // [level][geo][time], time fastest
};

MapSet EmptyFoF2Set();
MapSet EmptyM3000Set();

struct MonthMaps {
    MapSet foF2;
    MapSet m3000;
};

// Reads the numbers of a map file: a blank, then fields 15 characters wide
// that may run into each other. Returns nothing when the file is missing or
// holds fewer numbers than wanted.
// Through the cache when one is given.
std::optional<std::vector<double>> ReadMapNumbers(const std::string& path, size_t wanted,
                                                  const NumberCache* cache = nullptr);
std::optional<std::vector<double>> ParseMapNumbers(std::string_view text, size_t wanted);

// Month m (1..12) from DATA files: foF2 from ursiMM.asc or ccirMM.asc,
// M(3000)F2 always from ccirMM.asc. MM = m + 10.
struct MapSource {
    bool ursi = true;
};
std::optional<MonthMaps> LoadMonthMaps(const std::string& dataDir, int month, MapSource source,
                                       std::string& missing);
// The same with each file taken from the first of `dataDirs` that holds it.
std::optional<MonthMaps> LoadMonthMaps(const std::vector<std::string>& dataDirs, int month,
                                       MapSource source, std::string& missing,
                                       const NumberCache* cache = nullptr);

// Value of the map at modip X, latitude and east longitude (degrees), UT
// hours, for the index level (linear in the index, no cap above 100).
double EvaluateMap(const MapSet& set, double modipDeg, double latDeg, double lonDeg, double utHours,
                   double index);

// The same at one point and index level for any hour: what does not depend
// on the time (the geographic functions, the coefficients mixed between the
// levels) is computed once, so the 25 hours of a day cost little more than
// one. Every hour's value is the one EvaluateMap gives, to the last bit.
class MapAtPoint {
  public:
    MapAtPoint(const MapSet& set, double modipDeg, double latDeg, double lonDeg, double index);
    double at(double utHours) const;

  private:
    int timeTerms_;
    std::vector<double> blended_;  // [geo][time]: the coefficients at the index
    std::vector<double> geo_;      // each geographic function at the point
};

}  // namespace zorvanta::model
