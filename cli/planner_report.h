#pragma once

#include <string>

#include "cli/forecast_report.h"
#include "planner/coverage.h"
#include "planner/dx_list.h"
#include "planner/path_planner.h"

namespace zorvanta {

// The day planner of a path: JSON (`bands`: frequency, and per UT hour MUF,
// usable, S/N, reliability, meets) and a text table of reliabilities.
std::string BandsJson(const PathPlan& plan, const PathRequest& request,
                      const StationCountries& countries = {});
std::string BandsText(const PathPlan& plan, const PathRequest& request);

// The coverage map: JSON (`area`: step, hour, cells), CSV rows and a text
// picture of the world (one character per cell, north up).
std::string AreaJson(const CoverageGrid& grid, const CoverageRequest& request);
std::string AreaCsv(const CoverageGrid& grid);
std::string AreaText(const CoverageGrid& grid, const CoverageRequest& request);

// "DX сейчас": JSON (`dx`: per country its point, distance, bearing, best
// band and the eight bands' usable, S/N, reliability, meets) and a text
// table, both with the best reliability first.
std::string DxJson(const DxList& list, const DxRequest& request);
std::string DxText(const DxList& list, const DxRequest& request);

}  // namespace zorvanta
