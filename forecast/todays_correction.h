#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/chart_data.h"
#include "forecast/path_forecast.h"
#include "forecast/soundings.h"

// Today's ionosphere: the monthly-median forecast corrected by the
// soundings of the last day through an effective sunspot number, and the
// measured MUF beside it. The fit itself needs the model and lives with it
// (planner/effective_sunspot.h); here is what every view says of it.

namespace zorvanta {

// The sunspot number for which the model's foF2 at a sounding station best
// fits the foF2 the station measured. A median model driven by it gives
// today's ionosphere at and near the station rather than the month's.
struct EffectiveSunspot {
    std::optional<double> rz12;      // nothing: no correction, `note` says why
    int used = 0;                    // soundings that entered the fit
    std::optional<DateTime> lastUT;  // time of the latest of them
    double rmsMHz = 0;               // RMS of measured minus model foF2 at rz12, MHz
    std::string station;             // the station's name, may be empty
    std::string note;                // why there is no correction; "" when there is
};

// "эффективное число Вольфа 87 по 12 зондированиям, Москва, последнее 10:15 UT".
std::string EffectiveSunspotText(const EffectiveSunspot& e);

// A model line whose index part ("Индекс: …") is replaced by the effective
// number's text: the number the model used was not its own.
std::string CorrectedModelLine(const std::string& modelLine, const EffectiveSunspot& e);

// Soundings of today describe today and tomorrow at best: a forecast for
// the UT date of `nowUT` or the day after takes the correction, others not.
bool CorrectionAppliesTo(int year, int month, int day, DateTime nowUT);

// A station farther than this from every control point of a path measures
// another ionosphere: foF2 decorrelates over some 1000–2000 km.
inline constexpr double kMeasuredMufRangeKm = 1500;

// The path's MUF from measured foF2 and M(3000)F2 with the forecast's own
// MUF formula (MUFdalnost), foE from the forecast's hour table, at the
// soundings of the forecast's UT date.
struct MeasuredMufs {
    struct Point {
        double hourUT = 0;  // 0…24 of the forecast's date
        double mufMHz = 0;
    };
    std::vector<Point> points;
    double stationDistanceKm = 0;  // to the nearest control point
    bool near = false;             // within kMeasuredMufRangeKm
    std::string note;              // the tool tip of the series
};
MeasuredMufs MeasuredPathMufs(const PathIonosphere& path, const SoundingStation& station,
                              const std::vector<Sounding>& soundings);

// What the MUF chart adds: series "МПЧ изм" (red triangles at the sounding
// times) and "Медиана" (the monthly-median MUF of the path, the forecast
// without correction). An empty one stays hidden.
struct TodayLayers {
    MeasuredMufs measured;
    std::optional<std::array<double, 25>> medianMuf;  // MUF of UT hours 0…24, MHz
    std::string modelLine;       // the forecast's model line, saying it is corrected ("" keeps it)
    std::string correctionNote;  // what the correction did, or why there is none
};

// Fills series 6 and 7 of the MUF chart (see MakeChartOper1) and widens
// its value axis to hold them.
void AddTodayLayers(ChartView& ChartOper1, const TodayLayers& layers);

}  // namespace zorvanta
