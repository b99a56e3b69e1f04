/*
 * Builds the DX list: one entry per country entity, filled in on worker threads, where each
 * entity's path ionosphere is computed once for the hour and then evaluated on every planner band
 * before its best band is picked. Each worker writes only the entry at its own index, so entries
 * need no lock. Only the shared model line is taken under a mutex, and the progress counter relies
 * on the pool calling the done callback one call at a time.
 */
#include "planner/dx_list.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "forecast/input_check.h"
#include "map/country_file.h"
#include "planner/worker_pool.h"

namespace zorvanta {

DxRequest DxRequestOfForm(const FormTexts& form, int hourUT) {
    // The request asks for every planner band, copied into its frequency list.
    return {PathRequestOfForm(form, {kPlannerBandsMHz.begin(), kPlannerBandsMHz.end()}), hourUT};
}

int BestBand(const std::array<HourCell, kPlannerBandsMHz.size()>& bands) {
    // Starts at -1; the first usable cell takes the place without comparison.
    int best = -1;
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
        const HourCell& c = bands[static_cast<size_t>(i)];
        if (!c.usable || !std::isfinite(c.reliability)) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const HourCell& b = bands[static_cast<size_t>(best)];
        // Strict comparisons keep the earlier band on a full tie: reliabilities 0.8, 0.9, 0.9 with
        // S/N 10, 12, 12 give index 1.
        if (c.reliability > b.reliability || (c.reliability == b.reliability && c.snrDb > b.snrDb))
            best = i;
    }
    return best;
}

double DxEntry::bestReliability() const {
    return bestBand < 0 ? -1.0 : bands[static_cast<size_t>(bestBand)].reliability;
}

void SortByBestReliability(std::vector<DxEntry>& entries) {
    // A stable sort keeps the country file's order among equal reliabilities; the comparison is
    // greater-than, so the best come first.
    std::stable_sort(entries.begin(), entries.end(), [](const DxEntry& a, const DxEntry& b) {
        return a.bestReliability() > b.bestReliability();
    });
}

DxList ComputeDxList(const PathPlanner& planner, const DxRequest& request,
                     const std::atomic<bool>& cancel,
                     const std::function<void(size_t, size_t)>& progress, unsigned threads) {
    // Checked before any work, so a bad hour fails without starting a worker.
    if (request.hourUT < 0 || request.hourUT > 23)
        throw PathError("час UT — от 0 до 23", PathError::Kind::ModelRefusedInput);
    DxList list;
    list.hourUT = request.hourUT;
    list.longPath = request.link.longPath;
    // Every entry is filled with its entity's name and point up front, and each band carries the
    // hour, so rows skipped or left by a cancel still show.
    const auto entities = CountryEntities();
    list.entries.resize(entities.size());
    for (size_t i = 0; i < entities.size(); ++i) {
        DxEntry& e = list.entries[i];
        e.prefix = entities[i].prefix;
        e.country = entities[i].nameRu;
        e.continent = entities[i].continent;
        e.latDeg = entities[i].latDeg;
        e.lonDeg = entities[i].lonDeg;
        for (HourCell& c : e.bands) c.ut = request.hourUT;
    }
    size_t done = 0;
    const size_t total = list.entries.size();
    const int hour = request.hourUT;
    // Guards only modelLine, the one field that every worker may write.
    std::mutex modelLineMutex;
    RunOnWorkers(
        total, threads, cancel,
        [&](size_t i, const std::atomic<bool>&) {
            DxEntry& e = list.entries[i];
            PathRequest link = request.link;
            link.rxLatDeg = e.latDeg;
            link.rxLonDeg = e.lonDeg;
            // A country whose point is the own station has no path to it.
            if (PathEndsOfDegrees(e.latDeg, e.lonDeg, link.txLatDeg, link.txLonDeg).Dalnost < 1)
                return;
            // One ionosphere serves all eight bands: it does not depend on the frequency.
            const PathIonosphere path =
                ComputePathIonosphere(link, planner.ionosphere(), hour, hour);
            // Set only after the ionosphere was computed, so an entity whose computation throws is
            // not marked as having a path.
            e.hasPath = true;
            e.distanceKm = path.ends.Dalnost;
            e.bearingDeg = ShownBearingDegrees(path.AzTx);
            for (size_t b = 0; b < kPlannerBandsMHz.size(); ++b)
                e.bands[b] = EvaluateHour(path, kPlannerBandsMHz[b], hour, planner.tables());
            e.bestBand = BestBand(e.bands);
            const std::lock_guard lock(modelLineMutex);
            // Whichever worker gets here first names the model line; the others leave it.
            if (list.modelLine.empty()) list.modelLine = path.model.modelLine;
        },
        [&](size_t) {
            ++done;
            if (progress) progress(done, total);
        });
    // A cancel that arrives after the last entity finished does not mark the list incomplete.
    list.cancelled = cancel.load() && done < total;
    return list;
}

}  // namespace zorvanta
