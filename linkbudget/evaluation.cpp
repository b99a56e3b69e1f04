/*
 * Builds the signal-to-noise and reliability charts of a forecast and evaluates the link over its
 * time windows. GrafikVyvod walks each window's start, its whole hours inside and its end, and
 * gives each point an ionosphere record, interpolated at fractional ends. EvaluateLinkAt then
 * computes the F2 ray elevation and passes it to Epole for the SNR and reliability. Each result
 * goes to the hourly arrays, the chart series and the text rows. The first point Epole flags as
 * failed stops the run with a message, leaving the charts hidden.
 */
#include "linkbudget/evaluation.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "geometry/number_text.h"
#include "geometry/sun_time.h"
#include "ionosphere/muf.h"
#include "linkbudget/field_strength.h"

namespace zorvanta {

// GrafikVyvod fills series 0 (SNR) and series 4 ("Задано", the required SNR) by index. Series 1–3
// are unnamed lines it never fills, so reordering these pushes breaks those indices.
ChartView MakeChartProcent1() {
    ChartView c;
    c.caption = "Соотношение Сигнал/Шум на рабочей частоте по слою F2";
    c.leftTitle = "дБ";
    c.footText = "Время, UT";
    c.leftAutomatic = false;
    c.leftMin = 0;
    c.leftMax = 20;
    ChartSeries sn{
        "Сигнал/шум", SeriesKind::Area, colors::Red, colors::Red, true, true, true, true, {}};
    c.series.push_back(sn);
    for (int i = 1; i <= 3; ++i)
        c.series.push_back(
            {"", SeriesKind::Line, colors::Black, colors::Black, true, false, false, true, {}});
    c.series.push_back(
        {"Задано", SeriesKind::Line, colors::Black, colors::Black, true, true, false, true, {}});
    return c;
}

// GrafikVyvod fills series 0 with the reliability and series 1 with the required reliability, on a
// fixed 0–1 axis in 0.1 steps.
ChartView MakeVeroyatnost() {
    ChartView c;
    c.caption = "Вероятность связи с заданными требованиями";
    c.leftAutomatic = false;
    c.leftMin = 0;
    c.leftMax = 1;
    c.leftIncrement = 0.1;
    c.series.push_back({"Вероятность",
                        SeriesKind::Area,
                        colors::Yellow,
                        colors::Blue,
                        true,
                        true,
                        false,
                        true,
                        {}});
    c.series.push_back(
        {"Задано", SeriesKind::Line, colors::Black, colors::Black, true, true, false, true, {}});
    return c;
}

namespace {

// Linear interpolation at time t of each field between records h0 and h0+1, so h0 must be below
// 24. The brace order gives the record's fields as M3000F2, foF2, foE and MUF.
TIonoHour interpolated(const IonoTable& table, int h0, double t) {
    const TIonoHour& a = table[static_cast<size_t>(h0)];
    const TIonoHour& b = table[static_cast<size_t>(h0 + 1)];
    return {InterpY(t, h0, h0 + 1, a.M3000F2, b.M3000F2), InterpY(t, h0, h0 + 1, a.foF2, b.foF2),
            InterpY(t, h0, h0 + 1, a.foE, b.foE), InterpY(t, h0, h0 + 1, a.MUF, b.MUF)};
}

const char* failureText(PointKind kind) {
    switch (kind) {
        case PointKind::Start:
            return "18B02DA7. Ошибка при обработки данных.";
        case PointKind::Inside:
            return "BD59552B. Ошибка при обработки данных.";
        case PointKind::End:
            break;
    }
    return "80BCAA49. Ошибка при обработки данных.";
}

}  // namespace

// The SNR is compared as its text of 4 and 2 shows it, so a value that rounds up to the
// requirement counts as met.
bool RequirementMet(double snrDb, double requiredSnrDb) {
    return StrToFloatAny(FloatToStrF(snrDb, 4, 2)) >= requiredSnrDb;
}

EvaluatedPoint EvaluateLinkAt(double t, const TIonoHour& v, double Rz12Calc, double DayNumber,
                              const LinkInputs& in, const LatidKeys& keys, const LinkTables& tables,
                              MessageSink& sink, int& ErrorFlag) {
    EvaluatedPoint p;
    p.t = t;
    p.elevation = F2RayElevation(v, in.Dalnost, Rz12Calc, in.Frab);
    // Reset before Epole, so the flag seen afterwards is Epole's own; a point meets the
    // requirement only when no error was reported.
    ErrorFlag = 0;
    Epole(t, DayNumber, p.elevation, Rz12Calc, v.foE, v.MUF, in, keys, tables, sink, p.snr,
          p.reliability, ErrorFlag, &p.budget);
    p.meets = ErrorFlag == 0 && RequirementMet(p.snr, in.requiredSnrDb);
    return p;
}

void GrafikVyvod(const std::vector<double>& Otrezki, const IonoTable& IonoOtr1, double Rz12Calc,
                 double DayNumber, const LinkInputs& in, const LatidKeys& keys,
                 const LinkTables& tables, MessageSink& sink, HourlyValues& ElevF2,
                 EvaluationOutput& out) {
    out.ChartProcent1 = MakeChartProcent1();
    out.Veroyatnost = MakeVeroyatnost();
    out.MaxUrovSig = 0;
    out.MemUrov.clear();
    out.points.clear();
    out.completed = false;
    out.failed = false;
    const double required = in.requiredSnrDb;
    const double requiredReliability = in.requiredReliability;

    try {
        // Otrezki holds windows as start/end pairs, and an odd last element is ignored. For the
        // pair {5.5, 8.25}: s=5 and e=9. h=5 is the start at 5.5, interpolated between records 5
        // and 6. h=6, 7 and 8 are inside points. h=9 is the end at 8.25, interpolated between
        // records 8 and 9.
        for (size_t m = 1; 2 * m <= Otrezki.size(); ++m) {
            const double a = Otrezki[2 * m - 2], b = Otrezki[2 * m - 1];
            const int s = static_cast<int>(std::floor(a)), e = static_cast<int>(std::ceil(b));
            for (int h = s; h <= e; ++h) {
                PointKind kind;
                double t;
                TIonoHour v;
                // A whole start such as 6.0 makes h=6 the start point, not an inside one. A start
                // at 24 takes record 24 as it is, since no record follows it.
                if (h <= a) {
                    kind = PointKind::Start, t = a;
                    v = s < 24 ? interpolated(IonoOtr1, s, t) : IonoOtr1[24];
                } else if (h < b) {
                    kind = PointKind::Inside, t = h;
                    v = IonoOtr1[static_cast<size_t>(h)];
                } else {
                    kind = PointKind::End, t = b;
                    v = e > 0 ? interpolated(IonoOtr1, e - 1, t) : IonoOtr1[0];
                }

                int errorFlag = 0;
                EvaluatedPoint point =
                    EvaluateLinkAt(t, v, Rz12Calc, DayNumber, in, keys, tables, sink, errorFlag);
                // Stored in whole degrees by nearbyint (half to even in the default rounding
                // mode). An elevation of exactly 0 leaves the hour's stored value untouched.
                if (point.elevation != 0 && h >= 0 && h <= 24)
                    ElevF2[static_cast<size_t>(h)] =
                        std::nearbyint(point.elevation * 180 / std::numbers::pi);
                // The first failing point ends the whole run. Results gathered so far stay, but
                // completed stays false and the charts stay hidden.
                if (errorFlag == 1) {
                    sink.show(MessageKind::Warning, failureText(kind));
                    out.failed = true;
                    return;
                }
                point.window = static_cast<int>(m);
                point.kind = kind;
                const double snr = point.snr, reliability = point.reliability;

                // Indexed by h, which for a start or end point is its floor or ceiling hour. A
                // later point with the same h, such as the next window's start, overwrites the
                // earlier value.
                out.UrovSigHour[static_cast<size_t>(h)] = snr;
                out.VerSwHour[static_cast<size_t>(h)] = reliability;
                // Starts at 0, so when every SNR is negative the left axis tops at 20.
                if (snr >= out.MaxUrovSig) out.MaxUrovSig = snr;

                const std::string label =
                    kind == PointKind::Inside ? FloatToStrSep(h, '.') : HoursToHHMM(t);
                const int window = static_cast<int>(m);
                out.ChartProcent1.series[0].points.push_back(
                    {snr, label, false, colors::Black, t, window});
                out.ChartProcent1.series[4].points.push_back(
                    {required, label, false, colors::Black, t, window});
                out.Veroyatnost.series[0].points.push_back(
                    {reliability, label, false, colors::Black, t, window});
                out.Veroyatnost.series[1].points.push_back(
                    {requiredReliability, label, false, colors::Black, t, window});
                // The reliability to the hundredth it has (0.73, not 0.70).
                out.MemUrov.push_back({HoursToHHMM(t), FloatToStrF(snr, 4, 2),
                                       FloatToStrF(reliability, 2, 2), static_cast<int>(m)});
                out.points.push_back(point);
            }
        }
    } catch (const std::exception& error) {
        sink.show(MessageKind::Error,
                  std::string("9F21B7DE: Ошибка вывода графиков.\r\n") + error.what());
        out.failed = true;
        return;
    }

    out.ChartProcent1.visible = true;
    out.Veroyatnost.visible = true;
    out.ChartProcent1.leftMin = 0;
    // The axis reaches 20 dB above the best SNR: a best SNR of 13.6 gives a top of 34.
    out.ChartProcent1.leftMax = std::nearbyint(out.MaxUrovSig + 20);
    out.ChartProcent1.series[0].visible = true;
    out.completed = true;
}

}  // namespace zorvanta
