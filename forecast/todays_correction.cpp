/*
 * Turns the effective-sunspot fit and a station's soundings into what the forecast views show: the
 * correction's text, a model line with its index part replaced, a test of whether today's
 * correction suits a forecast date, and measured path MUF points. MeasuredPathMufs first checks
 * whether the station lies within kMeasuredMufRangeKm of a control point, and only then turns each
 * sounding of the forecast's UT date into a MUF with the forecast's own formula. AddTodayLayers
 * then writes those points and the median MUF into chart series 6 and 7 and raises the value axis
 * to fit them.
 */
#include "forecast/todays_correction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/number_text.h"
#include "geometry/path_geometry.h"
#include "ionosphere/muf.h"

namespace zorvanta {

namespace {

// Takes characters 11 to 15, so it depends on the fixed layout shown below; a text shorter than 11
// characters would make substr throw std::out_of_range.
std::string clockText(DateTime ut) {
    // "YYYY-MM-DDTHH:MMZ" → "HH:MM".
    return UtTimeText(ut).substr(11, 5);
}

// Russian agreement of the count: "по 1 зондированию", "по 12 зондированиям".
std::string soundingsCount(int n) {
    // The singular form is used only when the last digit is 1 and the last two digits are not 11:
    // 1, 21 and 101 take it, while 11, 12 and 111 do not.
    const bool one = n % 10 == 1 && n % 100 != 11;
    return std::to_string(n) + (one ? " зондированию" : " зондированиям");
}

}  // namespace

std::string EffectiveSunspotText(const EffectiveSunspot& e) {
    // With no number, the prefix plus the note is the whole text, and count, station and time are
    // left out.
    if (!e.rz12) return "поправки по зондированиям нет: " + e.note;
    // The number is rounded to a whole value before formatting, so 86.6 is shown as 87.
    std::string text = "эффективное число Вольфа " + FloatToStrSep(std::round(*e.rz12), '.') +
                       " по " + soundingsCount(e.used);
    if (!e.station.empty()) text += ", " + e.station;
    if (e.lastUT) text += ", последнее " + clockText(*e.lastUT) + " UT";
    return text;
}

std::string CorrectedModelLine(const std::string& modelLine, const EffectiveSunspot& e) {
    // Without a correction, the model's own index text stays as it was.
    if (!e.rz12) return modelLine;
    const std::string index = "Индекс: " + EffectiveSunspotText(e);
    const size_t at = modelLine.find("Индекс:");
    // When there is no index part to replace, the effective text is appended, preceded by "; "
    // only if the line already had text.
    if (at == std::string::npos) return modelLine + (modelLine.empty() ? "" : "; ") + index;
    // The index part runs to the end of the line: its own details (IG12 by
    // Rz12, the flux) follow from the number and stay after it.
    const size_t comma = modelLine.find(", ", at);
    // Everything from "Индекс:" up to the first ", " after it is dropped: "A; Индекс: Rz12 90,
    // IG12 80" keeps "A; " and ", IG12 80" around the new index.
    return modelLine.substr(0, at) + index +
           (comma == std::string::npos ? std::string() : modelLine.substr(comma));
}

bool CorrectionAppliesTo(int year, int month, int day, DateTime nowUT) {
    // Compares whole day numbers: a nowUT of 3.7 accepts dates that encode to 3 or 4 and rejects 2
    // or 5.
    const double today = std::floor(nowUT);
    const double date = EncodeDate(year, month, day);
    return date == today || date == today + 1;
}

MeasuredMufs MeasuredPathMufs(const PathIonosphere& path, const SoundingStation& station,
                              const std::vector<Sounding>& soundings) {
    MeasuredMufs out;
    // Starts far beyond the range, so the first control point always lowers it; with no control
    // points it stays 1e9 and the station counts as far.
    out.stationDistanceKm = 1e9;
    for (const PathLayout::Point& p : path.layout.controlPoints)
        out.stationDistanceKm =
            std::min(out.stationDistanceKm,
                     PathEndsOfDegrees(station.latDeg, station.lonDeg, p.latDeg, p.lonDeg).Dalnost);
    out.near = out.stationDistanceKm <= kMeasuredMufRangeKm;
    char km[32];
    std::snprintf(km, sizeof km, "%.0f", out.stationDistanceKm);
    const std::string name = station.name.empty() ? std::string("станция") : station.name;
    if (!out.near) {
        out.note = "МПЧ по зондированиям не показана: " + name + " в " + km +
                   " км от точки отражения (дальше 1500 км ионосфера другая)";
        return out;
    }
    // Only soundings of the UT day containing DataSw are used, expressed as hours 0 to 24 of that
    // day; the small tolerance keeps both midnights.
    const double day = std::floor(path.DataSw);
    for (const Sounding& s : soundings) {
        const double hour = (s.ut - day) * 24.0;
        if (hour < -1e-9 || hour > 24 + 1e-9 || !s.M3000F2) continue;
        // foE is not measured in these listings: the forecast's own, at the
        // sounding's time. Below the F2 MUF it changes the result little.
        const size_t h0 =
            std::min<size_t>(static_cast<size_t>(std::max(0.0, std::floor(hour))), 23);
        const double w = std::clamp(hour - static_cast<double>(h0), 0.0, 1.0);
        const double foE = path.IonoOtr1[h0].foE * (1 - w) + path.IonoOtr1[h0 + 1].foE * w;
        const double muf = MUFdalnost(path.FGiro, path.link.Dalnost, s.foF2, foE, *s.M3000F2);
        // Non-finite or non-positive MUFs are dropped, and the hour is clamped so the tolerance
        // never leaves the 0 to 24 range.
        if (std::isfinite(muf) && muf > 0) out.points.push_back({std::clamp(hour, 0.0, 24.0), muf});
    }
    out.note = "МПЧ трассы по измеренным foF2 и M(3000)F2 (" + name + ", " + km +
               " км от точки отражения), по той же формуле, что и прогноз";
    if (out.points.empty()) out.note += "; на эту дату зондирований с M(3000)F2 нет";
    return out;
}

void AddTodayLayers(ChartView& chart, const TodayLayers& layers) {
    // Series 6 and 7 are addressed by position, so a chart with fewer than eight series is left
    // untouched.
    if (chart.series.size() < 8) return;
    ChartSeries& measured = chart.series[6];
    ChartSeries& median = chart.series[7];
    // Both series are emptied first, so a repeated call replaces the layers instead of adding to
    // them.
    measured.points.clear();
    median.points.clear();
    // top can only grow: each value raises it to value plus 2, rounded. A MUF of 27.4 asks for 29.
    double top = chart.leftMax;
    for (const MeasuredMufs::Point& p : layers.measured.points) {
        char label[48];
        // The label comes from rounded minutes: hour 10.26 gives 616 minutes, shown as "10:16",
        // and hour 24 gives "24:00".
        const long minutes = std::lround(std::clamp(p.hourUT, 0.0, 24.0) * 60);
        std::snprintf(label, sizeof label, "%02ld:%02ld", minutes / 60, minutes % 60);
        ChartPoint point{p.mufMHz, label, true, colors::Red};
        point.hour = p.hourUT;
        measured.points.push_back(point);
        top = std::max(top, std::nearbyint(p.mufMHz + 2));
    }
    measured.shape = PointShape::Triangle;
    measured.visible = !measured.points.empty();
    if (layers.medianMuf) {
        // Adds 25 points, one per array entry for hours 0 through 24, each labelled with its hour
        // number.
        for (int h = 0; h <= 24; ++h) {
            const double v = (*layers.medianMuf)[static_cast<size_t>(h)];
            median.points.push_back({v, FloatToStrSep(h, '.'), true, colors::Black});
            top = std::max(top, std::nearbyint(v + 2));
        }
    }
    median.visible = !median.points.empty();
    chart.leftMax = top;
}

}  // namespace zorvanta
