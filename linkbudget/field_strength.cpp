#include "linkbudget/field_strength.h"

#include <cmath>
#include <numbers>

#include "geometry/number_text.h"
#include "geometry/path_geometry.h"
#include "geometry/sun_time.h"
#include "ionosphere/reference_db.h"
#include "snoryx.h"

namespace zorvanta {

void LatidP(double DipOtr, double LatOtr, int month, LatidKeys& keys) {
    const double dip = std::fabs(DipOtr);
    if (dip >= 70)
        keys.DipClass = 70;
    else if (dip >= 10)
        keys.DipClass = static_cast<int>(std::floor(dip / 5.0)) * 5;
    else
        keys.DipClass = 0;

    const double lat = std::fabs(LatOtr);
    if (lat >= 77.5)
        keys.LatBandLh = ">75";
    else if (lat >= 72.5)
        keys.LatBandLh = "72.5_77.5";
    else if (lat >= 67.5)
        keys.LatBandLh = "67.5_72.5";
    else if (lat >= 62.5)
        keys.LatBandLh = "62.5_67.5";
    else if (lat >= 57.5)
        keys.LatBandLh = "57.5_62.5";
    else if (lat >= 52.5)
        keys.LatBandLh = "52.5_57.5";
    else if (lat >= 47.5)
        keys.LatBandLh = "47.5_52.5";
    else if (lat >= 42.5)
        keys.LatBandLh = "42.5_47.5";
    // below 42.5° the band is not used and keeps its value

    keys.MonthUT = std::to_string(month);
    if (month == 1 || month == 2 || month == 11 || month == 12)
        keys.TimeGodStr = "w";
    else if (month >= 5 && month <= 8)
        keys.TimeGodStr = "s";
    else
        keys.TimeGodStr = "e";
}

std::string LhColumn(double t) {
    if (t > 0 && t < 4) return "1_4";
    if (t >= 4 && t < 7) return "4_7";
    if (t >= 7 && t < 10) return "7_10";
    if (t >= 10 && t < 13) return "10_13";
    if (t >= 13 && t < 16) return "13_16";
    if (t >= 16 && t < 19) return "16_19";
    if (t >= 19 && t < 22) return "19_22";
    return "22_1";
}

double AbsorptionFactor(double x) {
    // Two cubic fits meet near x = 1 with a step (1.814 below, 1.970 above);
    // x = 1 itself takes the upper fit, which P.533 uses from the E-layer
    // critical frequency upwards.
    if (x < 1)
        return 4.1755 * std::pow(x, 4) - 5.6891 * std::pow(x, 3) + 2.9015 * x * x + 0.0455 * x +
               0.3806;
    return 2.3055 * std::pow(x, 4) - 16.399 * std::pow(x, 3) + 43.556 * x * x - 51.403 * x + 23.91;
}

namespace {
constexpr double kEarthDiameterKm = 12742.0;
constexpr const char* kInvalidOp = "Недопустимая операция с плавающей точкой";

double finite(double v) {
    if (!std::isfinite(v)) throw ArithmeticError(kInvalidOp);
    return v;
}

// cos(0.881·χ)^p, never below 0.02. Past 102° of zenith the cosine turns
// negative, where a fractional power is undefined: such a Sun is far below
// the horizon and the factor is at its floor anyway.
double zenithFactor(double zenithDeg, double p) {
    const double c = std::cos(0.881 * zenithDeg * std::numbers::pi / 180.0);
    const double f = c > 0 ? std::pow(c, p) : 0.0;
    return f < 0.02 ? 0.02 : f;
}
}  // namespace

LinkTableValues LookUpLinkTables(const ReferenceDatabase& db, const LatidKeys& keys, double LatOtr,
                                 double Dalnost, double t) {
    LinkTableValues v;
    v.p = db.Ppogl(keys.DipClass, keys.MonthUT);
    v.ATnoon = db.ATnoon(keys.DipClass, keys.MonthUT);
    // The auroral-zone losses are tabulated for northern control points only.
    if (LatOtr > 42.5) v.Lh = db.Lh(Dalnost > 2500, keys.LatBandLh, keys.TimeGodStr, LhColumn(t));
    return v;
}

LinkTables::LinkTables(const ReferenceDatabase& db) : db_(db) {}
LinkTables::~LinkTables() = default;

LinkTableValues LinkTables::values(const LatidKeys& keys, double LatOtr, double Dalnost,
                                   double t) const {
    return LookUpLinkTables(db_, keys, LatOtr, Dalnost, t);
}

namespace {

// The arithmetic once the tables are read. Returns "" or the library's
// fault text (then snr and reliability are left as they were).
std::string skyWaveLink(double t, double DayNumber, double elevation, double R12, double foE,
                        double MUF, const LinkInputs& in, const LinkTableValues& tables,
                        double& snr, double& reliability, LinkBudgetTrace* trace) {
    LinkBudgetTrace tr;
    const double f = in.Frab;
    const double n = in.HopCount;
    const double d = in.Dalnost;

    // Transmitter: gain and power in dB above 1 kW.
    const double Gt = in.gainTxDb;
    const double Pt = finite(10 * std::log10(in.powerKw));

    // Slant range of n equal hops.
    tr.slantRange = finite(kEarthDiameterKm * n * std::sin(d / kEarthDiameterKm) /
                           std::cos(d / kEarthDiameterKm + elevation));
    tr.p = tables.p;
    tr.ATnoon = tables.ATnoon;
    tr.Lh = tables.Lh;

    // Above-the-MUF and ground-reflection losses are not modelled; Lz is
    // the P.533 allowance for effects not otherwise included.
    const double Lm = 0, Lg = 0, Lz = 9.9;

    // Equivalent vertical frequency at the E-layer height.
    tr.incidence = IncidAngle(ElevAngle(d, 110));
    const double fv = f * std::cos(tr.incidence);
    tr.x = fv / foE;
    if (tr.x > 2.2) tr.x = 2.2;
    tr.phi = finite(AbsorptionFactor(tr.x));

    // Solar control of the D-layer absorption. The zenith is taken at the
    // control point's local mean time for the UT moment t.
    double chi = SunZenith(DayNumber, t + in.LongOtr / 15.0, in.LatOtr, in.LongOtr);
    if (chi > 102) chi = 102;
    tr.zenith = chi;
    const double Fchi = zenithFactor(chi, tr.p);
    const double Fnoon = zenithFactor(in.SunZenithNoon, tr.p);

    // Non-deviative absorption of n passes through the D and E regions.
    tr.Li = finite(n * (1 + 0.0067 * R12) * (1 / std::cos(tr.incidence)) /
                   ((f + in.FGiro) * (f + in.FGiro)) * tr.ATnoon * (Fchi / Fnoon) * tr.phi);

    // Basic loss, field strength and received power.
    tr.Lb = finite(32.45 + 20 * std::log10(f) + 20 * std::log10(tr.slantRange) - Gt + tr.Li + Lm +
                   Lg + tr.Lh + Lz);
    tr.E = 136.6 + Pt + 20 * std::log10(f) - tr.Lb;
    const double Gr = in.gainRxDb;
    tr.Pr = finite(tr.E + Gr - 20 * std::log10(f) - 107.2);
    if (trace) *trace = tr;

    // Noise, S/N and reliability from the reliability library: the S/N at
    // the required probability, the reliability of the median S/N.
    const auto ask = [&](double p, float& sn, float& rel) {
        bcr(static_cast<float>(t), in.LatPrm, in.LongPrm, static_cast<float>(f),
            static_cast<float>(MUF), in.LatPrm > 60 ? 1.0f : 0.0f,
            static_cast<float>(in.bandwidthHz), static_cast<float>(in.requiredSnrDb),
            static_cast<float>(in.UrovPomeh), static_cast<float>(p),
            static_cast<float>(tr.Pr + 120), &sn, &rel);
        return std::string(bcrLastError());
    };
    float snAtRequired = 0, relAtRequired = 0, snMedian = 0, relMedian = 0;
    if (std::string failure = ask(in.requiredReliability, snAtRequired, relAtRequired);
        !failure.empty())
        return failure;
    if (std::string failure = ask(0.5, snMedian, relMedian); !failure.empty()) return failure;
    // A result that is not a number (a NaN noise level, say) is a fault,
    // never a forecast.
    finite(snAtRequired);
    finite(relMedian);
    snr = snAtRequired;
    reliability = relMedian;
    return {};
}

}  // namespace

void Epole(double t, double DayNumber, double elevation, double R12, double foE, double MUF,
           const LinkInputs& in, const LatidKeys& keys, const LinkTables& tables, MessageSink& sink,
           double& snr, double& reliability, int& ErrorFlag, LinkBudgetTrace* trace) {
    // A power that has no decibels fails before the tables are asked.
    finite(10 * std::log10(in.powerKw));

    LinkTableValues values;
    try {
        ErrorFlag = 0;
        values = tables.values(keys, in.LatOtr, in.Dalnost, t);
    } catch (const DatabaseError&) {
        ErrorFlag = 1;
        return;
    }

    const std::string failure =
        skyWaveLink(t, DayNumber, elevation, R12, foE, MUF, in, values, snr, reliability, trace);
    if (!failure.empty()) {
        sink.show(MessageKind::Error,
                  "0CC0C922: Не найдена библиотека \"libsnoryx.so\"\r\nИли ошибка при ее "
                  "выполнении!\r\n" +
                      failure);
        ErrorFlag = 1;
    }
}

}  // namespace zorvanta
