/*
 * Reads ionosonde soundings from two text forms, writes them back as CSV and trims them to a day.
 * ReadSoundingFile reads bytes under a size cap and splits them into lines. ReadSoundings then
 * picks the CSV reader when the first non-blank line is "# station", and the listing reader
 * otherwise. Both readers end in sortUnique, so a series is ordered by time with one sounding per
 * rounded minute. ReadUtTime and UtTimeText form the minute-precision pair the CSV uses.
 * SaveSoundingFile publishes through a temporary file and a rename, and KeepLastDay merges kept
 * and fresh soundings with the same one-per-minute rule.
 */
#include "forecast/soundings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>

#include "common/system_error_text.h"
#include "geometry/number_text.h"

namespace zorvanta {

namespace {

// Values outside these are no sounding of the F2 layer but a misread field:
// foF2 lies between a deep polar night's 1 MHz and an equatorial noon's
// 20 MHz; M(3000)F2 between 2 and 4.
bool plausibleFoF2(double v) {
    // Outside this range the listing reader drops the sounding and the CSV reader refuses the
    // whole file.
    return v >= 0.5 && v <= 30;
}
// Also used for the ratio MUF(D)/foF2 when a listing gives no M(D).
bool plausibleM3000(double v) {
    return v >= 1.5 && v <= 5;
}

// DateTime counts days, so times 1440 gives minutes, rounded to the nearest. For example, 0.5 day
// plus 29 s is 720.48, which becomes key 720. Readings under half a minute apart can therefore
// share a key.
long long minuteKey(DateTime ut) {
    return std::llround(ut * 1440.0);
}

// By time, one per minute: the later of two readings of the same time wins.
void sortUnique(std::vector<Sounding>& s) {
    std::map<long long, Sounding> byMinute;
    for (const Sounding& x : s) byMinute[minuteKey(x.ut)] = x;
    s.clear();
    for (const auto& [key, x] : byMinute) s.push_back(x);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Token {
    std::string text;
    size_t start = 0, end = 0;  // byte columns [start, end)
};

// Splits on blanks, tabs and CR, and keeps each token's byte span. The listing reader needs those
// spans to match a cell to the heading it stands under. A multibyte character counts as several
// columns.
std::vector<Token> tokens(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        out.push_back({line.substr(start, i - start), start, i});
    }
    return out;
}

enum class Column { Time, Date, FoF2, M, Muf, Other };

// Latin names are compared after lowercasing. The Cyrillic names are compared as given, because
// byte-wise std::tolower leaves their bytes as they are; that is why three casings are listed.
Column columnOf(const std::string& headerToken) {
    const std::string t = lower(headerToken);
    for (const char* s : {"time", "ut", "utc", "time(ut)", "ut(time)", "time_ut", "hh:mm"})
        if (t == s) return Column::Time;
    for (const char* s : {"время", "Время", "ВРЕМЯ"})
        if (headerToken == s) return Column::Time;
    for (const char* s : {"date", "yyyy-mm-dd", "yyyy.mm.dd", "dd.mm.yyyy"})
        if (t == s) return Column::Date;
    for (const char* s : {"дата", "Дата", "ДАТА"})
        if (headerToken == s) return Column::Date;
    if (t == "fof2") return Column::FoF2;
    for (const char* s : {"m(d)", "md", "m3000f2", "m(3000)f2", "m3000", "m(3000)"})
        if (t == s) return Column::M;
    for (const char* s : {"muf(d)", "mufd", "muf3000", "muf(3000)", "muf(3000)f2", "muf3000f2"})
        if (t == s) return Column::Muf;
    return Column::Other;
}

// A date alone: "YYYY-MM-DD", "YYYY.MM.DD", "YYYY/MM/DD" or "DD.MM.YYYY".
std::optional<DateTime> readDate(const std::string& t) {
    int y, m, d;
    char s1, s2, tail;
    auto valid = [&](int yy, int mm, int dd) -> std::optional<DateTime> {
        if (yy < 1950 || yy > 2100 || mm < 1 || mm > 12 || dd < 1 || dd > DaysInMonth(yy, mm))
            return std::nullopt;
        return EncodeDate(yy, mm, dd);
    };
    if (std::sscanf(t.c_str(), "%4d%c%2d%c%2d%c", &y, &s1, &m, &s2, &d, &tail) == 5 && s1 == s2 &&
        (s1 == '-' || s1 == '.' || s1 == '/') && t.size() == 10)
        return valid(y, m, d);
    if (std::sscanf(t.c_str(), "%2d.%2d.%4d%c", &d, &m, &y, &tail) == 3 && t.size() == 10)
        return valid(y, m, d);
    return std::nullopt;
}

// A time of day alone: "HH:MM", "HH:MM:SS", "HH:MM:SS.fff", an optional "Z".
std::optional<DateTime> readClock(std::string t) {
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
    int h, m;
    double s = 0;
    char tail;
    const int n = std::sscanf(t.c_str(), "%2d:%2d:%lf%c", &h, &m, &s, &tail);
    if (n == 2 || n == 3) {
        if (t.size() < 5 || t[2] != ':') return std::nullopt;
        if (h < 0 || h > 24 || m < 0 || m > 59 || s < 0 || s >= 60 || (h == 24 && (m || s)))
            return std::nullopt;
        return (h * 3600 + m * 60 + s) / 86400.0;
    }
    return std::nullopt;
}

// A value with its quality letters: nothing for a missing or unreadable one.
std::optional<double> readValue(const std::string& t) {
    if (t.empty()) return std::nullopt;
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
    const size_t digitsFrom = i;
    while (i < t.size() &&
           (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.' || t[i] == ','))
        ++i;
    if (i == digitsFrom) return std::nullopt;  // dashes, slashes, letters alone: missing
    // The rest may be the URSI qualifying and descriptive letters or slashes.
    for (size_t k = i; k < t.size(); ++k)
        if (!std::isalpha(static_cast<unsigned char>(t[k])) && t[k] != '/') return std::nullopt;
    return ParseNumberText(t.substr(0, i));
}

std::string stripHash(std::string line) {
    // "#Time  foF2": the '#' becomes a blank so the columns keep their places.
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '#') line[first] = ' ';
    return line;
}

// A header needs a time or date column and an foF2 column. Any other token is allowed beside them.
bool isHeader(const std::vector<Token>& head) {
    bool time = false, foF2 = false;
    for (const Token& t : head) {
        const Column c = columnOf(t.text);
        time = time || c == Column::Time || c == Column::Date;
        foF2 = foF2 || c == Column::FoF2;
    }
    return time && foF2;
}

// The station of a listing's heading: "GEO 55.5N 37.3E" (or any latitude
// and longitude with their hemisphere letters) and a name after
// "URSI-Code CODE", "Station:" or "Станция:".
void readHeading(const std::string& line, std::optional<SoundingStation>& station) {
    static const std::regex place(
        R"(([0-9]{1,2}(?:\.[0-9]+)?)\s*([NSns])[ ,;]+([0-9]{1,3}(?:\.[0-9]+)?)\s*([EWew]))");
    static const std::regex code(R"(URSI[- ]Code\s+[A-Z0-9]{5}\s+([^,;]+))", std::regex::icase);
    static const std::regex named(R"((?:Station|Станция)\s*:\s*([^,;0-9]+))", std::regex::icase);
    std::smatch m;
    if (std::regex_search(line, m, place)) {
        const double lat = std::stod(m[1]) * (std::toupper(m[2].str()[0]) == 'S' ? -1 : 1);
        double lon = std::stod(m[3]) * (std::toupper(m[4].str()[0]) == 'W' ? -1 : 1);
        if (lon > 180) lon -= 360;
        if (std::fabs(lat) <= 90 && std::fabs(lon) <= 180) {
            if (!station) station = SoundingStation{};
            station->latDeg = lat;
            station->lonDeg = lon;
        }
    }
    if (std::regex_search(line, m, code) || std::regex_search(line, m, named)) {
        if (!station) station = SoundingStation{};
        station->name = TrimText(m[1].str());
    }
}

}  // namespace

// Splits at the first 'T' or blank. "2024-03-05T06:30Z" gives the date's number plus 0.2708. A
// text with no separator, or with either half unreadable, gives nothing.
std::optional<DateTime> ReadUtTime(const std::string& text) {
    const std::string t = TrimText(text);
    const size_t sep = t.find_first_of("T ");
    if (sep == std::string::npos) return std::nullopt;
    const auto date = readDate(t.substr(0, sep));
    const auto clock = readClock(t.substr(sep + 1));
    if (!date || !clock) return std::nullopt;
    return *date + *clock;
}

// Rounds to the minute, then floors the division into days, so negative values land in the
// previous day. Minute −1 gives days = −1 and inDay = 1439, which prints as 23:59. Seconds are
// dropped, so writing a time and reading it back is exact only to the minute.
std::string UtTimeText(DateTime ut) {
    const long long minutes = minuteKey(ut);
    const long long days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const int inDay = static_cast<int>(minutes - days * 1440);
    const CivilDate d = DecodeDate(static_cast<double>(days));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02dZ", d.year, d.month, d.day, inDay / 60,
                  inDay % 60);
    return buf;
}

SoundingSeries ReadSoundingTable(const std::vector<std::string>& lines) {
    SoundingSeries out;
    // headerAt stays lines.size() while no header has been found.
    size_t headerAt = lines.size();
    std::vector<Token> head;
    std::optional<SoundingStation> station;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Column spans come from the line with '#' blanked, so a "#Time  foF2" header lines up
        // with the rows under it.
        head = tokens(stripHash(lines[i]));
        if (isHeader(head)) {
            headerAt = i;
            break;
        }
        readHeading(lines[i], station);
    }
    if (headerAt == lines.size())
        throw SoundingReadError("в таблице ионозонда нет строки заголовка со временем и foF2");
    std::vector<Column> cols;
    bool hasDate = false;
    for (const Token& t : head) {
        cols.push_back(columnOf(t.text));
        hasDate = hasDate || cols.back() == Column::Date;
    }

    // Counts every row with a readable time, including rows whose foF2 is missing. A listing where
    // every foF2 is missing therefore returns an empty series without throwing.
    size_t rows = 0;
    for (size_t i = headerAt + 1; i < lines.size(); ++i) {
        const std::string trimmed = TrimText(lines[i]);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // Tokenised untrimmed, so the spans stay comparable with the header's.
        std::vector<Token> cells = tokens(lines[i]);
        // A date and a time in two cells under one time column are one time.
        if (!hasDate && cells.size() >= 2 && readDate(cells[0].text) && readClock(cells[1].text)) {
            cells[0].text += "T" + cells[1].text;
            cells[0].end = cells[1].end;
            cells.erase(cells.begin() + 1);
        }
        std::vector<std::optional<std::string>> byColumn(cols.size());
        if (cells.size() == cols.size()) {
            for (size_t k = 0; k < cells.size(); ++k) byColumn[k] = cells[k].text;
        } else {
            // Fixed columns with blanks for missing values: each cell goes to
            // the heading it stands under (the most overlap, else the nearest
            // within two characters).
            for (const Token& c : cells) {
                // Overlap is negative for a cell beside a heading: it is minus the gap. Starting
                // bestScore at −3 accepts a gap of at most two characters. A heading at [10,14)
                // takes a cell at [16,20), where the overlap is −2, but not one at [17,21), where
                // it is −3. On a tie the first heading wins. A column keeps the first cell it
                // receives.
                long best = -1, bestScore = -3;
                for (size_t k = 0; k < head.size(); ++k) {
                    const long overlap = static_cast<long>(std::min(c.end, head[k].end)) -
                                         static_cast<long>(std::max(c.start, head[k].start));
                    if (overlap > bestScore) bestScore = overlap, best = static_cast<long>(k);
                }
                if (best >= 0 && !byColumn[static_cast<size_t>(best)])
                    byColumn[static_cast<size_t>(best)] = c.text;
            }
        }
        std::optional<DateTime> date, clock, full;
        std::optional<double> foF2, m, muf;
        for (size_t k = 0; k < cols.size(); ++k) {
            if (!byColumn[k]) continue;
            const std::string& v = *byColumn[k];
            switch (cols[k]) {
                // A full date-time is tried first. A bare clock counts only when a Date column
                // supplies the day.
                case Column::Time:
                    full = ReadUtTime(v);
                    if (!full) clock = readClock(v);
                    break;
                case Column::Date:
                    date = readDate(v);
                    break;
                case Column::FoF2:
                    foF2 = readValue(v);
                    break;
                case Column::M:
                    m = readValue(v);
                    break;
                case Column::Muf:
                    muf = readValue(v);
                    break;
                case Column::Other:
                    break;
            }
        }
        std::optional<DateTime> ut = full;
        if (!ut && date && clock) ut = *date + *clock;
        if (!ut) continue;  // not a row of soundings (a repeated heading, a footnote)
        ++rows;
        if (!foF2 || !plausibleFoF2(*foF2)) continue;  // no F2 trace at this sounding
        Sounding s{*ut, *foF2, std::nullopt};
        // M(D) wins when it is plausible. Otherwise, MUF(D) 20.6 with foF2 6.85 gives 3.007. A
        // ratio outside 1.5…5 leaves M3000F2 empty rather than dropping the sounding.
        if (m && plausibleM3000(*m))
            s.M3000F2 = *m;
        else if (muf && plausibleM3000(*muf / *foF2))
            s.M3000F2 = *muf / *foF2;
        out.soundings.push_back(s);
    }
    if (rows == 0) throw SoundingReadError("в таблице ионозонда нет ни одной строки со временем");
    out.station = station;
    // Sorting comes after the station is set, so a listing's repeated times collapse to the last
    // row read.
    sortUnique(out.soundings);
    return out;
}

// Unlike the listing reader, this one is strict. The line number in each message counts from 1 and
// includes blank lines.
SoundingSeries ReadSoundingCsv(const std::vector<std::string>& lines) {
    SoundingSeries out;
    bool stationRead = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = TrimText(lines[i]);
        const std::string where = "строка " + std::to_string(i + 1) + ": ";
        if (line.empty()) continue;
        if (!stationRead) {
            const std::vector<Token> t = tokens(stripHash(line));
            if (line[0] != '#' || t.size() < 3 || lower(t[0].text) != "station")
                throw SoundingReadError(where + "первая строка должна быть «# station ШИР ДОЛ»");
            const auto lat = ParseNumberText(t[1].text), lon = ParseNumberText(t[2].text);
            if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180)
                throw SoundingReadError(where +
                                        "координаты станции — градусы, широта до ±90, долгота "
                                        "до ±180");
            SoundingStation s{"", *lat, *lon};
            // t was tokenised from stripHash(line), so t[3].start is an offset into that same
            // string. The name is everything from the fourth token on, inner blanks included.
            if (t.size() > 3) s.name = TrimText(stripHash(line).substr(t[3].start));
            out.station = s;
            stationRead = true;
            continue;
        }
        if (line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t from = 0;
        // Splits on every comma. A decimal comma in a value therefore changes the field count and
        // is refused.
        for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(TrimText(line.substr(from, comma - from)));
        fields.push_back(TrimText(line.substr(from)));
        if (fields.size() < 2 || fields.size() > 3)
            throw SoundingReadError(where + "нужно «ГГГГ-ММ-ДДTЧЧ:ММZ,foF2[,M3000F2]»");
        const auto ut = ReadUtTime(fields[0]);
        if (!ut) throw SoundingReadError(where + "неверное время «" + fields[0] + "»");
        const auto foF2 = ParseNumberText(fields[1]);
        if (!foF2 || !plausibleFoF2(*foF2))
            throw SoundingReadError(where + "foF2 — число МГц от 0.5 до 30, а не «" + fields[1] +
                                    "»");
        Sounding s{*ut, *foF2, std::nullopt};
        // An empty third field, as in "…,6.85,", gives a sounding without M3000F2.
        if (fields.size() == 3 && !fields[2].empty()) {
            const auto m = ParseNumberText(fields[2]);
            if (!m || !plausibleM3000(*m))
                throw SoundingReadError(where + "M3000F2 — число от 1.5 до 5, а не «" + fields[2] +
                                        "»");
            s.M3000F2 = *m;
        }
        out.soundings.push_back(s);
    }
    if (!stationRead) throw SoundingReadError("файл зондирований пуст");
    sortUnique(out.soundings);
    return out;
}

// Only the first non-blank line decides the format. The loop always ends there, and a file of
// blank lines goes to the listing reader, which throws for want of a header.
SoundingSeries ReadSoundings(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        const std::string t = TrimText(l);
        if (t.empty()) continue;
        const std::vector<Token> first = tokens(stripHash(t));
        if (t[0] == '#' && !first.empty() && lower(first[0].text) == "station")
            return ReadSoundingCsv(lines);
        break;
    }
    return ReadSoundingTable(lines);
}

SoundingSeries ReadSoundingFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a FIFO, and the fstat check then refuses it as not
    // a regular file. O_NOFOLLOW makes the open fail on a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw SoundingReadError("не удалось открыть файл «" + path +
                                "»: " + SystemErrorText(errno));
    struct stat st {};
    std::string text;
    std::string why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "«" + path + "» не обычный файл";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxSoundingFileBytes) {
        why = "файл «" + path + "» больше 1 МБ: это не таблица зондирований";
    } else {
        char buf[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = "ошибка чтения «" + path + "»: " + SystemErrorText(errno);
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<size_t>(n));
            if (text.size() > kMaxSoundingFileBytes) {
                why = "файл «" + path + "» больше 1 МБ: это не таблица зондирований";
                break;
            }
        }
    }
    ::close(fd);
    if (!why.empty()) throw SoundingReadError(why);
    std::vector<std::string> lines;
    size_t from = 0;
    // A final newline adds no empty last line. A trailing CR is removed so CRLF files read like LF
    // ones.
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return ReadSoundings(lines);
}

// foF2 is written with three decimals, M3000F2 with four and times to the minute. ReadSoundingCsv
// reads this text back, and the first line it needs comes first.
std::string SoundingCsvText(const SoundingStation& station,
                            const std::vector<Sounding>& soundings) {
    std::string out = "# station " + FloatToStrSep(station.latDeg, '.') + " " +
                      FloatToStrSep(station.lonDeg, '.');
    if (!station.name.empty()) out += " " + station.name;
    out += "\n";
    char buf[64];
    for (const Sounding& s : soundings) {
        out += UtTimeText(s.ut);
        std::snprintf(buf, sizeof buf, ",%.3f", s.foF2);
        out += buf;
        if (s.M3000F2) {
            std::snprintf(buf, sizeof buf, ",%.4f", *s.M3000F2);
            out += buf;
        }
        out += "\n";
    }
    return out;
}

std::optional<std::string> SaveSoundingFile(const std::string& path, const SoundingStation& station,
                                            const std::vector<Sounding>& soundings) {
    namespace fs = std::filesystem;
    // Errors creating the directories are kept in ec and not reported. A missing directory then
    // shows up as the open failure.
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    static std::atomic<unsigned> counter{0};
    // The process id and the per-process counter give each save its own temporary name. Together
    // with O_EXCL, this keeps two concurrent saves from writing into one file.
    const std::string temp =
        path + ".new" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "не удалось создать «" + temp + "»: " + SystemErrorText(errno);
    const std::string text = SoundingCsvText(station, soundings);
    size_t done = 0;
    std::optional<std::string> why;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes is treated as a failure, so the loop cannot spin forever.
        if (n <= 0) {
            why = "не удалось записать «" + temp + "»: " + SystemErrorText(errno);
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data is synced before the rename, so the renamed file already holds the written text.
    if (!why && ::fsync(fd) != 0)
        why = "не удалось записать «" + temp + "»: " + SystemErrorText(errno);
    if (::close(fd) != 0 && !why)
        why = "не удалось записать «" + temp + "»: " + SystemErrorText(errno);
    if (!why && std::rename(temp.c_str(), path.c_str()) != 0)
        why = "не удалось заменить «" + path + "»: " + SystemErrorText(errno);
    // On any failure the temporary file is removed and `path` keeps its old content. A nullopt
    // return means success.
    if (why) ::unlink(temp.c_str());
    return why;
}

// Fresh soundings are appended after the kept ones, so sortUnique lets a fresh reading replace a
// kept one of the same minute. With now at 12:00, the window runs from 12:00 the day before to
// 12:15 today, both ends inclusive.
std::vector<Sounding> KeepLastDay(std::vector<Sounding> kept, const std::vector<Sounding>& fresh,
                                  DateTime nowUT) {
    kept.insert(kept.end(), fresh.begin(), fresh.end());
    sortUnique(kept);
    const double quarterHour = 15.0 / 1440;
    std::erase_if(kept, [nowUT, quarterHour](const Sounding& s) {
        return s.ut < nowUT - 1.0 || s.ut > nowUT + quarterHour;
    });
    return kept;
}

}  // namespace zorvanta
