#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/chart_data.h"
#include "common/message_sink.h"
#include "geometry/path_geometry.h"
#include "ionosphere/iono_hour.h"
#include "linkbudget/field_strength.h"

namespace zorvanta {

class ReferenceDatabase;

// One evaluated time point of the result table (MemUrov, "memory of levels").
struct MemUrovRow {
    std::string Tsw;      // «HH:MM», "24:00" for the end of the day
    std::string UrovSig;  // S/N, dB: 2 decimals, at most 4 significant digits
    std::string VerSw;    // reliability: 2 decimals, 1 significant digit
    int OtrezWrem = 0;    // interval number 1, 2, …
};

// The requirement is met at a point when the S/N exceeded with the
// required reliability reaches the required S/N, both as the result table
// shows them (the S/N to its two decimals). Then the circuit reliability
// is at or above the required one, up to the rounding of the library's
// formula. The one definition every view reads.
bool RequirementMet(double snrDb, double requiredSnrDb);

// Where a point lies in its interval of the day (the interval's own ends
// are interpolated between the hour records; whole hours inside are taken
// as they are).
enum class PointKind { Start, Inside, End };

// The link budget of one evaluated point.
struct EvaluatedPoint {
    double t = 0;    // UT hours
    int window = 0;  // the interval it belongs to, 1, 2, …
    PointKind kind = PointKind::Inside;
    double elevation = 0;  // F2 ray, radians
    LinkBudgetTrace budget;
    double snr = 0;          // dB, exceeded with the required reliability
    double reliability = 0;  // circuit reliability, 0.01…0.99
    bool meets = false;      // RequirementMet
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
    bool failed = false;                 // stopped at a failure, its message shown
};

// Empty charts with their series, titles and colours.
ChartView MakeChartProcent1();
ChartView MakeVeroyatnost();

// One time point: the F2 ray's elevation and the link budget for the hour
// record `v` (interpolated or whole). ErrorFlag = 1 when a table or the
// library failed (the library's message is shown through the sink). Throws
// ArithmeticError.
EvaluatedPoint EvaluateLinkAt(double t, const TIonoHour& v, double Rz12Calc, double DayNumber,
                              const LinkInputs& in, const LatidKeys& keys, const LinkTables& tables,
                              MessageSink& sink, int& ErrorFlag);

// The evaluation of the day (the name says "chart output"; it computes the
// link): at the start and end of every complete interval and at every
// whole hour inside it, with the result table and the two charts; stops
// at the first failure with its message (then `failed` is set).
void GrafikVyvod(const std::vector<double>& Otrezki, const IonoTable& IonoOtr1, double Rz12Calc,
                 double DayNumber, const LinkInputs& in, const LatidKeys& keys,
                 const LinkTables& tables, MessageSink& sink, HourlyValues& ElevF2,
                 EvaluationOutput& out);

}  // namespace zorvanta
