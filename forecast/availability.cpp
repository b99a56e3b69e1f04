/*
 * Turns a sequence of evaluated points into availability windows: runs of adjacent points that
 * meet the condition and share a window become one time span. Each span is written three times:
 * into the label text, into the window list and into the list of green bars. A point time outside
 * 0…24 throws, and the exception becomes one error message. Windows found before that point stay
 * in the output.
 */
#include "forecast/availability.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "geometry/number_text.h"
#include "geometry/sun_time.h"

namespace zorvanta {

namespace {

// Times are clamped to this minute, so 24:00 is written as 23:59.
constexpr int kLastMinute = 23 * 60 + 59;  // the day window ends at 23:59

// Minutes of the day of a point time, truncated as the result table writes
// it (HH:MM); the end of the day is 23:59.
int minutesOf(double t) {
    // The negated form also rejects NaN, which fails both comparisons.
    if (!(t >= 0 && t <= 24))
        throw std::runtime_error("'" + FloatToStrSep(t, '.') + "' — недопустимое значение времени");
    const int m = static_cast<int>(WholeMinutes(t));
    return m > kLastMinute ? kLastMinute : m;
}

std::string longTime(int minutes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:00", minutes / 60, minutes % 60);
    return buf;
}

}  // namespace

void EMD_RES(const std::vector<EvaluatedPoint>& points, const std::string& label, int barRow,
             MessageSink& sink, AvailabilityOutput& out) {
    // The output is reset first, so nothing from an earlier call remains.
    out = AvailabilityOutput{};
    auto emit = [&](int start, int end) {
        out.lbRaspisanie.visible = true;
        out.lbRaspisanie.text += " " + longTime(start) + " - " + longTime(end) + "; ";
        out.windows.push_back({longTime(start), longTime(end)});
        // Hour + minute/60 of each end, as the time axis counts.
        out.bars.push_back({start / 60 + (start % 60) / 60.0, end / 60 + (end % 60) / 60.0, barRow,
                            label, colors::Green});
    };
    const auto sameWindow = [&](size_t a, size_t b) {
        return points[a].window == points[b].window;
    };
    try {
        for (size_t i = 0; i < points.size();) {
            if (!points[i].meets) {
                // Points that do not meet the condition are still checked, so a bad time anywhere
                // stops the whole table.
                minutesOf(points[i].t);
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < points.size() && points[j + 1].meets && sameWindow(j, j + 1)) ++j;
            int start, end;
            if (j > i) {
                start = minutesOf(points[i].t);
                end = minutesOf(points[j].t);
            } else {
                // A lone point: half-way to its neighbours of the same interval.
                const double t = points[i].t;
                // Example: times 10.0, 10.5 and 11.0 in one window, with only 10.5 meeting the
                // condition, give 10.25 to 10.75. Without same-window neighbours both ends are the
                // point itself.
                const double from = i > 0 && sameWindow(i - 1, i) ? (points[i - 1].t + t) / 2 : t;
                const double to =
                    i + 1 < points.size() && sameWindow(i, i + 1) ? (t + points[i + 1].t) / 2 : t;
                start = minutesOf(from);
                end = minutesOf(to);
            }
            // Zero-length spans are dropped, e.g. a lone point with no neighbours in its window.
            if (end > start) {
                emit(start, end);
                // Set only when an emitted span reaches the last point of the table.
                if (j + 1 == points.size()) out.lbInfoMUF1Shown = true;
            }
            i = j + 1;
        }
    } catch (const std::exception& error) {
        // The message code and the CRLF lines form the exact text shown, followed by the
        // exception's own text.
        sink.show(
            MessageKind::Error,
            std::string("FB2D1067: Ошибка обработки таблицы доступности.\r\n\r\n") + error.what());
    }
}

}  // namespace zorvanta
