#include "ionosphere/muf.h"

#include <cmath>
#include <numbers>

#include "geometry/path_geometry.h"

namespace zorvanta {

namespace {
// Mean gyrofrequency of the latitude band of the two stations' mean
// whole-degree latitude; the field is weaker and tilted differently in the
// south, so the two sides are not mirrors. Beyond ±80° the polar rows
// stand: the field keeps growing toward the magnetic poles, it never falls
// to the nothing an unset value would give.
double gyrofrequencyOfMean(double m) {
    if (m >= 0) {
        if (m < 10) return 1.0;
        if (m < 20) return 0.8;
        if (m < 30) return 1.0;
        if (m < 35) return 1.1;
        if (m < 50) return 1.2;
        if (m < 55) return 1.3;
        return 1.4;
    }
    if (m > -10) return 1.0;
    if (m > -15) return 1.1;
    if (m > -30) return 1.2;
    if (m > -35) return 1.3;
    if (m > -50) return 1.4;
    if (m > -55) return 1.5;
    return 1.6;
}
}  // namespace

double GyrofrequencyMHz(double lat1Deg, double lat2Deg) {
    return gyrofrequencyOfMean((std::trunc(lat1Deg) + std::trunc(lat2Deg)) / 2.0);
}

namespace {
// P.1240 distance polynomial Cd in Z = 1 - 2d/dmax.
double distanceFactor(double Z) {
    const double Z2 = Z * Z, Z3 = Z2 * Z, Z4 = Z3 * Z, Z5 = Z4 * Z, Z6 = Z5 * Z;
    return 0.74 - 0.591 * Z - 0.424 * Z2 - 0.090 * Z3 + 0.088 * Z4 + 0.181 * Z5 + 0.096 * Z6;
}
}  // namespace

double MUFdalnost(double fH, double D, double foF2, double foE, double M3000F2) {
    if (foE == 0) foE = 0.001;
    double x = foF2 / foE;
    if (x <= 2) x = 2;
    const double B = (M3000F2 - 0.124) +
                     (M3000F2 * M3000F2 - 4) * (0.0215 + 0.005 * std::sin(7.854 / x - 1.9635));
    const double x2 = x * x, x4 = x2 * x2, x6 = x4 * x2;
    // dmax, km: the longest one-hop F2 range; no upper limit on purpose.
    const double dmax = 4780 + (12610 + 2140 / x2 - 49720 / x4 + 688900 / x6) * (1 / B - 0.303);
    const double Cd = distanceFactor(1 - 2 * D / dmax);
    const double C3000 = distanceFactor(1 - 6000 / dmax);
    // The fH/2 term is the extraordinary-ray gain, fading to zero at dmax.
    return (1 + (Cd / C3000) * (B - 1)) * foF2 + (1 - D / dmax) * fH / 2;
}

void HourlyMufs(IonoTable& table, double fH, double D) {
    for (TIonoHour& r : table) r.MUF = MUFdalnost(fH, D, r.foF2, r.foE, r.M3000F2);
}

void KeepLowerMuf(IonoTable& first, const IonoTable& second) {
    for (size_t k = 0; k < first.size(); ++k)
        if (first[k].MUF >= second[k].MUF) first[k] = second[k];
}

ReflectionHeight HrF2(double foF2, double foE, double M3000F2, double D, double Rz12, double f) {
    if (foE == 0) foE = 0.5;
    const double x = std::fabs(foF2 / foE);
    const double xr = std::fabs(f / foF2);
    const double y = x < 1.8 ? 1.8 : x;
    // Bradley–Dudeney: hmF2 from M(3000)F2 corrected for the underlying ionisation.
    const double dM = 0.18 / (y - 1.4) + 0.096 * (Rz12 - 25) / 150;
    const double H = 1490 / std::fabs(M3000F2 + dM) - 316;

    const double xr2 = xr * xr, xr3 = xr2 * xr, xr4 = xr3 * xr;
    const double G =
        xr <= 3.7 ? -2.102 * xr4 + 19.50 * xr3 - 63.15 * xr2 + 90.47 * xr - 44.73 : 19.25;
    const double ds = 160 + (H + 43) * G;

    double hr;
    if (x > 3.33 && xr >= 1) {
        const double E1 = -0.09707 * xr3 + 0.687 * xr2 - 0.7506 * xr + 0.6;
        const double F1 = xr <= 1.71 ? -1.862 * xr4 + 12.95 * xr3 - 32.03 * xr2 + 33.5 * xr - 10.91
                                     : 1.21 + 0.2 * xr;
        const double a = (D - ds) / (H + 140);
        const double A1 = 140 + (H - 47) * E1;
        const double B1 = 150 + (H - 17) * F1 - A1;
        hr = (B1 >= 0 && a >= 0) ? A1 + B1 * std::pow(2.4, -a) : A1 + B1;
    } else if (x > 3.33) {
        const double Z = xr < 0.1 ? 0.1 : xr;
        double df = 0.115 * D / (Z * (H + 140));
        if (df > 0.65) df = 0.65;
        const double df2 = df * df, df3 = df2 * df, df4 = df3 * df;
        const double b = -7.535 * df4 + 15.75 * df3 - 8.834 * df2 - 0.378 * df + 1;
        const double E2 = 0.1906 * Z * Z + 0.00583 * Z + 0.1936;
        const double F2 = 0.645 * Z * Z + 0.883 * Z + 0.162;
        const double A2 = 151 + (H - 47) * E2;
        const double B2 = 141 + (H - 24) * F2 - A2;
        hr = B2 >= 0 ? A2 + B2 * b : A2 + B2;
    } else {
        const double J = -0.7126 * y * y * y + 5.863 * y * y - 16.13 * y + 16.07;
        const double U =
            8e-5 * (H - 80) * (1 + 11 * std::pow(y, -2.2)) + 1.2e-3 * H * std::pow(y, -3.6);
        hr = 115 + H * J + U * D;
    }
    if (hr >= 800) hr = 800;
    return {hr, ds};
}

double F2RayElevation(const TIonoHour& v, double D, double Rz12, double f) {
    return ElevAngle(D, HrF2(v.foF2, v.foE, v.M3000F2, D, Rz12, f).hr);
}

ELayerHop ELayerSecant(double D) {
    const double dE = D > 2000 ? 2000 : D;
    const double beta = ElevAngle(dE, 110);
    return {beta, 1.0 / std::cos(IncidAngle(beta))};
}

double WholeDegrees(double radians) {
    return std::nearbyint(radians * 180.0 / std::numbers::pi);
}

void F2ElevationDegrees(double D, double hr, double& storedDegrees) {
    const double beta = ElevAngle(D, hr);
    if (beta != 0) storedDegrees = WholeDegrees(beta);
}

}  // namespace zorvanta
