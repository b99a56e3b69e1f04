/*
 * Turns the six-line request text into a ModelRequest or a one-line refusal. The first six lines
 * are read with any trailing carriage return dropped, and the first five must be numbers. Each
 * value is then range-checked in order, and the first failure gives the reason. The sixth line is
 * parsed only when line five asks for a hand-entered index.
 */
#include "model/inp_file.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "geometry/date_time.h"
#include "geometry/number_text.h"

namespace zorvanta::model {

namespace {
bool wholeNumber(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

InpParse refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}
}  // namespace

InpParse ParseInp(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Lines past the sixth are never read.
    for (std::string line; std::getline(in, line) && lines.size() < 6;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 6)
        return refuse("INP.txt: ожидалось 6 строк, прочитано " + std::to_string(lines.size()));

    double v[5];
    for (int i = 0; i < 5; ++i) {
        const auto n = ParseNumberText(lines[i]);
        if (!n)
            return refuse("INP.txt, строка " + std::to_string(i + 1) + ": не число «" + lines[i] +
                          "»");
        v[i] = *n;
    }

    ModelRequest r;
    r.latitudeDeg = v[0];
    r.longitudeDeg = v[1];
    // Written as a negated comparison so that a NaN fails it too.
    if (!(std::fabs(r.latitudeDeg) <= 90))
        return refuse("INP.txt: широта " + lines[0] + " вне пределов ±90°");
    if (!(std::fabs(r.longitudeDeg) <= 360))
        return refuse("INP.txt: долгота " + lines[1] + " вне пределов ±360°");
    if (!wholeNumber(v[2]) || v[2] < 1 || v[2] > 9999)
        return refuse("INP.txt: неверный год «" + lines[2] + "»");
    r.year = static_cast<int>(v[2]);
    // Tested as a real before the conversion: 1e11 does not fit an int.
    if (!wholeNumber(v[3]) || v[3] < 101 || v[3] > 1231)
        return refuse("INP.txt: неверные месяц и день «" + lines[3] + "»");
    // 1231 splits into month 12 and day 31; 1299 passes the range test above but gives day 99,
    // which the day check below refuses.
    r.month = static_cast<int>(v[3]) / 100;
    r.day = static_cast<int>(v[3]) % 100;
    if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysInMonth(r.year, r.month))
        return refuse("INP.txt: неверные месяц и день «" + lines[3] + "»");

    if (v[4] == 0) {
        r.handRz12.reset();
    } else if (v[4] == -1) {
        // A sixth line that is not a number becomes -1 and so falls outside the range below.
        const double rz = ParseNumberText(lines[5]).value_or(-1);
        if (!(rz >= 0 && rz <= 400))
            return refuse("INP.txt: число Вольфа «" + lines[5] + "» вне пределов 0…400");
        r.handRz12 = rz;
    } else {
        return refuse("INP.txt, строка 5: ожидалось 0 или -1, а не «" + lines[4] + "»");
    }
    return {r, {}};
}

}  // namespace zorvanta::model
