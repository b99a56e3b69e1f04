#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/date_time.h"

// Ionosonde soundings: what a station measured of the F2 layer, read from
// the station-characteristics listings the stations publish and from the
// command's plain CSV, and kept for a day. No forecast number here: the
// readers only read.

namespace zorvanta {

// A sounding station and its place.
struct SoundingStation {
    std::string name;               // as the table or the configuration names it; may be empty
    double latDeg = 0, lonDeg = 0;  // signed degrees, north and east positive
};

// One sounding's F2 characteristics.
struct Sounding {
    DateTime ut = 0;  // time of the sounding, UT
    double foF2 = 0;  // ordinary-wave critical frequency, MHz
    // Propagation factor M(3000)F2 = MUF(3000)F2 / foF2. A listing that
    // gives MUF(D) but no M(D) yields it as MUF(D) / foF2.
    std::optional<double> M3000F2;
};

struct SoundingSeries {
    std::optional<SoundingStation> station;  // when the file says where it was measured
    std::vector<Sounding> soundings;         // by time, one per time
};

// A file that cannot be read as soundings: the reason in Russian, for the
// operator or the cycle's list of failures.
class SoundingReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A station-characteristics listing, recognised by its header line: a time
// column ("Time", "UT", or "Date" and "Time"), "foF2", and "M(D)"/"M3000F2"
// and "MUF(D)" where present; other columns are passed over. The header may
// begin with '#'. Values may carry quality letters ("6.85UF", "6.85 //"),
// a missing value is a dash run, slashes or blanks (fixed columns). Rows
// whose time cannot be read are passed over; a row without foF2 gives no
// sounding. The station's place from a "GEO 55.5N 37.3E" heading when the
// listing has one. Throws SoundingReadError without a header or a row.
SoundingSeries ReadSoundingTable(const std::vector<std::string>& lines);

// The command's CSV: "# station LAT LON [name]" (decimal degrees, signed),
// then "YYYY-MM-DDTHH:MMZ,foF2[,M3000F2]" per line; blank lines pass.
// Every line must read: throws SoundingReadError naming the first that
// does not.
SoundingSeries ReadSoundingCsv(const std::vector<std::string>& lines);

// Either, by the first line that is not blank.
SoundingSeries ReadSoundings(const std::vector<std::string>& lines);

// The largest file read as soundings: a day of quarter-hour soundings is
// some 10 kB; anything far larger is not a listing.
inline constexpr std::size_t kMaxSoundingFileBytes = 1024 * 1024;

// Reads a file: a regular file only, no symbolic link followed, at most
// kMaxSoundingFileBytes, never blocking on a pipe. Throws SoundingReadError.
SoundingSeries ReadSoundingFile(const std::string& path);

// The CSV text of soundings, readable by ReadSoundingCsv.
std::string SoundingCsvText(const SoundingStation& station, const std::vector<Sounding>& soundings);

// Writes the CSV as a new file created exclusively beside `path`, then
// renamed over it: a reader never takes half a file. The reason when it
// could not be written.
std::optional<std::string> SaveSoundingFile(const std::string& path, const SoundingStation& station,
                                            const std::vector<Sounding>& soundings);

// The soundings of the day before `nowUT`: those kept and those just read,
// one per time (a fresh reading of a time replaces the kept one), none
// older than 24 h, none later than `nowUT` plus a quarter hour (a clock a
// little ahead of the station's is no reason to lose a sounding), by time.
std::vector<Sounding> KeepLastDay(std::vector<Sounding> kept, const std::vector<Sounding>& fresh,
                                  DateTime nowUT);

// "YYYY-MM-DDTHH:MM[:SS[.fff]][Z]", also with a blank for the "T"; nothing
// when the text is not such a time.
std::optional<DateTime> ReadUtTime(const std::string& text);
// "YYYY-MM-DDTHH:MMZ".
std::string UtTimeText(DateTime ut);

}  // namespace zorvanta
