/*
 * Turns the service's downloaded texts into index values and label texts. A LineCollector splits
 * text into lines within LineLimits. It is fed either from a string (TextLines) or piece by piece
 * from a guarded file (ReadTextLines). The readers check each file's layout before taking fields
 * from fixed columns, and return nothing or throw when the text is not of that layout. The
 * remaining functions turn the values into coloured texts for the ionosphere state and the
 * propagation estimate, and into the geomagnetic line the window shows.
 */
#include "spaceweather/index_readers.h"

#include "common/guarded_files.h"
#include "geometry/number_text.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace zorvanta {

namespace {

// Columns from..to, 1-based and inclusive; a short line gives what it has.
std::string columns(const std::string& line, size_t from, size_t to) {
    // A start past the end gives an empty field; substr clamps the count, so columns 12..15 of a
    // 13-character line give columns 12..13 only.
    if (from > line.size()) return {};
    return TrimText(line.substr(from - 1, to - from + 1));
}

}  // namespace

namespace {

// Collects lines from pieces of text within the limits.
class LineCollector {
  public:
    explicit LineCollector(LineLimits limits) : limits_(limits) {}
    // Once full, feed stops consuming text and finish adds no pending line, so maxLines is a hard
    // cap.
    bool full() const { return lines_.size() >= limits_.maxLines; }
    void feed(std::string_view piece) {
        while (!piece.empty() && !full()) {
            const size_t nl = piece.find('\n');
            const std::string_view part = piece.substr(0, nl);
            // Characters beyond maxLineLength are dropped, but the search for the line end goes
            // on, so the next line starts clean.
            if (current_.size() < limits_.maxLineLength)
                current_.append(part.substr(0, limits_.maxLineLength - current_.size()));
            // Set even for an empty part, so finish can tell a line still open. "ab\ncd" leaves
            // "cd" pending and finish adds it; "ab\n" clears the flag, so no empty extra line is
            // made.
            pending_ = true;
            if (nl == std::string_view::npos) return;
            endLine();
            piece.remove_prefix(nl + 1);
        }
    }
    std::vector<std::string> finish() {
        if (pending_ && !full()) endLine();
        return std::move(lines_);
    }

  private:
    void endLine() {
        // Only the last kept character is checked, which turns CR LF endings into plain lines.
        if (!current_.empty() && current_.back() == '\r') current_.pop_back();
        lines_.push_back(std::move(current_));
        current_.clear();
        pending_ = false;
    }
    LineLimits limits_;
    std::vector<std::string> lines_;
    std::string current_;
    bool pending_ = false;  // characters of a line without its end yet
};

}  // namespace

std::vector<std::string> TextLines(std::string_view text, LineLimits limits) {
    LineCollector lines(limits);
    lines.feed(text);
    return lines.finish();
}

std::vector<std::string> ReadTextLines(const std::string& path, LineLimits limits) {
    GuardedReader in(path, kMaxDownloadedTextBytes);
    if (!in.ok()) throw std::runtime_error(in.why());
    LineCollector lines(limits);
    char piece[16384];
    // Reading stops as soon as the line cap is reached, so the rest of a large file is never read.
    for (long long n; !lines.full() && (n = in.read(piece, sizeof piece)) > 0;)
        lines.feed(std::string_view(piece, static_cast<size_t>(n)));
    return lines.finish();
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
    return ReadDailySolarData(TextLines(text));
}

namespace {

bool wholeNumberText(const std::string& text) {
    return ParseWholeNumberText(text).has_value();
}

// A data line of the service's daily files: "2017 10 07 …".
bool startsWithDate(const std::string& line) {
    if (line.size() < 10) return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    return line[4] == ' ' && line[7] == ' ';
}

}  // namespace

std::optional<SolarDay> ReadDailySolarData(const std::vector<std::string>& lines) {
    // The service's header names the product; the last line is a day's
    // record with the flux and the sunspot number as whole numbers. An
    // error page or a truncated file is none of this.
    if (lines.empty() || lines.front().rfind(":Product:", 0) != 0) return std::nullopt;
    const std::string& last = lines.back();
    // The columns are taken before the checks; the day is returned only if the line also begins
    // with a date and both fields are whole numbers.
    SolarDay day{columns(last, 12, 15), columns(last, 19, 22)};
    if (!startsWithDate(last) || !wholeNumberText(day.sfi) || !wholeNumberText(day.wolf))
        return std::nullopt;
    return day;
}

void ReadGeomagneticIndices(const std::string& text, std::string& ap, std::string& k) {
    ReadGeomagneticIndices(TextLines(text), ap, k);
}

void ReadGeomagneticIndices(const std::vector<std::string>& lines, std::string& ap,
                            std::string& k) {
    if (lines.size() < 37) throw std::invalid_argument("в файле индексов A и K меньше 37 строк");
    const std::string& line = lines[36];
    // Every field is checked before any is taken: a page that is not the
    // index file leaves the previous values whole.
    const std::string newAp = columns(line, 28, 30);
    const auto apValue = ParseWholeNumberText(newAp);
    if (!apValue || *apValue < 0 || *apValue > 400)
        throw std::invalid_argument("в строке 37 файла индексов A и K нет индекса Ap");
    // Starts from the previous K, so a line of all −1 keeps the old value. Otherwise the last
    // measured slot wins: fields 3, 2, 4, −1, … give "4".
    std::string newK = k;
    for (size_t slot = 0; slot < 8; ++slot) {
        const std::string field = columns(line, 35 + 6 * slot, 36 + 6 * slot);
        // A field that is not a number throws here, before ap or k is written.
        const int value = WholeNumber(field);
        if (value < -1 || value > 9)
            throw std::invalid_argument("индекс K «" + field + "» вне пределов -1…9");
        if (value != -1) newK = field;  // −1: the period is not measured yet
    }
    ap = newAp;
    k = newK;
}

std::optional<StormEntry> ReadStormCorrections(const std::string& text) {
    return ReadStormCorrections(TextLines(text));
}

std::optional<StormEntry> ReadStormCorrections(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    // No layout check is made here; callers use IsStormCorrectionLayout on the entry.
    return StormEntry{columns(lines.back(), 1, 4), columns(lines.back(), 6, 10)};
}

bool IsStormCorrectionLayout(const StormEntry& entry) {
    const auto hour = ParseWholeNumberText(entry.hour);
    return hour && *hour >= 0 && *hour <= 24 && wholeNumberText(entry.activity);
}

bool IsIonosondeTableLayout(const std::vector<std::string>& lines) {
    // The table is plain text; an error page or a redirect page is markup.
    for (const std::string& line : lines) {
        const std::string t = TrimText(line);
        // Any control byte other than tab rejects the table. CR is already stripped by the line
        // collector, so it does not trip this.
        if (!t.empty() && t.front() == '<') return false;
        for (unsigned char c : line)
            if (c < 0x20 && c != '\t') return false;
    }
    return true;
}

// Ranges are of v inclusive; a negative v or one above 99 falls through to the strongest storm
// text.
ColouredText IonosphereState(int v) {
    if (v >= 0 && v <= 7) return {"Состояние ионосферы - СПОКОЙНОЕ", 0x008000};
    if (v >= 8 && v <= 15) return {"Состояние ионосферы - НЕУСТОЙЧИВОЕ", 0x808080};
    if (v >= 16 && v <= 29) return {"Состояние ионосферы - ВОЗМУЩЕННОЕ", 0x800080};
    if (v >= 30 && v <= 49) return {"Состояние ионосферы - СЛАБАЯ МАГНИТНАЯ БУРЯ", 0xFF00FF};
    if (v >= 50 && v <= 99) return {"Состояние ионосферы - СРЕДНЯЯ МАГНИТНАЯ БУРЯ", 0x800000};
    return {"Состояние ионосферы - СИЛЬНАЯ МАГНИТНАЯ БУРЯ", 0xFF0000};
}

// Four polynomials in Ap give the SFI boundaries of the nomogram; only R1 is of fourth degree.
Boundaries UsloviyaBoundaries(double a) {
    const double a2 = a * a, a3 = a2 * a, a4 = a3 * a;
    return {0.0464 * a4 - 0.7566 * a3 + 3.9272 * a2 - 3.9059 * a + 87.697,
            0.0162 * a3 - 0.2949 * a2 + 4.201 * a + 54.052,
            0.0084 * a3 - 0.419 * a2 + 10.025 * a - 14.721,
            0.0096 * a3 - 0.7592 * a2 + 22.887 * a - 177.39};
}

ColouredText Usloviya(double a, double b) {
    const auto [R1, R2, R3, R4] = UsloviyaBoundaries(a);
    // Each region also needs its boundary ordered against the others for this Ap; if the ordering
    // fails, the test falls to the next region.
    if (b >= R1 && R1 > R2 && R1 > R3 && R1 > R4) return {"Отличное", 0x00FF00};
    if (b >= R2 && R2 < R1 && R2 > R3 && R2 > R4) return {"Хорошее", 0x008000};
    if (b >= R3 && R3 < R2 && R3 > R4) return {"Удовлетворительное", 0x800080};
    if (b >= R4 && R4 < R3) return {"Плохое", 0xFF00FF};
    // The "very poor" test needs no ordering. If b is above R4 and no earlier test held, the text
    // is empty and Usloviya in the cycle keeps the label's colour.
    if (b <= R4) return {"Очень плохое", 0x800000};
    return {"", 0x000000};
}

std::string GeomagneticLine(const std::string& hour, int day, int month, int year,
                            const std::string& ap, const std::string& k) {
    // WholeNumber throws when the hour is not a whole number. Otherwise hours below 10 get a
    // leading zero: "3" gives "03".
    const std::string hh = WholeNumber(hour) >= 10 ? hour : "0" + hour;
    // Day and month are not padded: 1, 1, 2018 gives "1.1.2018".
    const std::string date =
        std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
    return "Индекс геомагнитной активности на " + hh + " часов " + date + " Ар=" + ap + "; Ki=" + k;
}

}  // namespace zorvanta
