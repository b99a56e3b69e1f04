#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/chart_data.h"
#include "common/message_sink.h"
#include "forecast/iono_hour.h"
#include "geometry/path_geometry.h"
#include "linkbudget/field_strength.h"

namespace zorvanta {

class ReferenceDatabase;

// One evaluated time point of the result table.
struct MemUrovRow {
    std::string Tsw;      // «HH:MM», "24:00" for the end of the day
    std::string UrovSig;  // S/N, dB: 2 decimals, at most 4 significant digits
    std::string VerSw;    // reliability: 2 decimals, 1 significant digit
    int OtrezWrem = 0;    // interval number 1, 2, …
};

// The link budget of one evaluated point, kept for reports and checks.
struct EvaluatedPoint {
    double t = 0;          // UT hours
    double elevation = 0;  // F2 ray, radians
    LinkBudgetTrace budget;
    double snr = 0, reliability = 0;
};

struct EvaluationOutput {
    ChartView ChartProcent1;
    ChartView Veroyatnost;
    HourlyValues UrovSigHour{};  // per hour of the last point with that hour number
    HourlyValues VerSwHour{};
    double MaxUrovSig = 0;
    std::vector<MemUrovRow> MemUrov;
    std::vector<EvaluatedPoint> points;  // one per MemUrov row, in the same order
    bool completed = false;              // all points done: the label turns black bold
};

// Empty charts with their series, titles and colours.
ChartView MakeChartProcent1();
ChartView MakeVeroyatnost();

// Evaluates the link at the start and end of every complete interval and at
// every whole hour inside it; stops at the first failure with its message.
void GrafikVyvod(const std::vector<double>& Otrezki, const IonoTable& IonoOtr1, double Rz12Calc,
                 double DayNumber, const LinkInputs& in, const LatidKeys& keys,
                 const ReferenceDatabase& db, MessageSink& sink, HourlyValues& ElevF2,
                 EvaluationOutput& out);

}  // namespace zorvanta
