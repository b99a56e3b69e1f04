#include "forecast/path_forecast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "forecast/form_texts.h"
#include "geometry/number_text.h"
#include "geometry/sun_time.h"
#include "ionosphere/muf.h"

namespace zorvanta {

bool FrequencyAboveMuf(double Frab, double MaxMUF, bool multiHop) {
    return multiHop ? Frab >= MaxMUF : Frab > MaxMUF;
}

PathIonosphere ComputePathIonosphere(const PathRequest& r, IonosphereSource& source, int firstHour,
                                     int lastHour) {
    PathIonosphere p;
    p.firstHour = firstHour;
    p.lastHour = lastHour;
    p.ends = PathEndsOfDegrees(r.rxLatDeg, r.rxLonDeg, r.txLatDeg, r.txLonDeg);
    // A bearing that is not a number cannot come from checked coordinates.
    SilentSink silent;
    p.AzRx = CalcAzimut(p.ends.LatPrmRad, p.ends.LongPrmRad, p.ends.LatPrdRad, p.ends.LongPrdRad,
                        silent);
    p.AzTx = CalcAzimut(p.ends.LatPrdRad, p.ends.LongPrdRad, p.ends.LatPrmRad, p.ends.LongPrmRad,
                        silent);
    if (r.longPath) {
        const PathDirection other = LongPathDirection(p.ends.Dalnost, p.AzRx, p.AzTx);
        p.ends.Dalnost = other.Dalnost;
        p.AzRx = other.AzRx;
        p.AzTx = other.AzTx;
        p.longPath = true;
    }
    p.layout = LayOutPath(p.ends, p.AzRx, p.AzTx);
    const bool multiHop = p.layout.HopCount > 1;
    // On a path of several hops every formula below reads the hop, not the path.
    const double hop = multiHop ? p.layout.hopKm : p.ends.Dalnost;

    // The forecast's date carries the picker's time of day.
    p.DataSw = EncodeDate(r.year, r.month, r.day) + kPickerTimeOfDay;
    p.DayNumber = DayOfYearOf(p.DataSw, p.DataSw);
    p.FGiro = GyrofrequencyMHz(r.rxLatDeg, r.txLatDeg);
    char dayStr[4];
    std::snprintf(dayStr, sizeof dayStr, "%02d", r.day);
    ModelRequestTexts request{0,
                              0,
                              static_cast<std::uint16_t>(r.year),
                              static_cast<std::uint16_t>(r.month),
                              dayStr,
                              !r.handRz12.has_value(),
                              r.handRz12 ? FloatToStrSep(*r.handRz12, '.') : std::string()};

    for (size_t i = 0; i < p.layout.controlPoints.size(); ++i) {
        const PathLayout::Point& point = p.layout.controlPoints[i];
        request.LatOtr = point.latDeg;
        request.LongOtr = point.lonDeg;
        IonoTable table{};
        if (source.hours(request, firstHour, lastHour, table, p.model) != 0) {
            const std::string why = p.model.failureReason.empty()
                                        ? "модель ионосферы не дала результата"
                                        : p.model.failureReason;
            throw PathError(why, p.model.failureIsInput ? PathError::Kind::ModelRefusedInput
                                                        : PathError::Kind::ModelFailed);
        }
        if (i == 0) p.Rz12Calc = r.handRz12 ? *r.handRz12 : p.model.Rz12Model;
        // The keys of the tables follow each control point in turn: the
        // link budget reads those of the last one.
        LatidP(p.model.DipOtr, point.latDeg, r.month, p.keys);
        HourlyMufs(table, p.FGiro, hop);
        p.points.push_back(table);
    }
    // The hop with the lowest MUF limits the whole path, hour by hour.
    p.IonoOtr1 = p.points.front();
    for (size_t i = 1; i < p.points.size(); ++i) KeepLowerMuf(p.IonoOtr1, p.points[i]);

    const PathLayout::Point& last = p.layout.controlPoints.back();
    LinkInputs& n = p.link;
    n.Dalnost = hop;
    n.HopCount = p.layout.HopCount;
    n.LatOtr = last.latDeg;
    n.LongOtr = last.lonDeg;
    n.SunZenithNoon = SunZenith(p.DayNumber, 12, last.latDeg, last.lonDeg);
    n.FGiro = p.FGiro;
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

FrequencyForecast ForecastFrequency(const PathIonosphere& path, double Frab,
                                    const LinkTables& tables, MessageSink& sink) {
    FrequencyForecast out;
    out.Frab = Frab;
    const double hop = path.link.Dalnost;
    // Elevations of every control point's hours in turn; a β of exactly 0
    // keeps what the point before left.
    for (const IonoTable& table : path.points)
        for (size_t h = 0; h < 25; ++h) {
            const TIonoHour& r = table[h];
            const double hr = HrF2(r.foF2, r.foE, r.M3000F2, hop, path.Rz12Calc, Frab).hr;
            F2ElevationDegrees(hop, hr, out.ElevF2[h]);
        }
    HourlyMuf muf{};
    for (size_t h = 0; h < 25; ++h) {
        muf[h] = path.IonoOtr1[h].MUF;
        out.MaxMUF = std::max(out.MaxMUF, muf[h]);
    }
    out.aboveMuf = FrequencyAboveMuf(Frab, out.MaxMUF, path.layout.HopCount > 1);
    if (out.aboveMuf) return out;
    out.MinMUF = *std::min_element(muf.begin(), muf.end());

    out.intervals = IntervalTime(0, 25, out.MaxMUF, out.MinMUF, Frab, muf);
    LinkInputs link = path.link;
    link.Frab = Frab;
    GrafikVyvod(out.intervals.Otrezki, path.IonoOtr1, path.Rz12Calc, path.DayNumber, link,
                path.keys, tables, sink, out.ElevF2, out.evaluation);
    out.elevationRange = AngeVylet(out.ElevF2);

    // Skip zone of the 08 h UT hour. Below foF2 the ray returns at every
    // distance: the P.533 fit then goes negative, and the zone of silence
    // is empty rather than "−2000 km".
    const TIonoHour& r8 = path.IonoOtr1[8];
    out.skipZoneKm = std::max(0.0, HrF2(r8.foF2, r8.foE, r8.M3000F2, hop, path.Rz12Calc, Frab).ds);
    return out;
}

HourCell EvaluateHour(const PathIonosphere& path, double Frab, int h, const LinkTables& tables) {
    HourCell c;
    c.ut = h;
    const TIonoHour& v = path.IonoOtr1[static_cast<size_t>(h)];
    c.muf = v.MUF;
    // The forecast evaluates a whole hour where the frequency lies below that
    // hour's MUF: such an hour lies inside one of the day's MUF intervals.
    if (!(Frab < v.MUF)) return c;
    c.usable = true;

    LinkInputs link = path.link;
    link.Frab = Frab;
    RecordingSink sink;
    int errorFlag = 0;
    EvaluatedPoint point;
    try {
        point = EvaluateLinkAt(h, v, path.Rz12Calc, path.DayNumber, link, path.keys, tables, sink,
                               errorFlag);
    } catch (const std::exception& e) {
        throw PathError(std::string("Ошибка расчета: ") + e.what(), PathError::Kind::Calculation);
    }
    if (errorFlag != 0) {
        const std::string why = sink.messages().empty()
                                    ? std::string("нет строки в таблицах ионосферных данных")
                                    : ReplaceAll(sink.messages().front().text, "\r\n", " ");
        throw PathError("Ошибка при обработке данных: " + why, PathError::Kind::Calculation);
    }
    c.snrDb = point.snr;
    c.reliability = point.reliability;
    c.meets = point.meets;
    return c;
}

PathPlan PlanBands(const PathIonosphere& path, const std::vector<double>& frequenciesMHz,
                   const LinkTables& tables) {
    PathPlan plan;
    plan.distanceKm = path.ends.Dalnost;
    plan.longPath = path.longPath;
    plan.hops = path.layout.HopCount;
    plan.hopKm = path.layout.hopKm;
    plan.controlPoints = path.layout.controlPoints;
    plan.rz12 = path.Rz12Calc;
    plan.modelLine = path.model.modelLine;
    for (size_t k = 0; k < 25; ++k) {
        plan.muf[k] = path.IonoOtr1[k].MUF;
        plan.maxMuf = std::max(plan.maxMuf, plan.muf[k]);
    }
    plan.bands.reserve(frequenciesMHz.size());
    for (const double f : frequenciesMHz) {
        BandPlan band;
        band.freqMHz = f;
        for (int h = 0; h < 24; ++h)
            band.hours[static_cast<size_t>(h)] = EvaluateHour(path, f, h, tables);
        plan.bands.push_back(band);
    }
    return plan;
}

}  // namespace zorvanta
