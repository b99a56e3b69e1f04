/*
 * Fits one Rz12 for a sounding station by making the in-process model reproduce the measured foF2
 * of the last day. FitEffectiveSunspot keeps the usable soundings and returns early, with a note,
 * when there are too few or the latest is stale. Otherwise it groups them by UT date into
 * SoundingDay records, each with the hour span the model must compute, and minimises squaredMisfit
 * over Rz12: first a coarse grid, then a golden section. squaredMisfit asks the model once per
 * date and interpolates its hourly foF2 to each sounding. A model refusal is thrown as
 * ModelRefused and becomes the result's note.
 */
#include "planner/effective_sunspot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "geometry/number_text.h"

namespace zorvanta {

namespace {

// The soundings of one UT date and the model's hours they need.
struct SoundingDay {
    int year = 0, month = 0, day = 0;
    // firstHour starts at 24 and lastHour at 0, so the first sounding of a date replaces both
    // through min and max.
    int firstHour = 24, lastHour = 0;
    std::vector<std::pair<double, double>> hourAndFoF2;  // UT hour of the day, measured MHz
};

class ModelRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Sum of squared differences of model and measured foF2 at a hand Rz12, MHz².
double squaredMisfit(const SoundingStation& station, const std::vector<SoundingDay>& days,
                     double rz12, InProcessIonosphere& model) {
    double sum = 0;
    for (const SoundingDay& d : days) {
        char dayText[4];
        // The day goes to the model as two-digit text. Four bytes hold the two digits and the
        // terminator.
        std::snprintf(dayText, sizeof dayText, "%02d", d.day);
        const ModelRequestTexts request{station.latDeg,
                                        station.lonDeg,
                                        static_cast<std::uint16_t>(d.year),
                                        static_cast<std::uint16_t>(d.month),
                                        dayText,
                                        false,
                                        FloatToStrSep(rz12, '.')};
        InProcessIonosphere::Hours hours;
        // Only the records firstHour…lastHour are computed. lastHour is one past each sounding's
        // floor hour, so both neighbours used below are present.
        const auto refusal = model.hours(request, d.firstHour, d.lastHour, hours);
        if (!refusal.reason.empty()) throw ModelRefused(refusal.reason);
        for (const auto& [hour, measured] : d.hourAndFoF2) {
            // h0 is capped at 23 so that h0 + 1 stays within record 24. For example, hour 13.5
            // gives h0 13, w 0.5 and the mean of records 13 and 14. A clamped hour of 24.0 gives
            // h0 23, w 1, and so record 24 alone.
            const int h0 = std::min(static_cast<int>(std::floor(hour)), 23);
            const double w = hour - h0;
            const double modelled = hours.table[static_cast<size_t>(h0)].foF2 * (1 - w) +
                                    hours.table[static_cast<size_t>(h0 + 1)].foF2 * w;
            sum += (modelled - measured) * (modelled - measured);
        }
    }
    return sum;
}

}  // namespace

EffectiveSunspot FitEffectiveSunspot(const SoundingStation& station,
                                     const std::vector<Sounding>& soundings, DateTime nowUT,
                                     InProcessIonosphere& model) {
    EffectiveSunspot e;
    e.station = station.name;
    // One per time, the last day only.
    const std::vector<Sounding> usable = KeepLastDay({}, soundings, nowUT);
    e.used = static_cast<int>(usable.size());
    if (!usable.empty()) e.lastUT = usable.back().ut;
    if (e.used < kMinSoundingsForFit) {
        e.note =
            "за последние сутки " + std::to_string(e.used) + " зондирований, нужно не меньше 3";
        return e;
    }
    // DateTime counts days (a sounding's hour is its fraction of a day times 24), so the hour
    // limit is divided by 24.
    if (*e.lastUT < nowUT - kLatestSoundingHours / 24.0) {
        e.note = "последнее зондирование (" + UtTimeText(*e.lastUT).substr(11, 5) +
                 " UT) старше 6 часов";
        return e;
    }

    std::map<long long, SoundingDay> byDay;
    for (const Sounding& s : usable) {
        // Flooring gives the UT midnight of the sounding's date. Its integer value keys the map,
        // which keeps the dates ascending.
        const double dayStart = std::floor(s.ut);
        SoundingDay& d = byDay[static_cast<long long>(dayStart)];
        const CivilDate c = DecodeDate(dayStart);
        d.year = c.year, d.month = c.month, d.day = c.day;
        // The clamp keeps the hour within the table's 0…24 records.
        const double hour = std::clamp((s.ut - dayStart) * 24.0, 0.0, 24.0);
        d.firstHour = std::min(d.firstHour, std::min(static_cast<int>(std::floor(hour)), 23));
        // One past the floor hour (at most 24), so interpolation always has its upper record.
        d.lastHour = std::max(d.lastHour, std::min(static_cast<int>(std::floor(hour)), 23) + 1);
        d.hourAndFoF2.push_back({hour, s.foF2});
    }
    std::vector<SoundingDay> days;
    for (auto& [key, d] : byDay) days.push_back(std::move(d));

    try {
        auto misfit = [&](double rz) { return squaredMisfit(station, days, rz, model); };
        // Coarse grid, then golden section inside the best cell's neighbours:
        // the misfit has one minimum (foF2 grows with the number all the way).
        const double step = 10;
        // The grid 0, 10, …, 250 costs 26 model evaluations. The 1e-9 lets 250 through despite
        // accumulated rounding in rz.
        double best = kEffectiveRzLow, bestValue = misfit(best);
        for (double rz = kEffectiveRzLow + step; rz <= kEffectiveRzHigh + 1e-9; rz += step) {
            const double v = misfit(rz);
            if (v < bestValue) best = rz, bestValue = v;
        }
        // The bracket is one step on either side of the best grid point, clipped to the range. For
        // example, a best of 0 gives [0, 10] and a best of 120 gives [110, 130].
        double a = std::max(kEffectiveRzLow, best - step),
               b = std::min(kEffectiveRzHigh, best + step);
        // g ≈ 0.618. After each step, one interior point becomes the other, so only one new misfit
        // is evaluated per step.
        const double g = (std::sqrt(5.0) - 1) / 2;
        double x1 = b - g * (b - a), x2 = a + g * (b - a);
        double f1 = misfit(x1), f2 = misfit(x2);
        // Each step shrinks the bracket by g, so a width of 20 reaches 0.1 after about 11 steps.
        while (b - a > 0.1) {
            if (f1 <= f2) {
                b = x2, x2 = x1, f2 = f1;
                x1 = b - g * (b - a);
                f1 = misfit(x1);
            } else {
                a = x1, x1 = x2, f1 = f2;
                x2 = a + g * (b - a);
                f2 = misfit(x2);
            }
        }
        // The bracket's midpoint is rounded to 0.1. For example, a = 73.46 and b = 73.54 give
        // 73.5.
        double rz = std::round((a + b) / 2 * 10) / 10;
        // The grid's own point wins when the section ended no better (an edge).
        double value = misfit(rz);
        if (bestValue < value) rz = best, value = bestValue;
        e.rz12 = rz;
        // Root mean square per sounding: value sums e.used squared differences.
        e.rmsMHz = std::sqrt(value / e.used);
    } catch (const ModelRefused& r) {
        e.note = std::string("модель не считает эту дату: ") + r.what();
    }
    return e;
}

}  // namespace zorvanta
