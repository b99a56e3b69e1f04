#include "planner/path_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/message_sink.h"
#include "forecast/forecast_engine.h"
#include "forecast/muf.h"
#include "forecast/reference_db.h"
#include "geometry/degree_text.h"
#include "geometry/number_text.h"
#include "geometry/sun_time.h"

namespace zorvanta {

namespace {

constexpr std::array<const char*, 8> kLhColumns = {"1_4",   "4_7",   "7_10",  "10_13",
                                                   "13_16", "16_19", "19_22", "22_1"};

size_t lhColumnIndex(double t) {
    const std::string column = LhColumn(t);
    for (size_t i = 0; i < kLhColumns.size(); ++i)
        if (column == kLhColumns[i]) return i;
    return kLhColumns.size() - 1;
}

}  // namespace

PathRequest PathRequestOf(const FormTexts& form, std::vector<double> frequenciesMHz) {
    PathRequest r;
    const CoordinateTexts& c = form.coords;
    r.rxLatDeg = DegreesFromTextsOr(c.lat1grad, c.lat1min);
    r.rxLonDeg = DegreesFromTextsOr(c.long1grad, c.long1min);
    r.txLatDeg = DegreesFromTextsOr(c.lat2grad, c.lat2min);
    r.txLonDeg = DegreesFromTextsOr(c.long2grad, c.long2min);
    const CivilDate date = DecodeDate(std::floor(form.DateSw1));
    r.year = date.year, r.month = date.month, r.day = date.day;
    r.frequenciesMHz = std::move(frequenciesMHz);
    r.powerKw = StrToFloatAny(form.PowePrd);
    r.gainTxDb = StrToFloatAny(form.Gprd);
    r.gainRxDb = StrToFloatAny(form.Gprm);
    r.bandwidthHz = StrToFloatAny(form.PolosaPropusk);
    r.manMadeNoise = form.UrovPomeh;
    // An empty hand-entered number stands for 0, as in the forecast.
    if (!form.rbIRI)
        r.handRz12 = StrToFloatAny(TrimText(form.iriRz12).empty() ? "0" : form.iriRz12);
    r.requiredSnrDb = StrToFloatAny(form.TreburmSign_Schum);
    r.requiredReliability = StrToFloatAny(form.NadevnSw);
    return r;
}

// What every hour of a path shares: the merged hour table with its MUFs and
// the link-budget inputs of the control point the forecast reads them from.
struct PathPlanner::Prepared {
    PathEnds ends;
    PathLayout layout;
    IonoTable table{};  // the control point with the lower MUF, hour by hour
    double Rz12Calc = 0;
    double DayNumber = 0;
    LatidKeys keys;
    LinkNumbers link;  // Frab set per frequency
};

// The table rows of one control point: p and ATnoon, and Lh of the eight
// three-hour columns when the point lies north of 42.5°.
struct PathPlanner::TableRows {
    double p = 0, ATnoon = 0;
    std::array<double, 8> Lh{};
};

PathPlanner::PathPlanner(const std::string& dataDir, const std::string& databasePath)
    : ionosphere_(std::make_unique<InProcessIonosphere>(dataDir)),
      db_(std::make_unique<ReferenceDatabase>(databasePath)) {}

PathPlanner::PathPlanner(const std::vector<std::string>& dataDirs, const std::string& databasePath)
    : ionosphere_(std::make_unique<InProcessIonosphere>(dataDirs)),
      db_(std::make_unique<ReferenceDatabase>(databasePath)) {}

PathPlanner::~PathPlanner() = default;

LinkTableValues PathPlanner::tableValues(const LatidKeys& keys, double latOtr, double hopKm,
                                         double t) const {
    const bool longPath = hopKm > 2500, auroral = latOtr > 42.5;
    const std::string key = std::to_string(keys.DipClass) + '|' + keys.MonthUT + '|' +
                            (auroral ? keys.LatBandLh : std::string()) + '|' + keys.TimeGodStr +
                            '|' + (longPath ? 'L' : 'S') + (auroral ? 'A' : '-');
    std::shared_ptr<const TableRows> rows;
    {
        const std::lock_guard lock(tablesMutex_);
        auto it = tables_.find(key);
        if (it == tables_.end()) {
            auto fresh = std::make_shared<TableRows>();
            try {
                // The same lookups as the forecast's, one column at a time.
                for (size_t i = 0; i < kLhColumns.size(); ++i) {
                    const double tColumn = i == 7 ? 0.0 : 1.0 + 3.0 * static_cast<double>(i);
                    const LinkTableValues v = LookUpLinkTables(*db_, keys, latOtr, hopKm, tColumn);
                    fresh->p = v.p;
                    fresh->ATnoon = v.ATnoon;
                    fresh->Lh[lhColumnIndex(tColumn)] = v.Lh;
                    if (!auroral) break;  // Lh is 0 in every column
                }
            } catch (const DatabaseError& e) {
                throw PlanError(std::string("Ошибка при обработке данных: ") + e.what(), false);
            }
            it = tables_.emplace(key, std::move(fresh)).first;
        }
        rows = it->second;
    }
    return {rows->p, rows->ATnoon, auroral ? rows->Lh[lhColumnIndex(t)] : 0.0};
}

PathPlanner::Prepared PathPlanner::prepare(const PathRequest& r, int firstHour,
                                           int lastHour) const {
    Prepared p;
    p.ends = PathEndsOfDegrees(r.rxLatDeg, r.rxLonDeg, r.txLatDeg, r.txLonDeg);
    SilentSink sink;  // a bearing that is not a number is 0, as in the forecast
    const double AzRx =
        CalcAzimut(p.ends.LatPrmRad, p.ends.LongPrmRad, p.ends.LatPrdRad, p.ends.LongPrdRad, sink);
    const double AzTx =
        CalcAzimut(p.ends.LatPrdRad, p.ends.LongPrdRad, p.ends.LatPrmRad, p.ends.LongPrmRad, sink);
    p.layout = LayOutPath(p.ends, AzRx, AzTx);

    // The forecast's date carries the picker's time of day.
    const DateTime DataSw = EncodeDate(r.year, r.month, r.day) + kPickerTimeOfDay;
    p.DayNumber = DayOfYearOf(DataSw, DataSw);
    char dayStr[4];
    std::snprintf(dayStr, sizeof dayStr, "%02d", r.day);
    ModelRequestTexts request{0,
                              0,
                              static_cast<std::uint16_t>(r.year),
                              static_cast<std::uint16_t>(r.month),
                              dayStr,
                              !r.handRz12.has_value(),
                              r.handRz12 ? FloatToStrSep(*r.handRz12, '.') : std::string()};

    // The gyrofrequency of the two stations' whole-degree latitudes, from 0
    // (a forecast keeps its previous value only north of 80° or at 80° S and
    // beyond, where this starts from nothing).
    double fH = 0;
    GiroFreqOfDegrees(r.rxLatDeg, r.txLatDeg, fH);

    double dip = 0;
    for (size_t i = 0; i < p.layout.controlPoints.size(); ++i) {
        request.LatOtr = p.layout.controlPoints[i].latDeg;
        request.LongOtr = p.layout.controlPoints[i].lonDeg;
        InProcessIonosphere::Hours hours;
        InProcessIonosphere::Refusal refusal;
        try {
            refusal = ionosphere_->hours(request, firstHour, lastHour, hours);
        } catch (const std::exception& e) {
            refusal = {std::string("внутренняя ошибка модели: ") + e.what(), false};
        }
        if (!refusal.reason.empty()) throw PlanError(refusal.reason, refusal.inputRefused);
        HourlyMufs(hours.table, fH, p.layout.hopKm);
        if (i == 0) {
            p.table = hours.table;
            p.Rz12Calc = r.handRz12 ? *r.handRz12 : hours.Rz12Model;
        } else {
            KeepLowerMuf(p.table, hours.table);
        }
        dip = hours.DipOtr;
    }

    // The link budget reads the tables' keys and the Sun of the last
    // control point the forecast visited, as the forecast does.
    const PathLayout::Point& last = p.layout.controlPoints.back();
    LatidP(dip, last.latDeg, r.month, p.keys);
    LinkNumbers& n = p.link;
    n.Dalnost = p.layout.hopKm;
    n.HopCount = p.layout.HopCount;
    n.LatOtr = last.latDeg;
    n.LongOtr = last.lonDeg;
    n.SunZenithNoon = SunZenith(p.DayNumber, 12, last.latDeg, last.lonDeg);
    n.FGiro = fH;
    n.LatPrm = static_cast<float>(r.rxLatDeg);
    n.LongPrm = static_cast<float>(r.rxLonDeg);
    n.UrovPomeh = r.manMadeNoise;
    n.powerKw = r.powerKw;
    n.gainTxDb = r.gainTxDb;
    n.gainRxDb = r.gainRxDb;
    n.bandwidthHz = r.bandwidthHz;
    n.requiredSnrDb = r.requiredSnrDb;
    n.requiredReliability = r.requiredReliability;
    return p;
}

HourCell PathPlanner::evaluate(const Prepared& p, double f, int h) const {
    HourCell c;
    c.ut = h;
    const TIonoHour& v = p.table[static_cast<size_t>(h)];
    c.muf = v.MUF;
    // The forecast evaluates a whole hour where the frequency lies below that
    // hour's MUF: such an hour lies inside one of the day's MUF intervals,
    // and the day's verdict (frequency above the highest MUF) cannot hold.
    if (!(f < v.MUF)) return c;
    c.usable = true;

    LinkNumbers n = p.link;
    n.Frab = f;
    const double t = h;
    const double elevation = F2RayElevation(v, n.Dalnost, p.Rz12Calc, f);
    const LinkTableValues tables = tableValues(p.keys, n.LatOtr, n.Dalnost, t);
    double snr = 0, reliability = 0;
    std::string failure;
    try {
        failure = SkyWaveLink(t, p.DayNumber, elevation, p.Rz12Calc, v.foE, v.MUF, n, tables, snr,
                              reliability);
    } catch (const ArithmeticError& e) {
        throw PlanError(std::string("Ошибка расчета: ") + e.what(), false);
    }
    if (!failure.empty()) throw PlanError("Ошибка библиотеки надежности связи: " + failure, false);
    c.snrDb = snr;
    c.reliability = reliability;
    // The availability line compares the table's S/N text with the required ratio.
    c.meets = StrToFloatAny(FloatToStrF(snr, 4, 2)) >= n.requiredSnrDb;
    return c;
}

PathPlan PathPlanner::plan(const PathRequest& r) const {
    const Prepared p = prepare(r, 0, 24);
    PathPlan plan;
    plan.distanceKm = p.ends.Dalnost;
    plan.hops = p.layout.HopCount;
    plan.hopKm = p.layout.hopKm;
    plan.controlPoints = p.layout.controlPoints;
    plan.rz12 = p.Rz12Calc;
    for (size_t k = 0; k < 25; ++k) {
        plan.muf[k] = p.table[k].MUF;
        plan.maxMuf = std::max(plan.maxMuf, plan.muf[k]);
    }
    plan.bands.reserve(r.frequenciesMHz.size());
    for (const double f : r.frequenciesMHz) {
        BandPlan band;
        band.freqMHz = f;
        for (int h = 0; h < 24; ++h) band.hours[static_cast<size_t>(h)] = evaluate(p, f, h);
        plan.bands.push_back(band);
    }
    return plan;
}

HourCell PathPlanner::cell(const PathRequest& r, int hourUT) const {
    if (r.frequenciesMHz.empty()) throw PlanError("не задана частота", true);
    return evaluate(prepare(r, hourUT, hourUT), r.frequenciesMHz.front(), hourUT);
}

}  // namespace zorvanta
