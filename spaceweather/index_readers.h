#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvanta {

// How much of a downloaded text is read: a hostile or broken server can send
// one line of megabytes or millions of empty lines, and neither may reach
// memory or the window whole. Longer lines are cut, later lines dropped.
struct LineLimits {
    size_t maxLines;
    size_t maxLineLength;  // bytes
};
// The index files have a few dozen lines of under 100 characters.
inline constexpr LineLimits kIndexFileLines{5000, 1024};
// Memo2 shows the first 24 lines of the ionosonde table.
inline constexpr LineLimits kIonosondeTableLines{24, 512};
// The whole table for its soundings: a day of quarter hours with headings.
inline constexpr LineLimits kSoundingTableLines{2000, 512};

// A downloaded text is refused whole beyond this (the transfers cap them
// lower still).
inline constexpr long long kMaxDownloadedTextBytes = 4 * 1024 * 1024;

// Splits a text into lines (CR LF or LF); a final line end makes no extra line.
std::vector<std::string> TextLines(std::string_view text, LineLimits limits = kIndexFileLines);
// The same from a file, read piece by piece so that only what is kept is
// held; throws std::runtime_error when the file cannot be opened, or is not
// a regular file of at most kMaxDownloadedTextBytes.
std::vector<std::string> ReadTextLines(const std::string& path, LineLimits limits);

// Daily Solar Data: the last line holds the 10.7 cm flux (columns 12-15) and
// the sunspot number (19-22). Nothing unless the file is of the service's
// layout: a ":Product:" header and a last line that is a day's record
// (date, whole flux, whole sunspot number).
struct SolarDay {
    std::string sfi, wolf;
    std::string lbWolf() const { return "W = " + wolf + "; SFI = " + sfi; }
};
std::optional<SolarDay> ReadDailySolarData(
    const std::vector<std::string>& lines);  // nothing: no line
std::optional<SolarDay> ReadDailySolarData(const std::string& text);

// Geomagnetic A and K indices: line 37 holds the daily Ap (columns 28-30) and
// the eight 3-hour K values (35-36, 41-42 … 77-78; −1 = not yet measured).
// Throws std::invalid_argument unless the line is of the file's layout (Ap
// a whole number 0…400, each K a whole number −1…9); `ap` and `k` change
// only when the whole line reads.
void ReadGeomagneticIndices(const std::vector<std::string>& lines, std::string& ap, std::string& k);
void ReadGeomagneticIndices(const std::string& text, std::string& ap, std::string& k);

// Storm corrections: the last line's hour (columns 1-4) and activity (6-10).
struct StormEntry {
    std::string hour, activity;
};
std::optional<StormEntry> ReadStormCorrections(
    const std::vector<std::string>& lines);  // nothing: no line
std::optional<StormEntry> ReadStormCorrections(const std::string& text);
// Whether an entry is of the file's layout: a whole hour 0…24 and a whole
// activity value.
bool IsStormCorrectionLayout(const StormEntry& entry);

// Whether the lines can be the ionosonde's table: plain text, no markup.
bool IsIonosondeTableLayout(const std::vector<std::string>& lines);

struct ColouredText {
    std::string text;
    std::uint32_t colour;  // 0xRRGGBB
};

// Geomagnetic state of the ionosphere from the activity value v.
ColouredText IonosphereState(int v);

// Propagation estimate from Ap and SFI on the nomogram's four boundaries;
// an empty text where none of the regions holds.
struct Boundaries {
    double R1, R2, R3, R4;
};
Boundaries UsloviyaBoundaries(double ap);
ColouredText Usloviya(double ap, double sfi);

// "Индекс геомагнитной активности на 03 часов 1.1.2018 Ар=…; Ki=…".
// Throws std::invalid_argument when the hour is not a whole number.
std::string GeomagneticLine(const std::string& hour, int day, int month, int year,
                            const std::string& ap, const std::string& k);

// Whole number as the platform's conversion reads it; throws std::invalid_argument.
int WholeNumber(const std::string& text);
// Real number; throws std::invalid_argument.
double RealNumber(const std::string& text);

}  // namespace zorvanta
