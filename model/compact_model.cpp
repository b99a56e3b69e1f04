/*
 * Evaluates the compact ionosphere fit as a sum of products of three basis sets. Each basis
 * function fills its vector in a fixed order, and that order must match the coefficient layout
 * because the fitting tool uses the same functions. EvaluateCompact builds all three sets for one
 * point, contracts the coefficients against them and blends the two index levels linearly.
 */
#include "model/compact_model.h"

#include <cmath>
#include <numbers>

namespace zorvanta::model {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

int CompactLayout::geoTerms() const {
    int n = 0;
    // Order 0 has only the powers of sin(modip); each higher order gives a cos term and a sin term
    // per power. For example, lonOrders {3, 2} give 4 + 2·3 = 10 terms.
    for (size_t q = 0; q < lonOrders.size(); ++q) n += (lonOrders[q] + 1) * (q == 0 ? 1 : 2);
    return n;
}

void CompactGeoBasis(const CompactLayout& layout, double modipDeg, double latDeg, double lonDeg,
                     std::vector<double>& out) {
    out.clear();
    const double x = std::sin(modipDeg * kDeg), cosLat = std::cos(latDeg * kDeg);
    double cosLatPow = 1;
    for (size_t q = 0; q < layout.lonOrders.size(); ++q) {
        // Builds cos^q(lat) one factor per order.
        if (q > 0) cosLatPow *= cosLat;
        const double c = std::cos(q * lonDeg * kDeg), s = std::sin(q * lonDeg * kDeg);
        double xk = 1;
        for (int k = 0; k <= layout.lonOrders[q]; ++k, xk *= x) {
            if (q == 0) {
                out.push_back(xk);
            } else {
                out.push_back(xk * cosLatPow * c);
                out.push_back(xk * cosLatPow * s);
            }
        }
    }
}

void CompactTimeBasis(const CompactLayout& layout, double lt, std::vector<double>& out) {
    out.clear();
    out.push_back(1);
    // No wrap is needed: the harmonics have a period of 24 h, so local time 26 h gives the same
    // values as 2 h.
    const double tau = 2 * std::numbers::pi * lt / 24.0;
    for (int j = 1; j <= layout.timeHarmonics; ++j) {
        out.push_back(std::cos(j * tau));
        out.push_back(std::sin(j * tau));
    }
}

void CompactSeasonBasis(const CompactLayout& layout, int month, std::vector<double>& out) {
    out.clear();
    out.push_back(1);
    const double theta = 2 * std::numbers::pi * (month - 1) / 12.0;
    for (int j = 1; j <= layout.seasonHarmonics; ++j) {
        out.push_back(std::cos(j * theta));
        out.push_back(std::sin(j * theta));
    }
}

double EvaluateCompact(const CompactCoefficients& model, int month, double modipDeg, double latDeg,
                       double lonDeg, double utHours, double index) {
    const CompactLayout& L = *model.layout;
    // These buffers are reused between calls on the same thread instead of being allocated on each
    // call.
    thread_local std::vector<double> geo, time, season;
    CompactGeoBasis(L, modipDeg, latDeg, lonDeg, geo);
    // Local mean time is UT plus 1 h per 15° east, so UT 12 at 30° E gives 14.
    CompactTimeBasis(L, utHours + lonDeg / 15.0, time);
    CompactSeasonBasis(L, month, season);
    const size_t nT = time.size(), nG = geo.size(), nS = season.size();
    const size_t levelStride = nS * nG * nT;
    // Index 0 uses only the first level, 100 only the second, and 50 half of each. An index above
    // 100 makes w0 negative and extrapolates.
    const double w100 = index / 100.0, w0 = 1.0 - w100;
    double value = 0;
    for (size_t s = 0; s < nS; ++s)
        for (size_t g = 0; g < nG; ++g) {
            // Coefficient k of (level, s, g) sits at level·levelStride + (s·nG + g)·nT + k, so
            // values needs coefficientCount entries.
            const double* c0 = &model.values[(s * nG + g) * nT];
            const double* c1 = c0 + levelStride;
            double t = 0;
            for (size_t k = 0; k < nT; ++k) t += (w0 * c0[k] + w100 * c1[k]) * time[k];
            value += season[s] * geo[g] * t;
        }
    return value;
}

}  // namespace zorvanta::model
