/*
 * Loads the model's data files lazily under one lock and turns a request into hourly
 * monthly-median values. ModelData keeps each file's reading once tried, including a failed one,
 * and hands out references that later calls leave in place. ComputeIonosphere asks it for the two
 * months around the date, the indices, the field and the flux. It then evaluates the maps or the
 * compact model for each hour in both months and mixes them by the date's position between the two
 * mid-months.
 */
#include "model/ionosphere.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "geometry/date_time.h"
#include "geometry/number_text.h"
#include "geometry/sun_time.h"
#include "model/compact_model.h"
#include "model/foe.h"
#include "model/solar_cycle.h"
#include "model/text_numbers.h"

namespace zorvanta::model {

// A single folder becomes a one-element search list.
ModelData::ModelData(std::string dataDir) : dirs_{std::move(dataDir)} {}
ModelData::ModelData(std::vector<std::string> dataDirs) : dirs_(std::move(dataDirs)) {}

std::string ModelData::file(const std::string& fileName) const {
    return FindDataFile(dirs_, fileName);
}

void ModelData::readSettings() {
    // A few lines of settings; a missing file leaves the defaults.
    std::istringstream in(ReadWholeFile(file("tarvex.ini"), 64 * 1024).value_or(""));
    std::string line, section;
    while (std::getline(in, line)) {
        line = TrimText(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            // The name runs from after '[' to the first ']'; without a ']' the rest of the line is
            // taken.
            section = TrimText(line.substr(1, line.find(']') - 1));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || section != "Model") continue;
        std::string key = TrimText(line.substr(0, eq)), value = TrimText(line.substr(eq + 1));
        // Only the value is upper-cased, so 'ursi' works but the key must be spelled foF2Maps
        // exactly; an unknown value keeps the current choice.
        for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (key == "foF2Maps") {
            if (value == "CCIR")
                maps_ = FoF2Maps::Ccir;
            else if (value == "URSI")
                maps_ = FoF2Maps::Ursi;
            else if (value == "COMPACT")
                maps_ = FoF2Maps::Compact;
        }
    }
}

void ModelData::setNumberCache(const std::string& folder) {
    const std::lock_guard lock(mutex_);
    // Only later loads go through the new cache; months and files already read stay as they are.
    cache_ = std::make_unique<NumberCache>(folder);
}

const MonthMaps* ModelData::month(int m, std::string& missing) {
    const std::lock_guard lock(mutex_);
    auto it = months_.find(m);
    if (it != months_.end()) return &it->second;
    // Cached by month number alone, with the URSI or CCIR choice in force at the first load. A
    // failed load is not remembered, so the next call retries it. `missing` is written only on a
    // load, not on a hit.
    auto maps = LoadMonthMaps(dirs_, m, {maps_ == FoF2Maps::Ursi}, missing, cache_.get());
    if (!maps) return nullptr;
    return &months_.emplace(m, std::move(*maps)).first->second;
}

const std::optional<MonthlyIndices>& ModelData::indices() {
    const std::lock_guard lock(mutex_);
    // The outer optional marks that the read was tried and the inner one holds its result, so a
    // missing file is looked for once and not on every call.
    if (!indices_) indices_ = ReadIgRz(file("ig_rz.dat"), cache_.get());
    return *indices_;
}
const std::optional<DailyFlux>& ModelData::flux() {
    const std::lock_guard lock(mutex_);
    if (!flux_) flux_ = ReadApf107(file("apf107.dat"));
    return *flux_;
}
const std::optional<MainField>& ModelData::field() {
    const std::lock_guard lock(mutex_);
    if (!field_) field_ = MainField::ReadShc(file("IGRF14.SHC"), cache_.get());
    return *field_;
}

std::optional<double> ModelData::meanFlux(int year, int month, int day) {
    // Called before the lock is taken, because flux() takes the same non-recursive mutex.
    const auto& daily = flux();
    if (!daily) return std::nullopt;
    // The reader keeps the last day it read: one caller at a time.
    const std::lock_guard lock(mutex_);
    return daily->mean365(year, month, day);
}

namespace {

struct YearMonth {
    int year, month;
};
YearMonth shift(YearMonth ym, int by) {
    // Months are counted from zero: {2024, 12} shifted by 1 gives 24300, i.e. {2025, 1}; {2024, 1}
    // shifted by -1 gives 24287, i.e. {2023, 12}.
    const int m = ym.year * 12 + ym.month - 1 + by;
    return {m / 12, m % 12 + 1};
}

}  // namespace

IonosphereOutcome ComputeIonosphere(const ModelRequest& req, ModelData& data, int firstHour,
                                    int lastHour) {
    // Monthly maps describe the middle of their month; between two middles
    // the results of both months are mixed linearly in time.
    const DateTime date = EncodeDate(req.year, req.month, req.day);
    YearMonth first{req.year, req.month}, second = first;
    // Day 20 brackets this month and the next, and day 10 brackets the previous month and this
    // one; on day 15 both are this month and t below is 0.
    if (req.day > 15) second = shift(first, 1);
    if (req.day < 15) first = shift(second, -1);
    const DateTime mid1 = EncodeDate(first.year, first.month, 15);
    const DateTime mid2 = EncodeDate(second.year, second.month, 15);
    // On 20 March, mid1 is 15 March and mid2 is 15 April, so t is 5/31 ≈ 0.16.
    const double t = mid2 > mid1 ? (date - mid1) / (mid2 - mid1) : 0.0;

    // Full maps when chosen and present; otherwise the built-in compact model,
    // so that a forecast always runs, and the report says which one it was.
    std::string missing;
    const MonthMaps* maps1 = nullptr;
    const MonthMaps* maps2 = nullptr;
    if (data.foF2Maps() != FoF2Maps::Compact) {
        maps1 = data.month(first.month, missing);
        // The second month is tried only when the first loaded, so `missing` names the files of
        // the month that failed.
        if (maps1) maps2 = data.month(second.month, missing);
    }
    const bool compact = !maps1 || !maps2;

    IonosphereResult res;
    double ig1, ig2, rz1, rz2;
    if (req.handRz12) {
        // The same value for both months leaves the interpolation below unchanged.
        rz1 = rz2 = *req.handRz12;
        ig1 = ig2 = Ig12FromRz12(*req.handRz12);
        res.indexLine = "Индекс: Rz12 задан вручную, IG12 по Rz12";
    } else {
        // Each of the two months from the index file when it holds it; a
        // month outside the file (a forecast for next year, a date before
        // the file starts) from the built-in solar cycle, which covers cycle
        // 19 to a predicted cycle 26.
        const auto& idx = data.indices();
        bool builtin = false;
        // Fails only when the file lacks the month and the month lies outside the built-in span;
        // `builtin` is set if either month used the cycle model.
        auto indexOf = [&](YearMonth ym, double& ig, double& rz) {
            if (idx)
                if (const auto slot = idx->slot(ym.year, ym.month)) {
                    ig = idx->ig12[*slot];
                    rz = idx->rz12[*slot];
                    return true;
                }
            // December 1957 is the cycle model's first month, the eve of 1958.
            if (ym.year * 12 + ym.month < 1957 * 12 + 12 || ym.year > 2040) return false;
            ig = BuiltinIg12(ym.year, ym.month);
            rz = BuiltinRz12(ym.year, ym.month);
            builtin = true;
            return true;
        };
        // Short-circuit: when the first month fails, the second is not looked up, and either
        // failure refuses the whole forecast.
        if (!indexOf(first, ig1, rz1) || !indexOf(second, ig2, rz2)) {
            std::string why = "дата вне встроенной модели солнечного цикла (1958–2040 гг.)";
            if (idx) {
                char span[96];
                std::snprintf(span, sizeof span,
                              " и вне файла индексов ig_rz.dat (%02d.%04d–%02d.%04d)",
                              idx->firstMonth, idx->firstYear, idx->lastMonth(), idx->lastYear());
                why += span;
            } else {
                why += ", файла индексов ig_rz.dat нет";
            }
            return {std::nullopt, why};
        }
        if (!builtin) {
            res.indexLine = "Индекс: файл ig_rz.dat (IG12 для foF2, Rz12 для M(3000)F2)";
        } else if (idx) {
            char span[160];
            std::snprintf(span, sizeof span,
                          "Индекс: встроенный прогноз цикла (дата вне файла ig_rz.dat, "
                          "%02d.%04d–%02d.%04d)",
                          idx->firstMonth, idx->firstYear, idx->lastMonth(), idx->lastYear());
            res.indexLine = span;
        } else {
            res.indexLine = "Индекс: встроенная модель солнечного цикла";
        }
    }
    // Used for the report and the flux fallback; the maps themselves are built at each month's own
    // index.
    res.ig12 = ig1 + t * (ig2 - ig1);
    res.rz12 = rz1 + t * (rz2 - rz1);

    const double daysInYear = IsLeapYear(req.year) ? 366.0 : 365.0;
    // For 1 July 2023: 181 days after 1 January over 365 gives 2023.496.
    const double decimalYear = req.year + (date - EncodeDate(req.year, 1, 1)) / daysInYear;
    const auto& fileField = data.field();
    // A function-local static, built once on first use with thread-safe initialisation.
    static const MainField builtinField = BuiltinField();
    // Outside the years of the field file the built-in field, with its
    // linear secular variation, is the better guess than no forecast.
    const bool fileFieldUsed = fileField && fileField->covers(decimalYear);
    const MainField& field = fileFieldUsed ? *fileField : builtinField;
    // The F2 layer is organised by the field near its peak: dip at 300 km.
    res.dip = field.dip(req.latitudeDeg, req.longitudeDeg, 300.0, decimalYear);
    res.modip = Modip(res.dip, req.latitudeDeg);

    const std::optional<double> flux365 = data.meanFlux(req.year, req.month, req.day);
    // Without the file or the day, the flux is derived from the interpolated Rz12.
    res.flux = flux365 ? *flux365 : FluxFromRz12(res.rz12);

    if (compact) {
        res.modelLine = "Модель: встроенная компактная модель";
        if (data.foF2Maps() != FoF2Maps::Compact)
            res.modelLine += " (нет файлов карт: " + missing + ")";
    } else {
        res.modelLine =
            data.foF2Maps() == FoF2Maps::Ursi ? "Модель: карты URSI-88" : "Модель: карты CCIR";
    }
    res.indexLine += flux365 ? ", F10.7 по apf107.dat" : ", F10.7 по Rz12";
    res.indexLine += fileFieldUsed ? ", поле IGRF14.SHC"
                     : fileField   ? ", встроенное поле (дата вне IGRF14.SHC)"
                                   : ", встроенное поле";

    const CompactCoefficients compactFoF2 = CompactFoF2(), compactM3000 = CompactM3000();
    // The maps at this point, once for all the hours.
    std::optional<MapAtPoint> foF2Maps1, foF2Maps2, m3000Maps1, m3000Maps2;
    if (!compact) {
        const double lat = req.latitudeDeg, lon = req.longitudeDeg;
        // The foF2 maps are taken at IG12 and the M(3000)F2 maps at Rz12, as the index line
        // states.
        foF2Maps1.emplace(maps1->foF2, res.modip, lat, lon, ig1);
        foF2Maps2.emplace(maps2->foF2, res.modip, lat, lon, ig2);
        m3000Maps1.emplace(maps1->m3000, res.modip, lat, lon, rz1);
        m3000Maps2.emplace(maps2->m3000, res.modip, lat, lon, rz2);
    }
    // In compact mode the optional maps stay empty and are never dereferenced.
    auto foF2At = [&](const std::optional<MapAtPoint>& map, int month, double ut, double index) {
        return compact ? EvaluateCompact(compactFoF2, month, res.modip, req.latitudeDeg,
                                         req.longitudeDeg, ut, index)
                       : map->at(ut);
    };
    auto m3000At = [&](const std::optional<MapAtPoint>& map, int month, double ut, double index) {
        return compact ? EvaluateCompact(compactM3000, month, res.modip, req.latitudeDeg,
                                         req.longitudeDeg, ut, index)
                       : map->at(ut);
    };

    // Day of the year: 1 January gives 1.
    const double dayNumber = date - EncodeDate(req.year - 1, 12, 31);
    // Zenith at local mean noon, passed to FoE beside each hour's zenith.
    const double noonZenith = SunZenith(dayNumber, 12.0, req.latitudeDeg, req.longitudeDeg);
    // Hours are clamped to 0…24; those outside the span keep the zero values of `hours{}`, and an
    // empty span leaves them all zero.
    for (int h = std::max(firstHour, 0); h <= std::min(lastHour, 24); ++h) {
        HourValues& v = res.hours[static_cast<size_t>(h)];
        v.ut = h;
        const double f1 = foF2At(foF2Maps1, first.month, h, ig1),
                     f2 = foF2At(foF2Maps2, second.month, h, ig2);
        const double m1 = m3000At(m3000Maps1, first.month, h, rz1),
                     m2 = m3000At(m3000Maps2, second.month, h, rz2);
        v.foF2 = f1 + t * (f2 - f1);
        v.M3000F2 = m1 + t * (m2 - m1);
        // Local mean time left unwrapped keeps the day count of the zenith
        // formula continuous across local midnight.
        const double lt = h + req.longitudeDeg / 15.0;
        // Wrapped only for display: h = 0 at 90° W gives lt = -6, and the double fmod turns it
        // into 18.
        v.localTime = std::fmod(std::fmod(lt, 24.0) + 24.0, 24.0);
        v.zenith = SunZenith(dayNumber, lt, req.latitudeDeg, req.longitudeDeg);
        v.foE = FoE(res.flux, v.zenith, noonZenith, req.latitudeDeg);
    }
    return {res, {}};
}

}  // namespace zorvanta::model
