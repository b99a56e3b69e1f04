/*
 * Owns the in-process model, a reference-table connection of its own and the link tables built on
 * it. It answers whole-day plans and single coverage-map cells: first the path ionosphere is
 * computed, then the link budget is evaluated with the tables.
 */
#include "planner/path_planner.h"

namespace zorvanta {

PathPlanner::PathPlanner(const std::string& dataDir, const std::string& databasePath)
    : ionosphere_(std::make_unique<InProcessIonosphere>(dataDir)),
      db_(std::make_unique<ReferenceDatabase>(databasePath)),
      tables_(std::make_unique<LinkTables>(*db_)) {}

PathPlanner::PathPlanner(const std::vector<std::string>& dataDirs, const std::string& databasePath,
                         const std::string& numberCache)
    : ionosphere_(std::make_unique<InProcessIonosphere>(dataDirs)),
      db_(std::make_unique<ReferenceDatabase>(databasePath, numberCache)),
      tables_(std::make_unique<LinkTables>(*db_)) {
    // Without a cache folder the model's parsed files are not kept.
    if (!numberCache.empty()) ionosphere_->setNumberCache(numberCache);
}

PathPlanner::~PathPlanner() = default;

PathPlan PathPlanner::plan(const PathRequest& r) const {
    return PlanBands(ComputePathIonosphere(r, *ionosphere_), r.frequenciesMHz, *tables_);
}

HourCell PathPlanner::cell(const PathRequest& r, int hourUT) const {
    // An empty frequency list is refused before any model run, as a refused input.
    if (r.frequenciesMHz.empty())
        throw PathError("не задана частота", PathError::Kind::ModelRefusedInput);
    // Passing hourUT as both first and last hour limits the model to that one hour.
    return EvaluateHour(ComputePathIonosphere(r, *ionosphere_, hourUT, hourUT),
                        r.frequenciesMHz.front(), hourUT, *tables_);
}

}  // namespace zorvanta
