/*
 * Reads a spherical-harmonic main-field model from an SHC text file, or builds one from a single
 * epoch plus a secular variation, and evaluates it at a point. ReadShc parses the file through
 * ParsedNumbers and the optional cache, then spreads the rows into per-epoch g and h arrays. field
 * takes the year's coefficients from coefficientsAt and converts the geodetic position to
 * geocentric. It then builds Schmidt semi-normalised Legendre values with their θ-derivatives and
 * sums the field components. dip and Modip turn that field into inclination and modified dip
 * latitude.
 */
#include "model/igrf.h"

#include <cmath>
#include <numbers>

#include "model/number_cache.h"
#include "model/text_numbers.h"

namespace zorvanta::model {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kRefRadiusKm = 6371.2;               // IGRF reference radius
constexpr double kA = 6378.137, kB = 6356.752314245;  // WGS-84 semi-axes, km
}  // namespace

std::optional<MainField> MainField::ReadShc(const std::string& path, const NumberCache* cache) {
    // The lines of numbers, each as its length followed by its numbers.
    const auto flat = ParsedNumbers(
        cache, path, "shc rows",
        [](std::string_view text) -> std::optional<std::vector<double>> {
            std::vector<double> out;
            std::string_view rest(text);
            while (!rest.empty()) {
                const size_t nl = rest.find('\n');
                const std::string_view line = rest.substr(0, nl);
                rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
                // Blank lines and lines beginning with '#' are skipped. A line that does not parse
                // as numbers fails the whole read.
                if (line.empty() || line[0] == '#') continue;
                const auto numbers = ParseNumberList(line);
                if (!numbers) return std::nullopt;
                if (numbers->empty()) continue;
                // Each line is stored as its count followed by its numbers, so the flat cached
                // list can be cut back into rows below; the line "2015.0 2020.0" becomes 2, 2015,
                // 2020.
                out.push_back(static_cast<double>(numbers->size()));
                out.insert(out.end(), numbers->begin(), numbers->end());
            }
            return out;
        },
        kMaxModelFileBytes);
    if (!flat) return std::nullopt;
    std::vector<std::vector<double>> rows;
    for (size_t i = 0; i < flat->size();) {
        const size_t n = static_cast<size_t>((*flat)[i]);
        // A zero count, or a count that runs past the end, means the flat list is not in that
        // form, and the read fails.
        if (n == 0 || i + 1 + n > flat->size()) return std::nullopt;
        rows.emplace_back(flat->begin() + static_cast<long>(i) + 1,
                          flat->begin() + static_cast<long>(i + 1 + n));
        i += 1 + n;
    }
    // Row 0 is the header: minimum degree (only 1 is accepted), maximum degree 1–20 and number of
    // epochs 1–1000. Row 1 holds the epoch years, and its first nEpochs entries are used.
    if (rows.size() < 3 || rows[0].size() < 3) return std::nullopt;
    const auto minDegree = WholeInRange(rows[0][0], 1, 1);
    const auto maxDegree = WholeInRange(rows[0][1], 1, 20);
    const auto epochs = WholeInRange(rows[0][2], 1, 1000);
    if (!minDegree || !maxDegree || !epochs || rows[1].size() < static_cast<size_t>(*epochs))
        return std::nullopt;
    const int nMax = *maxDegree, nEpochs = *epochs;

    MainField f;
    f.maxDegree_ = nMax;
    f.epochs_.assign(rows[1].begin(), rows[1].begin() + nEpochs);
    // Gives room for every (n, m) up to nMax: for nMax 13 that is 91 + 13 + 1 = 105 slots. Slot 0
    // (n = 0) stays unused, and coefficients the file lacks stay 0.
    const size_t size = at(nMax, nMax) + 1;
    f.g_.assign(static_cast<size_t>(nEpochs), std::vector<double>(size, 0.0));
    f.h_ = f.g_;
    int lastN = -1, lastM = -1;
    for (size_t r = 2; r < rows.size(); ++r) {
        const std::vector<double>& row = rows[r];
        // A coefficient row is n, m, then one value per epoch; columns beyond nEpochs + 2 are
        // ignored.
        if (row.size() < static_cast<size_t>(nEpochs) + 2) return std::nullopt;
        const auto degree = WholeInRange(row[0], 1, nMax), order = WholeInRange(row[1], 0, nMax);
        if (!degree || !order || *order > *degree) return std::nullopt;
        const int n = *degree, m = *order;
        // For m > 0 the g row comes first, then the h row with the same n, m.
        const bool isH = m > 0 && n == lastN && m == lastM;
        for (int i = 0; i < nEpochs; ++i)
            (isH ? f.h_ : f.g_)[static_cast<size_t>(i)][at(n, m)] = row[static_cast<size_t>(i) + 2];
        lastN = isH ? -1 : n;
        lastM = isH ? -1 : m;
    }
    return f;
}

MainField MainField::FromCoefficients(int maxDegree, double epoch, std::vector<double> g,
                                      std::vector<double> h, std::vector<double> gDot,
                                      std::vector<double> hDot) {
    MainField f;
    f.maxDegree_ = maxDegree;
    f.epochs_ = {epoch};
    f.g_ = {std::move(g)};
    f.h_ = {std::move(h)};
    // With extrapolate_ set, covers accepts any year and coefficientsAt adds gDot·dt to the
    // epoch's values. gDot and hDot need at least as many entries as g and h.
    f.extrapolate_ = true;
    f.gDot_ = std::move(gDot);
    f.hDot_ = std::move(hDot);
    return f;
}

bool MainField::covers(double year) const {
    if (extrapolate_) return true;
    // Both ends count as covered. Outside that range, coefficientsAt still answers by extending
    // the nearest segment's straight line.
    return year >= epochs_.front() && year <= epochs_.back();
}

void MainField::coefficientsAt(double year, std::vector<double>& g, std::vector<double>& h) const {
    if (extrapolate_) {
        const double dt = year - epochs_.front();
        g = g_[0];
        h = h_[0];
        for (size_t i = 0; i < g.size(); ++i) {
            g[i] += gDot_[i] * dt;
            h[i] += hDot_[i] * dt;
        }
        return;
    }
    size_t i = 0;
    while (i + 2 < epochs_.size() && year >= epochs_[i + 1]) ++i;
    // A single epoch has no segment, and returning here keeps epochs_[i + 1] from being read.
    if (epochs_.size() == 1) {
        g = g_[0];
        h = h_[0];
        return;
    }
    const double t = (year - epochs_[i]) / (epochs_[i + 1] - epochs_[i]);
    g.resize(g_[i].size());
    h.resize(h_[i].size());
    for (size_t k = 0; k < g.size(); ++k) {
        g[k] = g_[i][k] + t * (g_[i + 1][k] - g_[i][k]);
        h[k] = h_[i][k] + t * (h_[i + 1][k] - h_[i][k]);
    }
}

MainField::Components MainField::field(double latDeg, double lonDeg, double heightKm,
                                       double decimalYear) const {
    // Geodetic to geocentric: the ellipsoid normal and the radius vector
    // differ by up to 0.19°, which matters for the dip.
    const double ct = std::sin(latDeg * kDeg), st = std::cos(latDeg * kDeg);
    const double a2 = kA * kA, b2 = kB * kB;
    const double one = a2 * st * st, two = b2 * ct * ct, three = one + two;
    const double rho = std::sqrt(three);
    // r is the geocentric radius of the point. cd and sd are the cosine and sine of the angle
    // between the geodetic and geocentric verticals, and they are used again at the end to rotate
    // the field back.
    const double r = std::sqrt(heightKm * (heightKm + 2 * rho) + (a2 * one + b2 * two) / three);
    const double cd = (heightKm + rho) / r;
    const double sd = (a2 - b2) / rho * ct * st / r;
    const double cosTheta = ct * cd - st * sd;  // geocentric colatitude
    const double sinTheta = st * cd + ct * sd;

    std::vector<double> g, h;
    coefficientsAt(decimalYear, g, h);

    const int N = maxDegree_;
    std::vector<double> P(at(N, N) + 1, 0.0), dP(P.size(), 0.0);
    P[at(0, 0)] = 1;
    for (int n = 1; n <= N; ++n) {
        // Sectoral term, then the recursion down in m's column.
        if (n == 1) {
            P[at(1, 1)] = sinTheta;
            dP[at(1, 1)] = cosTheta;
        } else {
            const double k = std::sqrt((2.0 * n - 1) / (2.0 * n));
            P[at(n, n)] = k * sinTheta * P[at(n - 1, n - 1)];
            dP[at(n, n)] = k * (cosTheta * P[at(n - 1, n - 1)] + sinTheta * dP[at(n - 1, n - 1)]);
        }
        for (int m = 0; m < n; ++m) {
            // P(n,m) = ((2n−1) cos θ P(n−1,m) − √((n−1)²−m²) P(n−2,m)) / √(n²−m²). The second term
            // exists only for m ≤ n−2, so P(1,0) = cos θ. Because n runs outward, rows n−1 and n−2
            // are complete before row n needs them.
            const double den = std::sqrt(double(n * n - m * m));
            const double back =
                n >= 2 && m <= n - 2 ? std::sqrt(double((n - 1) * (n - 1) - m * m)) : 0.0;
            const double p2 = back != 0.0 ? P[at(n - 2, m)] : 0.0;
            const double dp2 = back != 0.0 ? dP[at(n - 2, m)] : 0.0;
            P[at(n, m)] = ((2.0 * n - 1) * cosTheta * P[at(n - 1, m)] - back * p2) / den;
            dP[at(n, m)] =
                ((2.0 * n - 1) * (cosTheta * dP[at(n - 1, m)] - sinTheta * P[at(n - 1, m)]) -
                 back * dp2) /
                den;
        }
    }

    const double phi = lonDeg * kDeg;
    double Br = 0, Bt = 0, Bp = 0;
    const double ratio = kRefRadiusKm / r;
    // rn is multiplied before its first use, so inside the loop it is (a/r)^(n+2), which is
    // (a/r)^3 for n = 1.
    double rn = ratio * ratio;  // (a/r)^(n+2) for n = 0
    for (int n = 1; n <= N; ++n) {
        rn *= ratio;
        for (int m = 0; m <= n; ++m) {
            const double cm = std::cos(m * phi), sm = std::sin(m * phi);
            const double gnm = g[at(n, m)], hnm = h[at(n, m)];
            const double gh = gnm * cm + hnm * sm;
            Br += (n + 1) * rn * gh * P[at(n, m)];
            Bt -= rn * gh * dP[at(n, m)];
            // The east terms divide by sin θ, so they are skipped at the geographic poles and
            // leave Bp at 0 there.
            if (sinTheta > 1e-12) Bp += rn * m * (gnm * sm - hnm * cm) * P[at(n, m)] / sinTheta;
        }
    }
    const double X = -Bt, Y = Bp, Z = -Br;  // geocentric north, east, down
    // Rotates north and down by the geocentric–geodetic angle (cd, sd) into the geodetic frame of
    // the caller; east is unchanged.
    return {X * cd + Z * sd, Y, Z * cd - X * sd};
}

double MainField::dip(double latDeg, double lonDeg, double heightKm, double decimalYear) const {
    const Components c = field(latDeg, lonDeg, heightKm, decimalYear);
    // atan2 keeps the sign: positive where the field points downward, and ±90° where the
    // horizontal part is zero.
    return std::atan2(c.down, std::hypot(c.north, c.east)) / kDeg;
}

double Modip(double dipDeg, double latDeg) {
    double cosLat = std::cos(latDeg * kDeg);
    // Clamping cos φ keeps the division finite at the poles, where modip tends to ±90°. The dip
    // enters in radians: a dip of 30° at the equator gives atan(0.524) ≈ 27.6°, and a dip of 0
    // gives 0 at any latitude.
    if (cosLat < 1e-12) cosLat = 1e-12;
    return std::atan(dipDeg * kDeg / std::sqrt(cosLat)) / kDeg;
}

}  // namespace zorvanta::model
