/*
 * Turns the planner's three results (a path's day plan, a coverage grid and a DX list) into JSON,
 * CSV and Russian text reports. Each JSON report starts from requirementJson's date, transmitter
 * and requirements, adds its own fields and writes non-finite numbers as null. The large arrays
 * (band hours, coverage cells) are written one entry a line as text and joined to the dumped
 * object, not built as nested JSON values. The text tables keep fixed five-column cells, counting
 * a dash or a Cyrillic name by characters through TextWidth and RightAligned.
 */
#include "cli/planner_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/command_language.h"
#include "geometry/number_text.h"

namespace zorvanta {

namespace {

using nlohmann::json;

// Scales, rounds and scales back: rounded(12.3456, 2) is round(1234.56) / 100 = 12.35.
double rounded(double v, int decimals) {
    const double k = std::pow(10.0, decimals);
    return std::round(v * k) / k;
}

// NaN (no sky wave above the MUF) is null in JSON.
json number(double v, int decimals) {
    return std::isfinite(v) ? json(rounded(v, decimals)) : json(nullptr);
}

// A number as JSON writes it (the shortest text that reads back the same),
// rounded; null for NaN.
void appendNumber(std::string& out, double v, int decimals) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // Without a format, to_chars gives the shortest text that reads back the same double, so the
    // rounded 12.35 prints as "12.35" and not as a long binary tail.
    const auto end = std::to_chars(buf, buf + sizeof buf, rounded(v, decimals)).ptr;
    out.append(buf, end);
}

// One cell of the day planner: ut, muf, usable, snr_db, reliability, meets.
void appendCellJson(std::string& out, const HourCell& c) {
    // Written by hand with no spaces, so each cell fits one line of the bands array; MUF keeps
    // three decimals, S/N and reliability two.
    out += "{\"ut\":" + std::to_string(c.ut) + ",\"muf\":";
    appendNumber(out, c.muf, 3);
    out += std::string(",\"usable\":") + (c.usable ? "true" : "false") + ",\"snr_db\":";
    appendNumber(out, c.snrDb, 2);
    out += ",\"reliability\":";
    appendNumber(out, c.reliability, 2);
    out += std::string(",\"meets\":") + (c.meets ? "true" : "false") + "}";
}

std::string dateText(const PathRequest& r) {
    char buf[16];
    // "%04d" pads a short year, so the year 987 gives "0987-01-05"; the 16 bytes hold the ten
    // characters and the NUL.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", r.year, r.month, r.day);
    return buf;
}

// The fields every JSON report shares: the date, the transmitter rounded to four decimals, and the
// request's requirements as given.
json requirementJson(const PathRequest& r) {
    return {{"date", dateText(r)},
            {"tx", {{"lat", rounded(r.txLatDeg, 4)}, {"lon", rounded(r.txLonDeg, 4)}}},
            {"required_snr_db", r.requiredSnrDb},
            {"bandwidth_hz", r.bandwidthHz},
            {"required_reliability", r.requiredReliability},
            {"long_path", r.longPath}};
}

// Reliability in whole percent, or a dash above the MUF; a star where the
// required S/N is met.
std::string cellText(const HourCell& c) {
    char buf[16];
    // The dash is three bytes but one column, so it is right-aligned by characters to four
    // columns; the space after it stands where the star goes, keeping five columns like the
    // numeric branch, where reliability 0.876 gives "  88*" or "  88 ".
    if (!c.usable) return RightAligned("—", 4) + " ";  // the dash under the units
    std::snprintf(buf, sizeof buf, "%4.0f%s", std::round(c.reliability * 100), c.meets ? "*" : " ");
    return buf;
}

}  // namespace

std::string BandsJson(const PathPlan& plan, const PathRequest& request,
                      const StationCountries& countries) {
    json j = requirementJson(request);
    // An unknown country, held as an empty string, is written as null rather than "".
    j["tx_country"] = countries.tx.empty() ? json(nullptr) : json(countries.tx);
    j["rx_country"] = countries.rx.empty() ? json(nullptr) : json(countries.rx);
    j["rx"] = {{"lat", rounded(request.rxLatDeg, 4)}, {"lon", rounded(request.rxLonDeg, 4)}};
    j["distance_km"] = plan.distanceKm;
    j["hops"] = static_cast<int>(plan.hops);
    j["hop_km"] = rounded(plan.hopKm, 2);
    j["control_points"] = json::array();
    for (const auto& p : plan.controlPoints)
        j["control_points"].push_back(
            {{"lat", rounded(p.latDeg, 3)}, {"lon", rounded(p.lonDeg, 3)}});
    j["rz12"] = plan.rz12;
    j["model"] = plan.modelLine;
    j["max_muf"] = rounded(plan.maxMuf, 3);
    // The bands last, their hours one cell a line, written directly: 192
    // cells built and dumped as JSON objects cost more than computing them.
    std::string out = j.dump(2);
    // The dump ends with the object's closing brace; it is cut off so the bands can follow at the
    // same two-space level, and the last append closes the object again.
    out.erase(out.find_last_of('}'));
    out += ",\n  \"bands\": [";
    for (size_t i = 0; i < plan.bands.size(); ++i) {
        // Only the first band, like the first hour below, gets no comma before it.
        out += i ? ",\n    {\"freq\": " : "\n    {\"freq\": ";
        appendNumber(out, plan.bands[i].freqMHz, 3);
        out += ", \"hours\": [";
        for (size_t h = 0; h < plan.bands[i].hours.size(); ++h) {
            out += h ? ",\n      " : "\n      ";
            appendCellJson(out, plan.bands[i].hours[h]);
        }
        out += "\n    ]}";
    }
    out += "\n  ]\n}\n";
    return out;
}

std::string BandsText(const PathPlan& plan, const PathRequest& request) {
    std::string out;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  Tr("Обзор диапазонов на %s: трасса %.0f км%s, скачков %.0f, число Вольфа %.1f\n"
                     "Надежность связи, %% (— частота выше МПЧ; * — требуемое С/Ш %s дБ "
                     "обеспечено)\n\n")
                      .c_str(),
                  dateText(request).c_str(), plan.distanceKm,
                  plan.longPath ? Tr(" (длинный путь)").c_str() : "", plan.hops, plan.rz12,
                  FloatToStrSep(request.requiredSnrDb, '.').c_str());
    out += buf;
    out += TranslatedText(plan.modelLine) + "\n\n";
    out += Tr("Диапазон   МГц  ");
    // Each hour heading is five columns wide, over the five-column cells of cellText.
    for (int h = 0; h < 24; ++h) {
        std::snprintf(buf, sizeof buf, "   %02d", h);
        out += buf;
    }
    out += "\n";
    for (size_t i = 0; i < plan.bands.size(); ++i) {
        const BandPlan& b = plan.bands[i];
        std::string name;
        // The name comes from an exact match of the frequency in kPlannerBandsMHz; a frequency not
        // in that list gets an empty name and nine spaces.
        for (size_t k = 0; k < kPlannerBandsMHz.size(); ++k)
            if (kPlannerBandsMHz[k] == b.freqMHz) name = TranslatedText(kPlannerBandNames[k]);
        // Padded by characters, not bytes: the band names are Cyrillic.
        out += name + std::string(9 - std::min<size_t>(9, TextWidth(name)), ' ');
        std::snprintf(buf, sizeof buf, "%5.1f  ", b.freqMHz);
        out += buf;
        for (const HourCell& c : b.hours) out += cellText(c);
        out += "\n";
    }
    // Sixteen columns, like the nine of the name and the seven of "%5.1f  " above, so the MUF
    // values fall under the hours; plan.muf must hold at least 24 values.
    out += Tr("МПЧ, МГц        ");
    for (int h = 0; h < 24; ++h) {
        std::snprintf(buf, sizeof buf, "%5.1f", plan.muf[static_cast<size_t>(h)]);
        out += buf;
    }
    out += "\n";
    return out;
}

std::string AreaJson(const CoverageGrid& grid, const CoverageRequest& request) {
    json j = requirementJson(request.link);
    // The cells are a placeholder string here; the dump's quoted placeholder is replaced by the
    // hand-written array below. The request must name at least one frequency, since front() is
    // read.
    json area = {{"step_deg", grid.stepDeg},
                 {"hour", grid.hourUT},
                 {"freq", request.link.frequenciesMHz.front()},
                 {"rows", grid.rows},
                 {"cols", grid.cols},
                 {"cells", "@cells@"}};
    j["area"] = std::move(area);
    j["model"] = grid.modelLine;
    // One cell a line: 16,200 cells stay readable at a sixth of the
    // indented size.
    std::string cells = "[";
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        const CoverageCell& c = grid.cells[i];
        const json cell = {{"lat", c.latDeg},
                           {"lon", c.lonDeg},
                           {"reliability", number(c.link.reliability, 2)},
                           {"snr_db", number(c.link.snrDb, 2)},
                           {"usable", c.link.usable}};
        // Each cell is dumped compactly on its own line, indented six spaces to sit inside
        // "cells", whose key the two-space dump puts at four.
        cells += (i ? ",\n      " : "\n      ") + cell.dump();
    }
    cells += "\n    ]";
    return ReplaceAll(j.dump(2), "\"@cells@\"", cells) + "\n";
}

std::string AreaCsv(const CoverageGrid& grid) {
    std::string out = "lat,lon,reliability,snr_db,usable\n";
    char buf[128];
    for (const CoverageCell& c : grid.cells) {
        // An unusable cell keeps its row, with empty reliability and S/N fields and 0 under
        // usable; "%g" writes 45 or -67.5 without trailing zeros.
        if (c.link.usable)
            std::snprintf(buf, sizeof buf, "%g,%g,%.2f,%.2f,1\n", c.latDeg, c.lonDeg,
                          c.link.reliability, c.link.snrDb);
        else
            std::snprintf(buf, sizeof buf, "%g,%g,,,0\n", c.latDeg, c.lonDeg);
        out += buf;
    }
    return out;
}

std::string AreaText(const CoverageGrid& grid, const CoverageRequest& request) {
    std::string out;
    char buf[512];
    std::snprintf(
        buf, sizeof buf,
        Tr("Карта покрытия на %s, %02d UT, %s МГц, шаг %s°: от своего передатчика (%.2f°, "
           "%.2f°)\n"
           "Надежность связи десятками процентов: 0…9; · — частота выше МПЧ; север "
           "вверху\n")
            .c_str(),
        dateText(request.link).c_str(), grid.hourUT,
        FloatToStrSep(request.link.frequenciesMHz.front(), '.').c_str(),
        FloatToStrSep(grid.stepDeg, '.').c_str(), request.link.txLatDeg, request.link.txLonDeg);
    out += buf + TranslatedText(grid.modelLine) + "\n";
    // Rows are printed from the last to the first so that north comes out on top; a cell is found
    // at row * cols + col.
    for (int row = grid.rows - 1; row >= 0; --row) {
        for (int col = 0; col < grid.cols; ++col) {
            const HourCell& c = grid.cells[static_cast<size_t>(row) * grid.cols + col].link;
            if (!c.usable) {
                out += "·";
                continue;
            }
            // Reliability in tenths, truncated: 0.87 gives 8, while 1.0 would give 10 and is held
            // to 9 so every cell stays one digit.
            const int tenth = std::min(9, static_cast<int>(c.reliability * 10));
            out += static_cast<char>('0' + tenth);
        }
        out += "\n";
    }
    return out;
}

namespace {

// A copy is sorted, so the list itself keeps its order; both DX reports use the same order.
std::vector<DxEntry> sortedEntries(const DxList& list) {
    std::vector<DxEntry> entries = list.entries;
    SortByBestReliability(entries);
    return entries;
}

}  // namespace

std::string DxJson(const DxList& list, const DxRequest& request) {
    json j = requirementJson(request.link);
    j["hour"] = list.hourUT;
    j["model"] = list.modelLine;
    j["dx"] = json::array();
    for (const DxEntry& e : sortedEntries(list)) {
        json bands = json::array();
        for (size_t b = 0; b < e.bands.size(); ++b) {
            const HourCell& c = e.bands[b];
            // Band b is named by kPlannerBandsMHz[b], so an entry's bands must follow that list's
            // order.
            bands.push_back({{"freq", kPlannerBandsMHz[b]},
                             {"usable", c.usable},
                             {"snr_db", number(c.snrDb, 2)},
                             {"reliability", number(c.reliability, 2)},
                             {"meets", c.meets}});
        }
        j["dx"].push_back(
            {{"prefix", e.prefix},
             {"country", e.country},
             {"continent", e.continent},
             {"lat", e.latDeg},
             {"lon", e.lonDeg},
             {"distance_km", e.hasPath ? json(e.distanceKm) : json(nullptr)},
             {"bearing_deg", e.hasPath ? json(e.bearingDeg) : json(nullptr)},
             {"best_band_mhz", e.bestBand < 0
                                   ? json(nullptr)
                                   : json(kPlannerBandsMHz[static_cast<size_t>(e.bestBand)])},
             {"bands", std::move(bands)}});
    }
    return j.dump(2) + "\n";
}

std::string DxText(const DxList& list, const DxRequest& request) {
    std::string out;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "DX сейчас на %s, %02d UT%s: от своего передатчика (%.2f°, %.2f°)\n"
                  "Надежность связи, %% (— частота выше МПЧ; * — требуемое С/Ш %s дБ "
                  "обеспечено)\n",
                  dateText(request.link).c_str(), list.hourUT,
                  list.longPath ? ", длинный путь" : "", request.link.txLatDeg,
                  request.link.txLonDeg, FloatToStrSep(request.link.requiredSnrDb, '.').c_str());
    out += buf + list.modelLine + "\n\n";
    out += "Префикс Конт.     км  Аз°";
    for (const char* name : kPlannerBandNames) out += RightAligned(name, 5);
    out += "  Лучший  Страна\n";
    for (const DxEntry& e : sortedEntries(list)) {
        // The prefix is padded to eight by its bytes.
        out += e.prefix + std::string(8 - std::min<size_t>(8, e.prefix.size()), ' ');
        // Without a path the distance is written as "0" and the bearing as a dash.
        if (e.hasPath)
            std::snprintf(buf, sizeof buf, "%-5s %6.0f %4d", e.continent.c_str(), e.distanceKm,
                          e.bearingDeg);
        else
            std::snprintf(buf, sizeof buf, "%-5s %6s %4s", e.continent.c_str(), "0", "—");
        out += buf;
        for (const HourCell& c : e.bands) out += cellText(c);
        // A negative bestBand means no band; the dash is right-aligned by characters to the eight
        // columns of "%8.1f".
        if (e.bestBand < 0)
            out += RightAligned("—", 8);
        else {
            std::snprintf(buf, sizeof buf, "%8.1f",
                          kPlannerBandsMHz[static_cast<size_t>(e.bestBand)]);
            out += buf;
        }
        out += "  " + e.country + "\n";
    }
    return out;
}

}  // namespace zorvanta
