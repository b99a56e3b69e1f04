/*
 * Fits the built-in solar-cycle index model and the low-degree built-in main field. FitSolarCycles
 * seeds seven cycle shapes, refines them on Rz12 by Levenberg–Marquardt, appends an eighth,
 * predicted cycle, then fits cubic B-spline corrections, first to the Rz12 residual and then to
 * the IG12 residual left by a quadratic in modelled Rz12. FitBuiltinField solves, year by year,
 * for the low-degree Gauss coefficients that best match the full field vector at 300 km, then
 * reduces each coefficient to a value and a rate about 2000. Both report worst-case errors against
 * the data they were fitted to.
 */
#include "tools/fits.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>

#include "model/solar_cycle.h"

namespace zorvanta::model {

namespace {

// Converts record index i to a decimal year at mid-month: with firstYear 1958, firstMonth 1, index
// 0 gives 1958 + 0.5/12 ≈ 1958.042 and index 13 gives 1959.125.
double monthYear(const MonthlyIndices& idx, size_t i) {
    const long m = idx.firstYear * 12L + idx.firstMonth - 1 + static_cast<long>(i);
    return static_cast<double>(m / 12) + (static_cast<double>(m % 12) + 0.5) / 12.0;
}

// Levenberg–Marquardt on the summed cycle shapes.
std::vector<double> levenbergMarquardt(std::vector<double> p, const std::vector<double>& t,
                                       const std::vector<double>& y) {
    const int n = static_cast<int>(p.size()), rows = static_cast<int>(t.size());
    auto residuals = [&](const std::vector<double>& q) {
        Eigen::VectorXd r(rows);
        for (int i = 0; i < rows; ++i) r(i) = CyclesRz12(q, t[i]) - y[i];
        return r;
    };
    double lambda = 1e-3;
    Eigen::VectorXd r = residuals(p);
    double cost = r.squaredNorm();
    for (int iter = 0; iter < 500; ++iter) {
        Eigen::MatrixXd J(rows, n);
        for (int k = 0; k < n; ++k) {
            std::vector<double> q = p;
            // Forward-difference step relative to the parameter's size: a start year near 2000
            // gets h ≈ 0.002, while a parameter near zero gets 1e-6.
            const double h = 1e-6 * std::max(1.0, std::fabs(p[k]));
            q[k] += h;
            J.col(k) = (residuals(q) - r) / h;
        }
        const Eigen::MatrixXd JtJ = J.transpose() * J;
        const Eigen::VectorXd g = J.transpose() * r;
        bool improved = false;
        for (int tries = 0; tries < 20 && !improved; ++tries) {
            Eigen::MatrixXd M = JtJ;
            // Scaling the diagonal by 1 + lambda shortens the step and turns it towards the scaled
            // gradient as lambda grows.
            M.diagonal() *= (1.0 + lambda);
            const Eigen::VectorXd step = M.ldlt().solve(-g);
            std::vector<double> q = p;
            for (int k = 0; k < n; ++k) q[k] += step(k);
            const Eigen::VectorXd rq = residuals(q);
            // A step is kept only if it strictly lowers the cost; lambda then shrinks by 3 (floor
            // 1e-12), otherwise it grows by 4, for up to 20 tries before the outer loop stops.
            if (rq.squaredNorm() < cost) {
                p = q;
                r = rq;
                const double old = cost;
                cost = rq.squaredNorm();
                lambda = std::max(lambda / 3, 1e-12);
                improved = true;
                // A relative gain below 1e-10 pushes iter past 500, ending the loop after this
                // pass.
                if (old - cost < 1e-10 * old) iter = 1 << 20;
            } else {
                lambda *= 4;
            }
        }
        if (!improved) break;
    }
    return p;
}

}  // namespace

SolarCycleFit FitSolarCycles(const MonthlyIndices& idx) {
    std::vector<double> t, rz, ig;
    for (size_t i = 0; i < idx.rz12.size(); ++i) {
        t.push_back(monthYear(idx, i));
        rz.push_back(idx.rz12[i]);
        ig.push_back(idx.ig12[i]);
    }
    // Starts (a little before the minima) and sizes of cycles 19 … 25.
    const double starts[] = {1954.0, 1964.5, 1975.9, 1986.4, 1996.1, 2008.5, 2019.6};
    // Four parameters per cycle (start, amplitude, b, 0.71), so cycle c starts at p[4c]; dividing
    // the peak by the shape's sampled maximum at amplitude 1 makes each seed cycle peak near its
    // listed size.
    const double peaks[] = {201, 111, 165, 159, 121, 82, 110};
    std::vector<double> p;
    for (int c = 0; c < 7; ++c) {
        const double b = 55.0;
        double peakShape = 0;
        for (double x = 1; x < 200; x += 0.5)
            peakShape = std::max(peakShape, CycleShape(x, 1.0, b, 0.71));
        p.insert(p.end(), {starts[c], peaks[c] / peakShape, b, 0.71});
    }
    p = levenbergMarquardt(p, t, rz);

    // The next cycle: the mean period of cycles 20 … 25 (cycle 19 began
    // before the file, so its start is poorly known) after the last start,
    // with the size and shape of cycle 25, like the recent weak cycles.
    double period = 0;
    // The differences telescope to (start of cycle 25 − start of cycle 20) / 5, the five intervals
    // between those starts.
    for (int c = 2; c < 7; ++c) period += p[4 * c] - p[4 * (c - 1)];
    period /= 5;
    // p[24..27] are cycle 25, so the predicted cycle copies its amplitude, b and last parameter,
    // and parameters ends with 32 values.
    p.insert(p.end(), {p[24] + period, p[25], p[26], p[27]});

    SolarCycleFit fit;
    fit.parameters = p;

    // Slow corrections: a cubic B-spline with knots every year over the
    // file, fitted to what the shapes leave; it fades out past the file's end.
    const double first = t.front(), spacing = 1.0;
    // One knot per year, centred at first + j: a span of 67.3 years gives ceil(67.3) + 1 = 69
    // knots.
    const int knots = static_cast<int>(std::ceil((t.back() - first) / spacing)) + 1;
    auto splineFit = [&](const std::vector<double>& residual) {
        Eigen::MatrixXd B(static_cast<int>(t.size()), knots);
        for (size_t i = 0; i < t.size(); ++i)
            for (int j = 0; j < knots; ++j)
                B(static_cast<int>(i), j) = CubicBSpline((t[i] - (first + j * spacing)) / spacing);
        Eigen::VectorXd r =
            Eigen::Map<const Eigen::VectorXd>(residual.data(), static_cast<int>(residual.size()));
        const Eigen::VectorXd w = (B.transpose() * B).ldlt().solve(B.transpose() * r);
        // The first time and the spacing are stored ahead of the knot weights.
        std::vector<double> out = {first, spacing};
        for (int j = 0; j < knots; ++j) out.push_back(w(j));
        return out;
    };
    std::vector<double> residual(t.size());
    for (size_t i = 0; i < t.size(); ++i) residual[i] = rz[i] - CyclesRz12(p, t[i]);
    fit.rzCorrection = splineFit(residual);
    // IG12 is regressed on this corrected Rz12 model rather than on the recorded Rz12.
    std::vector<double> rModel(t.size());
    for (size_t i = 0; i < t.size(); ++i)
        rModel[i] = CyclesRz12(p, t[i]) + SplineCorrection(fit.rzCorrection, t[i]);

    // IG12 against the modelled Rz12: a quadratic, then its own slow correction.
    Eigen::MatrixXd A(static_cast<int>(rz.size()), 3);
    Eigen::VectorXd y(static_cast<int>(rz.size()));
    for (size_t i = 0; i < rz.size(); ++i) {
        A(static_cast<int>(i), 0) = 1;
        A(static_cast<int>(i), 1) = rModel[i];
        A(static_cast<int>(i), 2) = rModel[i] * rModel[i];
        y(static_cast<int>(i)) = ig[i];
    }
    const Eigen::VectorXd c = (A.transpose() * A).ldlt().solve(A.transpose() * y);
    fit.igFromRz = {c(0), c(1), c(2)};
    for (size_t i = 0; i < t.size(); ++i)
        residual[i] = ig[i] - (c(0) + c(1) * rModel[i] + c(2) * rModel[i] * rModel[i]);
    fit.igCorrection = splineFit(residual);

    for (size_t i = 0; i < t.size(); ++i) {
        // Worst errors are measured only between 1958 and 2026, even though the fit uses the whole
        // file.
        if (t[i] < 1958 || t[i] > 2026) continue;
        const double r = rModel[i];
        const double g = c(0) + c(1) * r + c(2) * r * r + SplineCorrection(fit.igCorrection, t[i]);
        // Modelled Rz12 is clamped at zero before comparison, while the IG12 quadratic above used
        // the unclamped value.
        fit.worstRzError = std::max(fit.worstRzError, std::fabs(std::max(0.0, r) - rz[i]));
        fit.worstIgError = std::max(fit.worstIgError, std::fabs(g - ig[i]));
    }
    return fit;
}

FieldFit FitBuiltinField(const MainField& full, int degree, double from, double to) {
    FieldFit fit{degree, 2000.0, {}, 0.0};
    // Slots use the triangular index n(n+1)/2 + m for n, m ≤ degree; degree 4 gives 15 slots.
    const size_t size = static_cast<size_t>((degree + 1) * (degree + 2) / 2);
    std::vector<double> years;
    for (double y = from; y <= to + 1e-9; y += 1.0) years.push_back(y);
    // Per year, the low-degree coefficients that best reproduce the full
    // field vector at 300 km (area-weighted), rather than a plain truncation:
    // the higher degrees then bend the few terms where the F2 layer feels them.
    struct Term {
        int n, m;
        bool isH;
    };
    std::vector<Term> terms;
    // Terms run by n, then m, with g before h when m > 0 (24 terms for degree 4); values, rates
    // and the rebuild below must follow this same order.
    for (int n = 1; n <= degree; ++n)
        for (int m = 0; m <= n; ++m) {
            terms.push_back({n, m, false});
            if (m > 0) terms.push_back({n, m, true});
        }
    struct Point {
        double lat, lon, weight;
    };
    std::vector<Point> points;
    for (double lat = -85; lat <= 85; lat += 5)
        for (double lon = 0; lon < 360; lon += 10)
            points.push_back({lat, lon, std::sqrt(std::cos(lat * M_PI / 180))});
    const int rows = static_cast<int>(points.size()) * 3, cols = static_cast<int>(terms.size());
    Eigen::MatrixXd A(rows, cols);
    for (int k = 0; k < cols; ++k) {
        std::vector<double> G(size, 0), H(size, 0), Z(size, 0);
        const size_t at = static_cast<size_t>(terms[k].n * (terms[k].n + 1) / 2 + terms[k].m);
        (terms[k].isH ? H : G)[at] = 1.0;
        // Each column is the field of one unit coefficient with zero rates, evaluated at the fit
        // epoch; since the field is linear in its coefficients, A maps a coefficient vector to the
        // weighted north, east and down components.
        const MainField unit = MainField::FromCoefficients(degree, fit.epoch, G, H, Z, Z);
        for (size_t p = 0; p < points.size(); ++p) {
            const auto c = unit.field(points[p].lat, points[p].lon, 300, fit.epoch);
            A(static_cast<int>(3 * p), k) = c.north * points[p].weight;
            A(static_cast<int>(3 * p + 1), k) = c.east * points[p].weight;
            A(static_cast<int>(3 * p + 2), k) = c.down * points[p].weight;
        }
    }
    // A does not depend on the year, so the normal matrix is factored once and reused for every
    // year.
    const Eigen::LDLT<Eigen::MatrixXd> solver(A.transpose() * A);
    std::vector<std::vector<double>> g(years.size(), std::vector<double>(size, 0)), h = g;
    for (size_t i = 0; i < years.size(); ++i) {
        Eigen::VectorXd y(rows);
        for (size_t p = 0; p < points.size(); ++p) {
            const auto c = full.field(points[p].lat, points[p].lon, 300, years[i]);
            y(static_cast<int>(3 * p)) = c.north * points[p].weight;
            y(static_cast<int>(3 * p + 1)) = c.east * points[p].weight;
            y(static_cast<int>(3 * p + 2)) = c.down * points[p].weight;
        }
        const Eigen::VectorXd x = solver.solve(A.transpose() * y);
        for (int k = 0; k < cols; ++k) {
            const size_t at = static_cast<size_t>(terms[k].n * (terms[k].n + 1) / 2 + terms[k].m);
            (terms[k].isH ? h : g)[i][at] = x(k);
        }
    }

    // Straight line in time for each coefficient.
    auto line = [&](const std::vector<std::vector<double>>& series, size_t at, double& v0,
                    double& slope) {
        double st = 0, sv = 0, stt = 0, stv = 0;
        const double n = static_cast<double>(years.size());
        for (size_t i = 0; i < years.size(); ++i) {
            const double x = years[i] - fit.epoch, v = series[i][at];
            st += x, sv += v, stt += x * x, stv += x * v;
        }
        // Ordinary least-squares line with time measured from 2000, so v0 is the fitted value at
        // 2000.
        slope = (n * stv - st * sv) / (n * stt - st * st);
        v0 = (sv - slope * st) / n;
    };
    std::vector<double> values, rates;
    for (int n = 1; n <= degree; ++n)
        for (int m = 0; m <= n; ++m) {
            const size_t at = static_cast<size_t>(n * (n + 1) / 2 + m);
            double v0, s;
            line(g, at, v0, s);
            values.push_back(v0);
            rates.push_back(s);
            if (m > 0) {
                line(h, at, v0, s);
                values.push_back(v0);
                rates.push_back(s);
            }
        }
    // Coefficients hold all values in term order, followed by all rates in the same order.
    fit.coefficients = values;
    fit.coefficients.insert(fit.coefficients.end(), rates.begin(), rates.end());

    // Rebuild and compare dips.
    std::vector<double> G(size, 0), H(size, 0), Gd(size, 0), Hd(size, 0);
    size_t i = 0, j = 0;
    for (int n = 1; n <= degree; ++n)
        for (int m = 0; m <= n; ++m) {
            const size_t at = static_cast<size_t>(n * (n + 1) / 2 + m);
            G[at] = values[i++];
            Gd[at] = rates[j++];
            if (m > 0) {
                H[at] = values[i++];
                Hd[at] = rates[j++];
            }
        }
    const MainField built = MainField::FromCoefficients(degree, fit.epoch, G, H, Gd, Hd);
    // Dip is checked at five years, including 2030 at the end of the fitted span.
    for (double year : {1958.0, 1980.0, 2000.0, 2020.0, 2030.0})
        for (double lat = -80; lat <= 80; lat += 10)
            for (double lon = 0; lon < 360; lon += 20) {
                const double e =
                    std::fabs(built.dip(lat, lon, 300, year) - full.dip(lat, lon, 300, year));
                fit.worstDipError = std::max(fit.worstDipError, e);
            }
    return fit;
}

}  // namespace zorvanta::model
