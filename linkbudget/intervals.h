#pragma once

#include <array>
#include <string>
#include <vector>

namespace zorvanta {

// Hourly MUF of UT hours 0…24, MHz.
using HourlyMuf = std::array<double, 25>;

struct IntervalResult {
    std::vector<double> Otrezki;  // boundaries, hours UT, start/end pairs in time order
    std::string label;            // text of lbInfoMUF1
    int ErrorFlag = 0;
};

// Intervals of the day in which the working frequency lies below the MUF,
// from the hour `first` (the driver passes 0 and last = 25).
IntervalResult IntervalTime(int first, int last, double MaxMUF, double MinMUF, double Frab,
                            const HourlyMuf& muf);

// The lines of Rekom: heading, an empty line, the text. The link is
// called sufficient when its best S/N meets the requirement (RequirementMet).
std::vector<std::string> Rekomendacii(double requiredSnrDb, double MaxUrovSig);

}  // namespace zorvanta
