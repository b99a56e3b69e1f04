#include "planner/coverage.h"

#include <cmath>
#include <stdexcept>

#include "planner/worker_pool.h"

namespace zorvanta {

CoverageGrid EmptyCoverageGrid(double stepDeg, int hourUT) {
    if (!(stepDeg >= 0.1 && stepDeg <= 30))
        throw std::invalid_argument("шаг сетки — от 0.1 до 30 градусов");
    if (hourUT < 0 || hourUT > 23) throw std::invalid_argument("час UT — от 0 до 23");
    CoverageGrid g;
    g.stepDeg = stepDeg;
    g.hourUT = hourUT;
    // A tiny tolerance keeps 180 / 0.3 from becoming 601 rows by rounding.
    g.rows = static_cast<int>(std::ceil(180.0 / stepDeg - 1e-9));
    g.cols = static_cast<int>(std::ceil(360.0 / stepDeg - 1e-9));
    g.cells.resize(static_cast<size_t>(g.rows) * static_cast<size_t>(g.cols));
    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.cols; ++col) {
            CoverageCell& c = g.cells[static_cast<size_t>(row) * g.cols + col];
            // The last row and column may be narrower: centre of what is left.
            const double south = -90 + row * stepDeg, north = std::min(90.0, south + stepDeg);
            const double west = -180 + col * stepDeg, east = std::min(180.0, west + stepDeg);
            c.latDeg = (south + north) / 2;
            c.lonDeg = (west + east) / 2;
            c.link.ut = hourUT;
        }
    return g;
}

CoverageGrid ComputeCoverage(const PathPlanner& planner, const CoverageRequest& request,
                             const std::atomic<bool>& cancel,
                             const std::function<void(size_t, size_t)>& progress,
                             unsigned threads) {
    CoverageGrid grid = EmptyCoverageGrid(request.stepDeg, request.hourUT);
    if (request.link.frequenciesMHz.empty())
        throw PathError("не задана частота", PathError::Kind::ModelRefusedInput);
    {
        // Every cell asks the same model with the same index: name it once.
        PathRequest own = request.link;
        own.rxLatDeg = grid.cells.front().latDeg;
        own.rxLonDeg = grid.cells.front().lonDeg;
        grid.modelLine =
            ComputePathIonosphere(own, planner.ionosphere(), request.hourUT, request.hourUT)
                .model.modelLine;
    }
    size_t done = 0;
    const size_t total = grid.cells.size();
    // Rows are the items: near the poles and the antipode cells cost more
    // (two control points).
    RunOnWorkers(
        static_cast<size_t>(grid.rows), threads, cancel,
        [&](size_t row, const std::atomic<bool>& stop) {
            PathRequest link = request.link;
            for (int col = 0; col < grid.cols; ++col) {
                if (cancel.load(std::memory_order_relaxed) || stop.load()) return;
                CoverageCell& c = grid.cells[row * static_cast<size_t>(grid.cols) + col];
                link.rxLatDeg = c.latDeg;
                link.rxLonDeg = c.lonDeg;
                // A centre on the own station is no path: that cell stays
                // without a link rather than stopping the map.
                if (PathEndsOfDegrees(c.latDeg, c.lonDeg, link.txLatDeg, link.txLonDeg).Dalnost < 1)
                    continue;
                c.link = planner.cell(link, request.hourUT);
            }
        },
        [&](size_t) {
            done += static_cast<size_t>(grid.cols);
            if (progress) progress(done, total);
        });
    grid.cancelled = cancel.load();
    return grid;
}

}  // namespace zorvanta
