#pragma once

#include <array>
#include <span>
#include <vector>

namespace zorvanta::model {

// The built-in compact ionosphere: monthly-median foF2 and M(3000)F2 as a
// low-order function of
//   season   — annual and semi-annual harmonics of the month,
//   local time — a few harmonics of the local mean time (the layer follows
//              the Sun, so local time removes most longitude structure),
//   geography — powers of sin(modip) for the geomagnetic control, plus low
//              longitude orders cos^q(lat)·{cos qλ, sin qλ} for what modip
//              and local time leave over,
// at two index levels (0 and 100), linear in the index like the full maps.
struct CompactLayout {
    int timeHarmonics;           // local-time harmonics
    std::vector<int> lonOrders;  // max power of sin(modip) for longitude order q = 0, 1, …
    int seasonHarmonics;         // harmonics of the month

    int timeTerms() const { return 1 + 2 * timeHarmonics; }
    int seasonTerms() const { return 1 + 2 * seasonHarmonics; }
    int geoTerms() const;
    int coefficientCount() const { return 2 * seasonTerms() * geoTerms() * timeTerms(); }
};

const CompactLayout& CompactFoF2Layout();
const CompactLayout& CompactM3000Layout();

// Basis values; the fitting tool and the evaluation share them.
void CompactGeoBasis(const CompactLayout& layout, double modipDeg, double latDeg, double lonDeg,
                     std::vector<double>& out);
void CompactTimeBasis(const CompactLayout& layout, double localTimeHours, std::vector<double>& out);
void CompactSeasonBasis(const CompactLayout& layout, int month, std::vector<double>& out);

// Coefficients laid out [level][season][geo][time], time fastest.
struct CompactCoefficients {
    const CompactLayout* layout;
    std::span<const double> values;
};
CompactCoefficients CompactFoF2();
CompactCoefficients CompactM3000();

// Value for a month (1..12) at a point, UT hours, index level.
double EvaluateCompact(const CompactCoefficients& model, int month, double modipDeg, double latDeg,
                       double lonDeg, double utHours, double index);

}  // namespace zorvanta::model
