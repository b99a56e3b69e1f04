#pragma once

#include <vector>

#include "model/igrf.h"
#include "model/solar_index.h"

namespace zorvanta::model {

struct SolarCycleFit {
    std::vector<double> parameters;                  // (t0, a, b, c) per cycle
    std::vector<double> igFromRz;                    // c0, c1, c2
    std::vector<double> rzCorrection, igCorrection;  // spline layout of solar_cycle.h
    double worstRzError = 0;                         // 1958–2025, against the file
    double worstIgError = 0;
};
SolarCycleFit FitSolarCycles(const MonthlyIndices& indices);

struct FieldFit {
    int degree;
    double epoch;
    std::vector<double> coefficients;
    double worstDipError;  // degrees at 300 km, on a global grid, 1958–2030
};
FieldFit FitBuiltinField(const MainField& full, int degree, double from, double to);

}  // namespace zorvanta::model
