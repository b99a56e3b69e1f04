/*
 * Models smoothed sunspot and ionospheric indices as a sum of one shape function per cycle plus a
 * cubic B-spline correction. It also builds the built-in main field from a flat coefficient list.
 */
#include "model/solar_cycle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvanta::model {

double CycleShape(double x, double a, double b, double c) {
    if (x <= 0) return 0.0;
    // x is months since the cycle's start; before the start the cycle adds nothing.
    return a * x * x * x / (std::exp(x * x / (b * b)) - c);
}

double CyclesRz12(std::span<const double> cycles, double year) {
    double r = 0;
    // Cycles come in groups of four numbers: start year, a, b, c; a trailing incomplete group is
    // ignored.
    for (size_t i = 0; i + 3 < cycles.size(); i += 4)
        r += CycleShape((year - cycles[i]) * 12.0, cycles[i + 1], cycles[i + 2], cycles[i + 3]);
    return r;
}

double CubicBSpline(double u) {
    u = std::fabs(u);
    if (u < 1) return 2.0 / 3.0 - u * u + u * u * u / 2.0;
    if (u < 2) return (2 - u) * (2 - u) * (2 - u) / 6.0;
    return 0.0;
}

double SplineCorrection(std::span<const double> spline, double year) {
    if (spline.size() < 3) return 0.0;
    // Layout: first knot year, knot spacing, then one weight per knot; fewer than three numbers
    // mean no correction.
    const double first = spline[0], spacing = spline[1];
    double v = 0;
    for (size_t j = 2; j < spline.size(); ++j)
        v += spline[j] *
             CubicBSpline((year - (first + static_cast<double>(j - 2) * spacing)) / spacing);
    return v;
}

namespace {
// Middle of the month: the smoothed indices stand for the month as a whole.
double midMonth(int year, int month) {
    // June 2020 gives 2020 + 5.5/12 ≈ 2020.458.
    return year + (month - 0.5) / 12.0;
}
}  // namespace

double BuiltinRz12(int year, int month) {
    const double t = midMonth(year, month);
    return std::max(
        0.0, CyclesRz12(BuiltinCycleParameters(), t) + SplineCorrection(BuiltinRzCorrection(), t));
}

double BuiltinIg12(int year, int month) {
    const double t = midMonth(year, month);
    const double r =
        CyclesRz12(BuiltinCycleParameters(), t) + SplineCorrection(BuiltinRzCorrection(), t);
    const auto c = BuiltinIgFromRz();
    // Uses the unclamped Rz, and the result itself is not clamped at zero.
    return c[0] + c[1] * r + c[2] * r * r + SplineCorrection(BuiltinIgCorrection(), t);
}

MainField BuiltinField() {
    const int N = BuiltinFieldDegree();
    const auto k = BuiltinFieldCoefficients();
    const size_t size = static_cast<size_t>((N + 1) * (N + 2) / 2);
    std::vector<double> g(size, 0), h(size, 0), gDot(size, 0), hDot(size, 0);
    size_t i = 0;
    for (std::vector<double>* pair : {&g, &gDot}) {
        std::vector<double>& hh = pair == &g ? h : hDot;
        for (int n = 1; n <= N; ++n)
            for (int m = 0; m <= n; ++m) {
                // Triangular index n(n+1)/2 + m: n = 1, m = 0 is slot 1, so slot 0 stays zero. The
                // list holds all g and h first, then all their rates.
                const size_t at = static_cast<size_t>(n * (n + 1) / 2 + m);
                (*pair)[at] = k[i++];
                if (m > 0) hh[at] = k[i++];
            }
    }
    return MainField::FromCoefficients(N, BuiltinFieldEpoch(), g, h, gDot, hDot);
}

}  // namespace zorvanta::model
