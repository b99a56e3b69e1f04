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
    grid.year = request.link.year, grid.month = request.link.month, grid.day = request.link.day;
    grid.freqMHz = request.link.frequenciesMHz.front();
    grid.requiredReliability = request.link.requiredReliability;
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

std::vector<ContourSegment> CoverageContour(const CoverageGrid& grid, double level) {
    std::vector<ContourSegment> out;
    if (grid.cells.size() != static_cast<size_t>(grid.rows) * static_cast<size_t>(grid.cols))
        return out;
    const auto at = [&](int row, int col) -> const CoverageCell& {
        return grid.cells[static_cast<size_t>(row) * static_cast<size_t>(grid.cols) +
                          static_cast<size_t>(col)];
    };
    const auto value = [](const CoverageCell& c) {
        return c.link.usable && std::isfinite(c.link.reliability) ? c.link.reliability : 0.0;
    };
    struct P {
        double lon, lat;
    };
    // The point on the edge a–b where the value passes the level.
    const auto cross = [&](const CoverageCell& a, const CoverageCell& b) {
        const double va = value(a), vb = value(b);
        const double f = (level - va) / (vb - va);
        return P{a.lonDeg + f * (b.lonDeg - a.lonDeg), a.latDeg + f * (b.latDeg - a.latDeg)};
    };
    for (int row = 0; row + 1 < grid.rows; ++row)
        for (int col = 0; col + 1 < grid.cols; ++col) {
            // Corners counter-clockwise from the south-west.
            const CoverageCell* c[4] = {&at(row, col), &at(row, col + 1), &at(row + 1, col + 1),
                                        &at(row + 1, col)};
            bool above[4];
            int count = 0;
            for (int i = 0; i < 4; ++i) count += above[i] = value(*c[i]) >= level;
            if (count == 0 || count == 4) continue;
            // The crossings on the four edges, in order round the square.
            std::vector<P> points;
            for (int i = 0; i < 4; ++i)
                if (above[i] != above[(i + 1) % 4]) points.push_back(cross(*c[i], *c[(i + 1) % 4]));
            if (points.size() == 2) {
                out.push_back({points[0].lon, points[0].lat, points[1].lon, points[1].lat});
            } else if (points.size() == 4) {
                // A saddle: the mean of the corners decides which pair joins.
                double mean = 0;
                for (const CoverageCell* k : c) mean += value(*k) / 4;
                const bool joinFirst = (mean >= level) == above[0];
                const int a = joinFirst ? 0 : 1;
                out.push_back({points[a].lon, points[a].lat, points[a + 1].lon, points[a + 1].lat});
                out.push_back({points[(a + 2) % 4].lon, points[(a + 2) % 4].lat,
                               points[(a + 3) % 4].lon, points[(a + 3) % 4].lat});
            }
        }
    return out;
}

}  // namespace zorvanta
