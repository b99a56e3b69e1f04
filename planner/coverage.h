#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "planner/path_planner.h"

namespace zorvanta {

// The coverage map: from the own station on one frequency at one UT hour,
// the link to the centre of every cell of a latitude–longitude grid.
struct CoverageRequest {
    PathRequest link;  // the own station, date, equipment, requirement; frequenciesMHz[0]
    int hourUT = 0;    // 0…23
    double stepDeg = 2;
};

struct CoverageCell {
    double latDeg = 0, lonDeg = 0;  // the cell's centre
    HourCell link;                  // the forecast from the own station to the centre
};

// Rows from south to north, each from west to east: cell (row, col) has its
// centre at latitude −90 + (row + ½)·step and longitude −180 + (col + ½)·step.
struct CoverageGrid {
    double stepDeg = 0;
    int hourUT = 0;
    int rows = 0, cols = 0;
    std::vector<CoverageCell> cells;  // rows × cols when complete
    bool cancelled = false;           // stopped by the cancel flag: cells incomplete
    std::string modelLine;            // which model and index answered
    // What the map was computed for, for its legend and its terminator.
    int year = 0, month = 0, day = 0;
    double freqMHz = 0;
    double requiredReliability = 0;
};

// A piece of a contour line between two points, degrees.
struct ContourSegment {
    double lon1, lat1, lon2, lat2;
};

// Where the reliability crosses `level`, interpolated linearly between
// neighbouring cell centres (marching squares); a cell without a sky wave
// counts as reliability 0. Pieces only: a line is drawn as they lie.
std::vector<ContourSegment> CoverageContour(const CoverageGrid& grid, double level);

// The size of the grid for a step: 180/step rows by 360/step columns
// (a step that does not divide them evenly leaves a narrower last cell,
// whose centre still lies inside the world). Throws std::invalid_argument
// for a step outside 0.1…30 degrees.
CoverageGrid EmptyCoverageGrid(double stepDeg, int hourUT);

// Computes the grid on `threads` worker threads (0: one per processor
// core), and waits for them. `cancel` is read between cells: once set, the
// workers stop and the grid comes back with cancelled = true. `progress`
// (may be empty) is told the number of cells done and the total after every
// finished row; it is called from the worker threads, one call at a time,
// never after this function returns. Throws PathError when a cell cannot be
// computed (a date the model refuses): the first failure stops every worker.
CoverageGrid ComputeCoverage(const PathPlanner& planner, const CoverageRequest& request,
                             const std::atomic<bool>& cancel,
                             const std::function<void(size_t done, size_t total)>& progress = {},
                             unsigned threads = 0);

}  // namespace zorvanta
