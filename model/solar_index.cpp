#include "model/solar_index.h"

#include <algorithm>
#include <cmath>

#include "common/guarded_files.h"
#include "geometry/date_time.h"
#include "geometry/number_text.h"
#include "model/number_cache.h"
#include "model/text_numbers.h"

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

std::optional<MonthlyIndices> ReadIgRz(const std::string& path, const NumberCache* cache) {
    const auto parsed = ParsedNumbers(cache, path, "list", ParseNumberList, kMaxModelFileBytes);
    if (!parsed) return std::nullopt;
    const std::vector<double>& numbers = *parsed;
    // update month, day, year; start month, start year, end month, end year; values
    if (numbers.size() < 7) return std::nullopt;
    const auto m1 = WholeInRange(numbers[3], 1, 12), y1 = WholeInRange(numbers[4], 1, 9999);
    const auto m2 = WholeInRange(numbers[5], 1, 12), y2 = WholeInRange(numbers[6], 1, 9999);
    if (!m1 || !y1 || !m2 || !y2) return std::nullopt;
    const long span = (*y2 - *y1) * 12L + (*m2 - *m1) + 1;
    if (span <= 0) return std::nullopt;
    const size_t n = static_cast<size_t>(span) + 2;  // one month either side
    if (numbers.size() < 7 + 2 * n) return std::nullopt;

    MonthlyIndices idx;
    idx.statedLastYear = *y2;
    idx.statedLastMonth = *m2;
    idx.firstYear = *m1 == 1 ? *y1 - 1 : *y1;
    idx.firstMonth = *m1 == 1 ? 12 : *m1 - 1;
    idx.ig12.assign(numbers.begin() + 7, numbers.begin() + 7 + static_cast<long>(n));
    idx.rz12.assign(numbers.begin() + 7 + static_cast<long>(n),
                    numbers.begin() + 7 + 2 * static_cast<long>(n));
    for (size_t i = 0; i < n; ++i) {
        const long month = idx.firstYear * 12L + idx.firstMonth - 1 + static_cast<long>(i);
        if (month >= 2014 * 12L) idx.rz12[i] *= 0.7;
    }
    return idx;
}

std::optional<CivilDay> Apf107LastDay(const std::string& path) {
    const auto text = ReadWholeFile(path, kMaxApf107Bytes);
    if (!text) return std::nullopt;
    // Lines begin with the two-digit year, the month and the day, three
    // columns each; the file starts in 1958, so years 58…99 are 19xx.
    std::string_view t = *text;
    while (!t.empty()) {
        const size_t end = t.find_last_not_of("\r\n");
        if (end == std::string_view::npos) break;
        t = t.substr(0, end + 1);
        const size_t start =
            t.find_last_of('\n') == std::string_view::npos ? 0 : t.find_last_of('\n') + 1;
        const std::string_view line = t.substr(start);
        if (line.size() >= 9) {
            const auto y = ParseWholeNumberText(line.substr(0, 3)),
                       m = ParseWholeNumberText(line.substr(3, 3)),
                       d = ParseWholeNumberText(line.substr(6, 3));
            if (y && m && d && *y >= 0 && *y <= 99 && *m >= 1 && *m <= 12 && *d >= 1 && *d <= 31)
                return CivilDay{*y >= 58 ? 1900 + *y : 2000 + *y, *m, *d};
        }
        t = t.substr(0, start);
    }
    return std::nullopt;
}

double Ig12FromRz12(double rz12) {
    return (-0.0031 * rz12 + 1.5332) * rz12 - 11.5634;
}

double FluxFromRz12(double rz12) {
    return 63.75 + rz12 * (0.728 + rz12 * 0.00089);
}

std::optional<DailyFlux> ReadApf107(const std::string& path) {
    const GuardedReader in(path, kMaxApf107Bytes);
    if (!in.ok() || in.size() == 0) return std::nullopt;
    return DailyFlux{path};
}

namespace {
// Day fields of an apf107.dat line: 2-digit year, month, day in 3 columns each.
bool lineIsDay(std::string_view line, int year, int month, int day) {
    if (line.size() < 54) return false;
    const auto y = ParseNumberText(line.substr(0, 3)), m = ParseNumberText(line.substr(3, 3)),
               d = ParseNumberText(line.substr(6, 3));
    // Three columns still hold "9e9": compare as reals, convert nothing.
    return y && m && d && *y == year % 100 && *m == month && *d == day;
}
}  // namespace

std::optional<double> DailyFlux::mean365(int year, int month, int day) const {
    const double d = EncodeDate(year, month, day) - EncodeDate(1958, 1, 1);
    if (d < 0) return std::nullopt;
    const auto index = static_cast<size_t>(d);
    if (cachedIndex == index) return cachedValue;
    cachedIndex = index;
    cachedValue = lookUp(index, year, month, day);
    return cachedValue;
}

std::optional<double> DailyFlux::lookUp(size_t index, int year, int month, int day) const {
    const GuardedReader in(path, kMaxApf107Bytes);
    if (!in.ok()) return std::nullopt;
    const auto size = static_cast<size_t>(in.size());
    // The first line gives the length of every line.
    char head[256];
    const long long got = in.readAt(0, head, sizeof head);
    if (got <= 0) return std::nullopt;
    const std::string_view headText(head, static_cast<size_t>(got));
    const size_t firstEnd = headText.find('\n');
    if (firstEnd == std::string_view::npos) return std::nullopt;
    const size_t lineLength = firstEnd + 1;
    // A file of equal lines that ends before the day does not hold it.
    if (size % lineLength == 0 && index * lineLength >= size) return std::nullopt;
    // One line per day from 1 January 1958, all of one length: jump straight
    // to the day (the file is 1.3 MB and the model starts for every point),
    // and fall back to counting lines if the jump lands on another day.
    std::string line(firstEnd, '\0');
    std::string_view found;
    std::optional<std::string> whole;
    if (in.readAt(static_cast<long long>(index * lineLength), line.data(), line.size()) ==
            static_cast<long long>(line.size()) &&
        lineIsDay(std::string_view(line).substr(0, line.find('\r')), year, month, day)) {
        found = line;
    } else {
        whole = ReadWholeFile(path, kMaxApf107Bytes);
        if (!whole) return std::nullopt;
        const auto l = LineAt(*whole, index);
        if (!l || !lineIsDay(*l, year, month, day)) return std::nullopt;
        found = *l;
    }
    // Fixed columns, since fields may run together ("-11257.0262.5241.9"):
    // the 365-day mean is in columns 50–54.
    const auto v = ParseNumberText(found.substr(49, 5));
    if (!v || !(*v > 0)) return std::nullopt;
    return v;
}

}  // namespace zorvanta::model
