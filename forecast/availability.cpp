#include "forecast/availability.h"

#include <cstdio>
#include <stdexcept>

#include "geometry/number_text.h"

namespace zorvanta {

namespace {

constexpr int kLastMinute = 23 * 60 + 59;  // the day window ends at 23:59

// Minutes of the day of a «HH:MM» text; "24:00" is the end of the day.
int minutesOf(const std::string& tsw) {
    if (tsw == "24:00") return kLastMinute;
    int h = -1, m = -1;
    char tail = 0;
    if (std::sscanf(tsw.c_str(), "%d:%d%c", &h, &m, &tail) != 2 || h < 0 || h > 23 || m < 0 ||
        m > 59)
        throw std::runtime_error("'" + tsw + "' — недопустимое значение времени");
    return h * 60 + m;
}

std::string longTime(int minutes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:00", minutes / 60, minutes % 60);
    return buf;
}

}  // namespace

void EMD_RES(const std::vector<MemUrovRow>& MemUrov, const std::string& TreburmSign_Schum,
             const std::string& label, int barRow, MessageSink& sink, AvailabilityOutput& out) {
    out = AvailabilityOutput{};
    bool inside = false;
    int start = 0, end = 0;
    auto emit = [&] {
        out.lbRaspisanie.visible = true;
        out.lbRaspisanie.text += " " + longTime(start) + " - " + longTime(end) + "; ";
        out.windows.push_back({longTime(start), longTime(end)});
        // Hour + minute/60 of each end, as the time axis counts.
        out.bars.push_back({start / 60 + (start % 60) / 60.0, end / 60 + (end % 60) / 60.0, barRow,
                            label, colors::Green});
    };
    try {
        for (size_t i = 0; i < MemUrov.size(); ++i) {
            const int t = minutesOf(MemUrov[i].Tsw);
            if (StrToFloatAny(MemUrov[i].UrovSig) >= StrToFloatAny(TreburmSign_Schum)) {
                if (!inside) start = t;
                end = t > kLastMinute ? kLastMinute : t;
                inside = true;
            } else if (inside) {
                if (end > start) emit();  // a single meeting point opens no interval
                inside = false;
                start = end = 0;
            }
            if (inside && end > start && end > 0 && i + 1 == MemUrov.size()) {
                emit();
                out.lbInfoMUF1Shown = true;
            }
        }
    } catch (const std::exception& error) {
        sink.show(
            MessageKind::Error,
            std::string("FB2D1067: Ошибка обработки таблицы доступности.\r\n\r\n") + error.what());
    }
}

}  // namespace zorvanta
