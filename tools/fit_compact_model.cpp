// Fits the built-in compact ionosphere, the built-in solar-cycle index and the
// built-in main field from the model's full data files, and writes them as
// the source file model/compact_coefficients.cpp.
//
//   build/tools/fit_compact_model --data ../shared/data/iri --out model/compact_coefficients.cpp
//
// Everything is linear least squares except the solar-cycle shapes
// (Levenberg–Marquardt), and the result is reproducible bit for bit.
#include <Eigen/Dense>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "model/compact_model.h"
#include "model/igrf.h"
#include "model/numerical_maps.h"
#include "model/solar_cycle.h"
#include "model/solar_index.h"
#include "tools/fits.h"

using namespace zorvanta::model;

namespace {

constexpr double kFitEpoch = 2020.0;  // modip of the fitting grid

struct GridPoint {
    double lat, lon, modip;
};

std::vector<GridPoint> makeGrid(const MainField& field, double latStep, double lonStep) {
    std::vector<GridPoint> grid;
    for (double lat = -90; lat <= 90 + 1e-9; lat += latStep)
        for (double lon = 0; lon < 360 - 1e-9; lon += lonStep) {
            const double dip = field.dip(lat, lon, 300.0, kFitEpoch);
            grid.push_back({lat, lon, Modip(dip, lat)});
        }
    return grid;
}

struct Fitted {
    CompactLayout layout;
    std::vector<double> coef;  // [level][season][geo][time]
};

// Least squares per month on the shared design, then the months' coefficient
// vectors on the season harmonics. Because the design is the same in every
// month this two-step fit equals one joint fit in value space.
Fitted fitParameter(const CompactLayout& layout, const std::vector<MonthMaps>& months, bool foF2,
                    const std::vector<GridPoint>& grid) {
    const int nT = layout.timeTerms(), nG = layout.geoTerms(), nS = layout.seasonTerms();
    const int nUnknown = nT * nG;
    const int nRows = static_cast<int>(grid.size()) * 24;
    Eigen::MatrixXd A(nRows, nUnknown);
    std::vector<double> geo, time;
    int row = 0;
    for (const GridPoint& p : grid) {
        CompactGeoBasis(layout, p.modip, p.lat, p.lon, geo);
        for (int ut = 0; ut < 24; ++ut, ++row) {
            CompactTimeBasis(layout, ut + p.lon / 15.0, time);
            for (int g = 0; g < nG; ++g)
                for (int t = 0; t < nT; ++t) A(row, g * nT + t) = geo[g] * time[t];
        }
    }
    const Eigen::MatrixXd AtA = A.transpose() * A;
    const Eigen::LDLT<Eigen::MatrixXd> solver(AtA);

    // perMonth[level][month] = coefficient vector
    std::vector<std::vector<Eigen::VectorXd>> perMonth(2, std::vector<Eigen::VectorXd>(12));
    for (int m = 0; m < 12; ++m) {
        const MapSet& set = foF2 ? months[m].foF2 : months[m].m3000;
        for (int level = 0; level < 2; ++level) {
            Eigen::VectorXd y(nRows);
            row = 0;
            for (const GridPoint& p : grid)
                for (int ut = 0; ut < 24; ++ut, ++row)
                    y(row) = EvaluateMap(set, p.modip, p.lat, p.lon, ut, level * 100.0);
            perMonth[level][m] = solver.solve(A.transpose() * y);
        }
    }

    Eigen::MatrixXd S(12, nS);
    std::vector<double> season;
    for (int m = 0; m < 12; ++m) {
        CompactSeasonBasis(layout, m + 1, season);
        for (int s = 0; s < nS; ++s) S(m, s) = season[s];
    }
    const Eigen::MatrixXd seasonProjector = (S.transpose() * S).ldlt().solve(S.transpose());

    Fitted out{layout, std::vector<double>(static_cast<size_t>(layout.coefficientCount()))};
    for (int level = 0; level < 2; ++level)
        for (int k = 0; k < nUnknown; ++k) {
            Eigen::VectorXd v(12);
            for (int m = 0; m < 12; ++m) v(m) = perMonth[level][m](k);
            const Eigen::VectorXd c = seasonProjector * v;
            for (int s = 0; s < nS; ++s)
                out.coef[static_cast<size_t>((level * nS + s) * nUnknown + k)] = c(s);
        }
    return out;
}

// RMS difference against the full maps over every 10° of latitude, 20° of
// longitude, all months, index levels 0, 50, 100, 150 and all hours.
double rmsAgainstMaps(const Fitted& f, const std::vector<MonthMaps>& months, bool foF2,
                      const MainField& field) {
    const std::vector<GridPoint> grid = makeGrid(field, 10, 20);
    const CompactCoefficients model{&f.layout, f.coef};
    double sum = 0;
    long n = 0;
    for (int m = 0; m < 12; ++m)
        for (double index : {0.0, 50.0, 100.0, 150.0})
            for (const GridPoint& p : grid)
                for (int ut = 0; ut < 24; ++ut) {
                    const MapSet& set = foF2 ? months[m].foF2 : months[m].m3000;
                    const double d =
                        EvaluateCompact(model, m + 1, p.modip, p.lat, p.lon, ut, index) -
                        EvaluateMap(set, p.modip, p.lat, p.lon, ut, index);
                    sum += d * d;
                    ++n;
                }
    return std::sqrt(sum / n);
}

CompactLayout parseLayout(const std::string& text) {
    // "H/k0,k1,k2,.../S"
    CompactLayout L{};
    std::istringstream in(text);
    char slash;
    in >> L.timeHarmonics >> slash;
    std::string orders;
    std::getline(in, orders, '/');
    std::istringstream o(orders);
    for (std::string k; std::getline(o, k, ',');) L.lonOrders.push_back(std::stoi(k));
    in >> L.seasonHarmonics;
    return L;
}

std::string layoutText(const CompactLayout& L) {
    std::string s = "{" + std::to_string(L.timeHarmonics) + ", {";
    for (size_t i = 0; i < L.lonOrders.size(); ++i)
        s += (i ? ", " : "") + std::to_string(L.lonOrders[i]);
    return s + "}, " + std::to_string(L.seasonHarmonics) + "}";
}

void writeArray(std::ostream& out, const char* name, const std::vector<double>& v) {
    out << "const double " << name << "[" << v.size() << "] = {\n";
    char buf[40];
    for (size_t i = 0; i < v.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%.9g", v[i]);
        out << (i % 6 == 0 ? "    " : " ") << buf << ","
            << (i % 6 == 5 || i + 1 == v.size() ? "\n" : "");
    }
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir = "../shared/data/iri", outPath;
    std::string foF2LayoutText = "3/7,5,3,2/2", m3000LayoutText = "2/6,3,2,1/2";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--data"))
            dataDir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            outPath = argv[i + 1];
        else if (!std::strcmp(argv[i], "--fof2"))
            foF2LayoutText = argv[i + 1];
        else if (!std::strcmp(argv[i], "--m3000"))
            m3000LayoutText = argv[i + 1];
    }
    const auto field = MainField::ReadShc(dataDir + "/IGRF14.SHC");
    const auto indices = ReadIgRz(dataDir + "/ig_rz.dat");
    if (!field || !indices) {
        std::fprintf(stderr, "fit_compact_model: IGRF14.SHC or ig_rz.dat missing in %s\n",
                     dataDir.c_str());
        return 1;
    }
    std::vector<MonthMaps> months;
    for (int m = 1; m <= 12; ++m) {
        std::string missing;
        auto maps = LoadMonthMaps(dataDir, m, {true}, missing);
        if (!maps) {
            std::fprintf(stderr, "fit_compact_model: missing %s\n", missing.c_str());
            return 1;
        }
        months.push_back(std::move(*maps));
    }

    const std::vector<GridPoint> fitGrid = makeGrid(*field, 5, 15);
    const Fitted foF2 = fitParameter(parseLayout(foF2LayoutText), months, true, fitGrid);
    const Fitted m3000 = fitParameter(parseLayout(m3000LayoutText), months, false, fitGrid);
    const double rmsF = rmsAgainstMaps(foF2, months, true, *field);
    const double rmsM = rmsAgainstMaps(m3000, months, false, *field);

    const SolarCycleFit cycles = FitSolarCycles(*indices);
    const FieldFit fieldFit = FitBuiltinField(*field, 4, 1955.0, 2030.0);

    const size_t total = foF2.coef.size() + m3000.coef.size() + cycles.parameters.size() +
                         cycles.igFromRz.size() + cycles.rzCorrection.size() +
                         cycles.igCorrection.size() + fieldFit.coefficients.size();
    std::printf("foF2 layout %s: %zu coefficients, RMS %.3f MHz\n", foF2LayoutText.c_str(),
                foF2.coef.size(), rmsF);
    std::printf("M(3000)F2 layout %s: %zu coefficients, RMS %.4f\n", m3000LayoutText.c_str(),
                m3000.coef.size(), rmsM);
    std::printf(
        "solar cycles: %zu parameters, worst Rz12 error 1958-2025 %.1f, worst IG12 error %.1f\n",
        cycles.parameters.size() + cycles.igFromRz.size() + cycles.rzCorrection.size() +
            cycles.igCorrection.size(),
        cycles.worstRzError, cycles.worstIgError);
    std::printf("main field: %zu coefficients, worst dip error at 300 km %.2f deg\n",
                fieldFit.coefficients.size(), fieldFit.worstDipError);
    std::printf("total %zu coefficients\n", total);
    if (outPath.empty()) return 0;

    std::ofstream out(outPath);
    out << "// Generated by tools/fit_compact_model from the full model data files; do not edit.\n"
        << "// foF2 RMS " << rmsF << " MHz, M(3000)F2 RMS " << rmsM << " against the maps; "
        << total << " coefficients in all.\n"
        << "#include \"model/compact_model.h\"\n#include \"model/solar_cycle.h\"\n\n"
        << "namespace zorvanta::model {\n\nnamespace {\n";
    writeArray(out, "kFoF2", foF2.coef);
    writeArray(out, "kM3000", m3000.coef);
    writeArray(out, "kCycles", cycles.parameters);
    writeArray(out, "kIgFromRz", cycles.igFromRz);
    writeArray(out, "kRzCorrection", cycles.rzCorrection);
    writeArray(out, "kIgCorrection", cycles.igCorrection);
    writeArray(out, "kField", fieldFit.coefficients);
    out << "}  // namespace\n\n"
        << "const CompactLayout& CompactFoF2Layout() {\n    static const CompactLayout layout"
        << layoutText(foF2.layout) << ";\n    return layout;\n}\n"
        << "const CompactLayout& CompactM3000Layout() {\n    static const CompactLayout layout"
        << layoutText(m3000.layout) << ";\n    return layout;\n}\n"
        << "CompactCoefficients CompactFoF2() { return {&CompactFoF2Layout(), kFoF2}; }\n"
        << "CompactCoefficients CompactM3000() { return {&CompactM3000Layout(), kM3000}; }\n"
        << "std::span<const double> BuiltinCycleParameters() { return kCycles; }\n"
        << "std::span<const double> BuiltinIgFromRz() { return kIgFromRz; }\n"
        << "std::span<const double> BuiltinRzCorrection() { return kRzCorrection; }\n"
        << "std::span<const double> BuiltinIgCorrection() { return kIgCorrection; }\n"
        << "std::span<const double> BuiltinFieldCoefficients() { return kField; }\n"
        << "int BuiltinFieldDegree() { return " << fieldFit.degree << "; }\n"
        << "double BuiltinFieldEpoch() { return " << fieldFit.epoch << "; }\n"
        << "\n}  // namespace zorvanta::model\n";
    std::printf("written %s\n", outPath.c_str());
    return 0;
}
