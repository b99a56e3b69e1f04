#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "forecast/form_texts.h"
#include "planner/path_planner.h"

namespace zorvanta {

// "DX сейчас": from the own station at one UT hour, every country of the
// country file on each of the planner's eight bands.
struct DxRequest {
    PathRequest link;  // own station, date, equipment, requirement, long path; the eight bands
    int hourUT = 0;    // 0…23
};

// The request of the list from the form and the hour: the one place where
// it is built, for the window and the command alike, so whatever else is to
// shape it (a correction of today's ionosphere) goes here.
DxRequest DxRequestOfForm(const FormTexts& form, int hourUT);

struct DxEntry {
    std::string prefix;     // the entity's main prefix
    std::string country;    // its Russian name
    std::string continent;  // AF, AN, AS, EU, NA, OC, SA
    double latDeg = 0, lonDeg = 0;
    bool hasPath = false;   // false where the country's point is the own station
    double distanceKm = 0;  // along the path asked for (the long one on a long path)
    int bearingDeg = 0;     // from the own station, whole degrees as shown
    std::array<HourCell, kPlannerBandsMHz.size()> bands{};
    int bestBand = -1;  // BestBand of the cells
    // The best band's reliability; -1 where no band is usable (such rows sort last).
    double bestReliability() const;
};

// The band with the highest circuit reliability among those below the MUF
// (on a tie the higher S/N, then the lower band); -1 when none is.
int BestBand(const std::array<HourCell, kPlannerBandsMHz.size()>& bands);

struct DxList {
    int hourUT = 0;
    bool longPath = false;
    std::vector<DxEntry> entries;  // in the country file's order
    bool cancelled = false;        // stopped by the cancel flag: entries incomplete
    std::string modelLine;
};

// Every entity of the country file (CountryEntities), each path's ionosphere
// computed for the one hour and read on every band, on `threads` workers
// (0: one per core). `cancel` is read between entities; `progress` (may be
// empty) is told entities done and total, from the workers, one call at a
// time. Throws PathError when a path cannot be computed.
DxList ComputeDxList(const PathPlanner& planner, const DxRequest& request,
                     const std::atomic<bool>& cancel,
                     const std::function<void(size_t done, size_t total)>& progress = {},
                     unsigned threads = 0);

// Orders entries by their best reliability, the best first; rows without a
// usable band last; otherwise the country file's order.
void SortByBestReliability(std::vector<DxEntry>& entries);

}  // namespace zorvanta
