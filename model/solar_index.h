#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorvanta::model {

class NumberCache;

// Monthly 12-month-smoothed indices: IG12 (ionospheric) and Rz12 (sunspots).
struct MonthlyIndices {
    int firstYear = 0, firstMonth = 0;  // month of element 0
    std::vector<double> ig12, rz12;     // Rz12 on the original (pre-2015) scale

    // Month index from a year and month; nothing when outside the table.
    std::optional<size_t> slot(int year, int month) const;
    int lastYear() const;
    int lastMonth() const;
    // The last month the file states it covers (the extra month after it
    // only carries the smoothing).
    int statedLastYear = 0, statedLastMonth = 0;
};

// Reads ig_rz.dat. Values from January 2014 on are on the revised sunspot
// scale and are multiplied by 0.7 to come back to the scale of the maps.
// The file's extra month before and after the stated span is kept.
// Through the cache when one is given.
std::optional<MonthlyIndices> ReadIgRz(const std::string& path, const NumberCache* cache = nullptr);

// The last day of apf107.dat (its last line with a readable date).
struct CivilDay {
    int year, month, day;
};
std::optional<CivilDay> Apf107LastDay(const std::string& path);

// IG12 from Rz12 when only the sunspot number is known (hand entry).
double Ig12FromRz12(double rz12);

// Daily F10.7 records of apf107.dat, counted from 1 January 1958.
struct DailyFlux {
    explicit DailyFlux(std::string file) : path(std::move(file)) {}
    std::string path;  // the file is fixed-width; only the wanted day's line is read
    // 365-day centred mean of F10.7 on the given date, when the file holds it.
    std::optional<double> mean365(int year, int month, int day) const;

  private:
    std::optional<double> lookUp(size_t index, int year, int month, int day) const;
    mutable std::optional<size_t> cachedIndex;
    mutable std::optional<double> cachedValue;
};
std::optional<DailyFlux> ReadApf107(const std::string& path);

// Solar flux from the sunspot number (the CCIR relation used for foE).
double FluxFromRz12(double rz12);

}  // namespace zorvanta::model
