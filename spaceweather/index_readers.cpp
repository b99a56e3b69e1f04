#include "spaceweather/index_readers.h"

#include "geometry/number_text.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace zorvanta {

namespace {

// Columns from..to, 1-based and inclusive; a short line gives what it has.
std::string columns(const std::string& line, size_t from, size_t to) {
    if (from > line.size()) return {};
    return TrimText(line.substr(from - 1, to - from + 1));
}

}  // namespace

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int WholeNumber(const std::string& text) {
    const auto v = ParseWholeNumberText(text);
    if (!v) throw std::invalid_argument("'" + text + "' не является допустимым целым значением");
    return *v;
}

double RealNumber(const std::string& text) {
    const auto v = ParseNumberText(text);
    if (!v)
        throw std::invalid_argument("'" + text + "' не является допустимым вещественным числом");
    return *v;
}

std::optional<SolarDay> ReadDailySolarData(const std::string& text) {
    const auto lines = TextLines(text);
    if (lines.empty()) return std::nullopt;
    return SolarDay{columns(lines.back(), 12, 15), columns(lines.back(), 19, 22)};
}

void ReadGeomagneticIndices(const std::string& text, std::string& ap, std::string& k) {
    const auto lines = TextLines(text);
    if (lines.size() < 37) throw std::invalid_argument("в файле индексов A и K меньше 37 строк");
    const std::string& line = lines[36];
    ap = columns(line, 28, 30);
    for (size_t slot = 0; slot < 8; ++slot) {
        const std::string field = columns(line, 35 + 6 * slot, 36 + 6 * slot);
        if (WholeNumber(field) != -1) k = field;  // −1: the period is not measured yet
    }
}

std::optional<StormEntry> ReadStormCorrections(const std::string& text) {
    const auto lines = TextLines(text);
    if (lines.empty()) return std::nullopt;
    return StormEntry{columns(lines.back(), 1, 4), columns(lines.back(), 6, 10)};
}

ColouredText IonosphereState(int v) {
    if (v >= 0 && v <= 7) return {"Состояние ионосферы - СПОКОЙНОЕ", 0x008000};
    if (v >= 8 && v <= 15) return {"Состояние ионосферы - НЕУСТОЙЧИВОЕ", 0x808080};
    if (v >= 16 && v <= 29) return {"Состояние ионосферы - ВОЗМУЩЕННОЕ", 0x800080};
    if (v >= 30 && v <= 49) return {"Состояние ионосферы - СЛАБАЯ МАГНИТНАЯ БУРЯ", 0xFF00FF};
    if (v >= 50 && v <= 99) return {"Состояние ионосферы - СРЕДНЯЯ МАГНИТНАЯ БУРЯ", 0x800000};
    return {"Состояние ионосферы - СИЛЬНАЯ МАГНИТНАЯ БУРЯ", 0xFF0000};
}

Boundaries UsloviyaBoundaries(double a) {
    const double a2 = a * a, a3 = a2 * a, a4 = a3 * a;
    return {0.0464 * a4 - 0.7566 * a3 + 3.9272 * a2 - 3.9059 * a + 87.697,
            0.0162 * a3 - 0.2949 * a2 + 4.201 * a + 54.052,
            0.0084 * a3 - 0.419 * a2 + 10.025 * a - 14.721,
            0.0096 * a3 - 0.7592 * a2 + 22.887 * a - 177.39};
}

ColouredText Usloviya(double a, double b) {
    const auto [R1, R2, R3, R4] = UsloviyaBoundaries(a);
    if (b >= R1 && R1 > R2 && R1 > R3 && R1 > R4) return {"Отличное", 0x00FF00};
    if (b >= R2 && R2 < R1 && R2 > R3 && R2 > R4) return {"Хорошее", 0x008000};
    if (b >= R3 && R3 < R2 && R3 > R4) return {"Удовлетворительное", 0x800080};
    if (b >= R4 && R4 < R3) return {"Плохое", 0xFF00FF};
    if (b <= R4) return {"Очень плохое", 0x800000};
    return {"", 0x000000};
}

std::string GeomagneticLine(const std::string& hour, int day, int month, int year,
                            const std::string& ap, const std::string& k) {
    const std::string hh = WholeNumber(hour) >= 10 ? hour : "0" + hour;
    const std::string date =
        std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
    return "Индекс геомагнитной активности на " + hh + " часов " + date + " Ар=" + ap + "; Ki=" + k;
}

}  // namespace zorvanta
