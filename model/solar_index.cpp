#include "model/solar_index.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "geometry/date_time.h"

namespace zorvanta::model {

std::optional<size_t> MonthlyIndices::slot(int year, int month) const {
    const long i = (year - firstYear) * 12L + (month - firstMonth);
    if (i < 0 || i >= static_cast<long>(rz12.size())) return std::nullopt;
    return static_cast<size_t>(i);
}

int MonthlyIndices::lastYear() const {
    const long m = firstYear * 12L + firstMonth - 1 + static_cast<long>(rz12.size()) - 1;
    return static_cast<int>(m / 12);
}
int MonthlyIndices::lastMonth() const {
    const long m = firstYear * 12L + firstMonth - 1 + static_cast<long>(rz12.size()) - 1;
    return static_cast<int>(m % 12) + 1;
}

std::optional<MonthlyIndices> ReadIgRz(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<double> numbers;
    std::string text = buffer.str();
    for (char& c : text)
        if (c == ',') c = ' ';
    std::istringstream tokens(text);
    for (std::string t; tokens >> t;) {
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        if (*end != '\0') return std::nullopt;
        numbers.push_back(v);
    }
    // update month, day, year; start month, start year, end month, end year; values
    if (numbers.size() < 7) return std::nullopt;
    const int m1 = static_cast<int>(numbers[3]), y1 = static_cast<int>(numbers[4]);
    const int m2 = static_cast<int>(numbers[5]), y2 = static_cast<int>(numbers[6]);
    const long span = (y2 - y1) * 12L + (m2 - m1) + 1;
    if (span <= 0 || m1 < 1 || m1 > 12) return std::nullopt;
    const size_t n = static_cast<size_t>(span) + 2;  // one month either side
    if (numbers.size() < 7 + 2 * n) return std::nullopt;

    MonthlyIndices idx;
    idx.firstYear = m1 == 1 ? y1 - 1 : y1;
    idx.firstMonth = m1 == 1 ? 12 : m1 - 1;
    idx.ig12.assign(numbers.begin() + 7, numbers.begin() + 7 + static_cast<long>(n));
    idx.rz12.assign(numbers.begin() + 7 + static_cast<long>(n), numbers.begin() + 7 + 2 * static_cast<long>(n));
    for (size_t i = 0; i < n; ++i) {
        const long month = idx.firstYear * 12L + idx.firstMonth - 1 + static_cast<long>(i);
        if (month >= 2014 * 12L) idx.rz12[i] *= 0.7;
    }
    return idx;
}

double Ig12FromRz12(double rz12) { return (-0.0031 * rz12 + 1.5332) * rz12 - 11.5634; }

double FluxFromRz12(double rz12) { return 63.75 + rz12 * (0.728 + rz12 * 0.00089); }

std::optional<DailyFlux> ReadApf107(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    DailyFlux flux;
    for (std::string line; std::getline(in, line);) {
        // Fixed columns: fields may run together ("-11257.0262.5241.9").
        if (line.size() < 54) break;
        char* end = nullptr;
        const std::string field = line.substr(49, 5);
        const double v = std::strtod(field.c_str(), &end);
        if (end == field.c_str()) break;
        flux.f107Mean365.push_back(v);
    }
    if (flux.f107Mean365.empty()) return std::nullopt;
    return flux;
}

std::optional<double> DailyFlux::mean365(int year, int month, int day) const {
    const double d = EncodeDate(year, month, day) - EncodeDate(1958, 1, 1);
    if (d < 0 || d >= static_cast<double>(f107Mean365.size())) return std::nullopt;
    const double v = f107Mean365[static_cast<size_t>(d)];
    if (!(v > 0)) return std::nullopt;
    return v;
}

}  // namespace zorvanta::model
