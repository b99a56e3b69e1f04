/*
 * Renders a finished ForecastEngine run as JSON or as aligned text. Both read the engine's state
 * (path geometry, 25 hourly ionosphere rows, the evaluation) and its view (the texts the window
 * shows), and both append the optional soundings report and the engine's messages. The parts that
 * exist only when the outcome is Completed (intervals, points, availability, recommendation) are
 * omitted from the text and given as null, an empty array or an empty string in the JSON.
 * TextWidth and RightAligned count UTF-8 characters, not bytes, so Cyrillic and the dash keep
 * columns aligned.
 */
#include "cli/forecast_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>

#include "cli/command_language.h"
#include "geometry/number_text.h"

namespace zorvanta {

namespace {

// Rounds half away from zero to the given number of decimals: rounded(3.14159, 3) gives 3.142.
double rounded(double v, int decimals) {
    const double k = std::pow(10.0, decimals);
    return std::round(v * k) / k;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    // CRLF inside any of the lines becomes LF as well, not only the joins.
    return ReplaceAll(text, "\r\n", "\n");
}

// The code of a message is its leading eight-digit hexadecimal number, if any.
std::string messageCode(const std::string& text) {
    // The first eight characters must be uppercase hex digits and the ninth must not be one:
    // "0000001A text" gives "0000001A", while lowercase hex or a nine-digit number gives "".
    if (text.size() >= 9 && text.find_first_not_of("0123456789ABCDEF") == 8)
        return text.substr(0, 8);
    return "";
}

bool multiHop(const ForecastState& s) {
    // E-layer MUF values are reported only for single-hop paths.
    return s.Trassa.HopCount > 1;
}

// The soundings' part: `rz12` stays the number the model would have used
// on its own, the effective one and what it came from beside it.
void AddSoundingsJson(nlohmann::json& j, const ForecastEngine& engine, const SoundingsReport& r) {
    using nlohmann::json;
    const EffectiveSunspot& e = r.effective;
    // Only when the soundings were applied is "rz12" overwritten with the model's own number and
    // the model line corrected; otherwise the effective number is listed beside them.
    if (r.applied) {
        j["rz12"] = r.modelRz12 ? json(*r.modelRz12) : json(nullptr);
        j["model"] = CorrectedModelLine(engine.state().model.modelLine, e);
    }
    j["rz12_effective"] = e.rz12 ? json(*e.rz12) : json(nullptr);
    j["rz12_effective_applied"] = r.applied;
    j["soundings_used"] = e.used;
    j["soundings_last_utc"] = e.lastUT ? json(UtTimeText(*e.lastUT)) : json(nullptr);
    j["soundings_rms_mhz"] = e.rz12 ? json(rounded(e.rmsMHz, 3)) : json(nullptr);
    j["soundings_note"] = r.note;
    j["mufs_measured"] = json::array();
    // Measured MUFs need the engine's path ionosphere; each time stamp is the day of DataSw plus
    // hourUT / 24.
    if (const auto& path = engine.pathIonosphere()) {
        const MeasuredMufs m = MeasuredPathMufs(*path, r.station, r.soundings);
        const double day = std::floor(path->DataSw);
        for (const MeasuredMufs::Point& p : m.points)
            j["mufs_measured"].push_back(
                {{"time", UtTimeText(day + p.hourUT / 24)}, {"mhz", rounded(p.mufMHz, 3)}});
        j["mufs_measured_note"] = m.note;
    }
}

}  // namespace

size_t TextWidth(const std::string& text) {
    size_t n = 0;
    // Each UTF-8 character has exactly one byte that is not 10xxxxxx, so "—", three bytes, counts
    // as width 1.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;  // continuation bytes start no character
    return n;
}

std::string RightAligned(const std::string& text, size_t width) {
    // The min keeps the subtraction from wrapping: text wider than width gets no padding.
    return std::string(width - std::min(width, TextWidth(text)), ' ') + text;
}

std::string ForecastJson(const ForecastEngine& engine, const std::vector<Message>& messages,
                         const StationCountries& countries, const SoundingsReport* soundings) {
    using nlohmann::json;
    const ForecastState& s = engine.state();
    const ForecastView& v = engine.view();
    json j;
    // An empty country is written as null rather than "".
    j["tx_country"] = countries.tx.empty() ? json(nullptr) : json(countries.tx);
    j["rx_country"] = countries.rx.empty() ? json(nullptr) : json(countries.rx);
    j["distance_km"] = s.Trassa.fullDistance;
    j["long_path"] = s.Trassa.longPath;
    j["hops"] = static_cast<int>(s.Trassa.HopCount);
    j["hop_km"] = rounded(s.Trassa.ends.Dalnost, 2);
    // The bearings as the window shows them, whole degrees.
    j["azimuth_tx_deg"] = ShownBearingDegrees(s.Trassa.AzTx);
    j["azimuth_rx_deg"] = ShownBearingDegrees(s.Trassa.AzRx);
    j["control_points"] = json::array();
    for (const auto& p : s.Trassa.controlPoints)
        j["control_points"].push_back({{"lat", rounded(p.lat, 3)}, {"lon", rounded(p.lon, 3)}});
    j["rz12"] = s.Rz12Calc;
    j["dip"] = s.model.DipOtr;
    j["model"] = s.model.modelLine;
    if (soundings) AddSoundingsJson(j, engine, *soundings);
    j["hours"] = json::array();
    // The third series of ChartOper1 supplies the E MUF column.
    const auto& eSeries = v.ChartOper1.series[2].points;
    // 25 rows, ut 0 through 24.
    for (size_t h = 0; h < 25; ++h) {
        const TIonoHour& r = s.IonoOtr1[h];
        json hour = {{"ut", h},
                     {"m3000f2", rounded(r.M3000F2, 4)},
                     {"foF2", rounded(r.foF2, 3)},
                     {"foE", rounded(r.foE, 3)},
                     {"muf", rounded(r.MUF, 3)},
                     {"owf", rounded(0.85 * r.MUF, 3)},
                     {"elev_deg", s.ElevF2[h]}};
        hour["emuf"] =
            !multiHop(s) && h < eSeries.size() ? json(rounded(eSeries[h].value, 3)) : json(nullptr);
        j["hours"].push_back(hour);
    }
    const bool completed = engine.outcome() == ForecastOutcome::Completed;
    j["max_muf"] = rounded(s.MaxMUF, 3);
    j["min_muf"] = completed ? json(rounded(s.MinMUF, 3)) : json(nullptr);
    j["usable"] = completed;
    j["muf_line"] = v.lbInfoMUF1.text;
    j["intervals"] = json::array();
    if (completed)
        for (size_t k = 0; k + 1 < s.Otrezki.size(); k += 2)
            j["intervals"].push_back({rounded(s.Otrezki[k], 4), rounded(s.Otrezki[k + 1], 4)});
    j["points"] = json::array();
    if (completed)
        for (const MemUrovRow& row : s.evaluation.MemUrov)
            j["points"].push_back({{"time", row.Tsw},
                                   {"snr_db", StrToFloatAny(row.UrovSig)},
                                   {"reliability", StrToFloatAny(row.VerSw)},
                                   {"window", row.OtrezWrem}});
    j["max_snr_db"] = completed ? json(rounded(s.evaluation.MaxUrovSig, 2)) : json(nullptr);
    j["availability"] = json::array();
    if (completed)
        for (const auto& w : v.availability.windows)
            j["availability"].push_back({{"from", w.from}, {"to", w.to}});
    j["availability_line"] =
        completed && v.availability.lbRaspisanie.visible ? v.availability.lbRaspisanie.text : "";
    j["elevation_range"] = completed ? v.VyletF2 : "";
    j["skip_zone_km"] = completed ? json(std::trunc(s.skipZoneKm)) : json(nullptr);
    j["recommendation"] = completed ? joinLines(v.Rekom) : "";
    j["messages"] = json::array();
    for (const Message& m : messages)
        j["messages"].push_back({{"code", messageCode(m.text)}, {"text", m.text}});
    // Texts come from the options and the model's output, which may hold any
    // bytes; invalid UTF-8 is replaced by U+FFFD so the object stays valid JSON.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string ForecastText(const ForecastEngine& engine, const std::vector<Message>& messages,
                         const SoundingsReport* soundings) {
    const ForecastState& s = engine.state();
    const ForecastView& v = engine.view();
    std::string out;
    char buf[256];
    // Lines are built in a 256-byte buffer; snprintf cuts off anything longer.
    std::snprintf(
        buf, sizeof buf,
        Tr("Трасса %s км%s, скачков %s, азимут на корреспондента %s°, на передатчик %s°\n").c_str(),
        v.Dval.c_str(), s.Trassa.longPath ? Tr(" (длинный путь)").c_str() : "", v.SkF2.c_str(),
        v.AzimutTx.c_str(), v.AzimutRx.c_str());
    out += buf;
    for (const auto& p : s.Trassa.controlPoints) {
        std::snprintf(buf, sizeof buf, Tr("Точка отражения: %.2f°, %.2f°\n").c_str(), p.lat, p.lon);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, Tr("Число Вольфа %.1f, наклонение %.2f°\n").c_str(), s.Rz12Calc,
                  s.model.DipOtr);
    // An applied correction prints the corrected model line and the number the model alone would
    // have used, printed as 0 when unknown.
    if (soundings && soundings->applied) {
        out += std::string(buf) +
               TranslatedText(CorrectedModelLine(s.model.modelLine, soundings->effective)) + "\n";
        std::snprintf(buf, sizeof buf,
                      Tr("Число Вольфа исправлено по зондированиям: модель взяла бы %.1f; "
                         "СКО foF2 %.2f МГц\n")
                          .c_str(),
                      soundings->modelRz12.value_or(0), soundings->effective.rmsMHz);
        out += std::string(buf) + "\n";
    } else {
        out += std::string(buf) + TranslatedText(s.model.modelLine) + "\n";
        if (soundings)
            out += Tr("Без поправки по зондированиям: ") + TranslatedText(soundings->note) + "\n";
        out += "\n";
    }
    out += Tr("  UT   foF2   foE   M(3000)F2  МПЧ F2   ОРЧ   МПЧ E   угол\n");
    const auto& eSeries = v.ChartOper1.series[2].points;
    for (size_t h = 0; h < 25; ++h) {
        const TIonoHour& r = s.IonoOtr1[h];
        // The dash is three bytes; RightAligned pads it by width, where %6s would pad by bytes and
        // shift the column.
        std::string emuf = RightAligned("—", 6);  // under the last digit of a number
        // The same single-hop condition as multiHop, so the text and JSON agree on when E MUF is
        // shown.
        if (s.Trassa.HopCount <= 1 && h < eSeries.size()) {
            std::snprintf(buf, sizeof buf, "%6.2f", eSeries[h].value);
            emuf = buf;
        }
        std::snprintf(buf, sizeof buf, "  %02zu %6.2f %5.2f %9.3f %8.2f %6.2f %s %5.0f\n", h,
                      r.foF2, r.foE, r.M3000F2, r.MUF, 0.85 * r.MUF, emuf.c_str(), s.ElevF2[h]);
        out += buf;
    }
    out += "\n" + TranslatedText(v.lbInfoMUF1.text) + "\n";
    // The angle, timetable, availability and recommendation sections are printed only for a
    // completed forecast.
    if (engine.outcome() == ForecastOutcome::Completed) {
        out += TrFormat("Углы излучения: %s°, зона молчания %s км\n\n", {v.VyletF2, v.ZonaMol});
        out += Tr("Время связи, UT  Сигнал/шум, дБ  Вероятность связи  Отрезок\n");
        for (const MemUrovRow& row : s.evaluation.MemUrov) {
            std::snprintf(buf, sizeof buf, "  %-15s %14s %18s %8d\n", row.Tsw.c_str(),
                          row.UrovSig.c_str(), row.VerSw.c_str(), row.OtrezWrem);
            out += buf;
        }
        out += "\n" + (v.availability.lbRaspisanie.visible ? v.availability.lbRaspisanie.text
                                                           : Tr("Доступность связи: нет"));
        out += "\n\n" + TranslatedText(joinLines(v.Rekom)) + "\n";
    }
    // Messages come last, each with CRLF turned into LF before translation.
    for (const Message& m : messages)
        out += "\n" + TranslatedText(ReplaceAll(m.text, "\r\n", "\n")) + "\n";
    return out;
}

}  // namespace zorvanta
