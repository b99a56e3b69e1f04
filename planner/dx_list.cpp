#include "planner/dx_list.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "forecast/input_check.h"
#include "map/country_file.h"

namespace zorvanta {

DxRequest DxRequestOfForm(const FormTexts& form, int hourUT) {
    return {PathRequestOfForm(form, {kPlannerBandsMHz.begin(), kPlannerBandsMHz.end()}), hourUT};
}

int BestBand(const std::array<HourCell, kPlannerBandsMHz.size()>& bands) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(bands.size()); ++i) {
        const HourCell& c = bands[static_cast<size_t>(i)];
        if (!c.usable || !std::isfinite(c.reliability)) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const HourCell& b = bands[static_cast<size_t>(best)];
        if (c.reliability > b.reliability || (c.reliability == b.reliability && c.snrDb > b.snrDb))
            best = i;
    }
    return best;
}

double DxEntry::bestReliability() const {
    return bestBand < 0 ? -1.0 : bands[static_cast<size_t>(bestBand)].reliability;
}

void SortByBestReliability(std::vector<DxEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const DxEntry& a, const DxEntry& b) {
        return a.bestReliability() > b.bestReliability();
    });
}

DxList ComputeDxList(const PathPlanner& planner, const DxRequest& request,
                     const std::atomic<bool>& cancel,
                     const std::function<void(size_t, size_t)>& progress, unsigned threads) {
    if (request.hourUT < 0 || request.hourUT > 23)
        throw PathError("час UT — от 0 до 23", PathError::Kind::ModelRefusedInput);
    DxList list;
    list.hourUT = request.hourUT;
    list.longPath = request.link.longPath;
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
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex reportMutex;
    std::exception_ptr failure;
    size_t done = 0;
    const size_t total = list.entries.size();
    const int hour = request.hourUT;

    auto work = [&] {
        PathRequest link = request.link;
        for (;;) {
            const size_t i = next.fetch_add(1);
            if (i >= total || cancel.load(std::memory_order_relaxed) || failed.load()) return;
            DxEntry& e = list.entries[i];
            link.rxLatDeg = e.latDeg;
            link.rxLonDeg = e.lonDeg;
            try {
                // A country whose point is the own station has no path to it.
                if (PathEndsOfDegrees(e.latDeg, e.lonDeg, link.txLatDeg, link.txLonDeg).Dalnost >=
                    1) {
                    // One ionosphere serves all eight bands: it does not depend on the frequency.
                    const PathIonosphere path =
                        ComputePathIonosphere(link, planner.ionosphere(), hour, hour);
                    e.hasPath = true;
                    e.distanceKm = path.ends.Dalnost;
                    e.bearingDeg = ShownBearingDegrees(path.AzTx);
                    for (size_t b = 0; b < kPlannerBandsMHz.size(); ++b)
                        e.bands[b] =
                            EvaluateHour(path, kPlannerBandsMHz[b], hour, planner.tables());
                    e.bestBand = BestBand(e.bands);
                    if (i == 0 || list.modelLine.empty()) {
                        const std::lock_guard lock(reportMutex);
                        if (list.modelLine.empty()) list.modelLine = path.model.modelLine;
                    }
                }
            } catch (...) {
                const std::lock_guard lock(reportMutex);
                if (!failure) failure = std::current_exception();
                failed = true;
                return;
            }
            const std::lock_guard lock(reportMutex);
            ++done;
            if (progress && !failed) progress(done, total);
        }
    };
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i) workers.emplace_back(work);
    work();  // the calling thread is a worker too
    for (std::thread& t : workers) t.join();

    if (failure) std::rethrow_exception(failure);
    list.cancelled = cancel.load() && done < total;
    return list;
}

}  // namespace zorvanta
