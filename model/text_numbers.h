#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvanta::model {

// Caps of the model's data files, far above what each has been (ig_rz.dat
// 10 kB, a month's maps 45 kB, IGRF 20 kB): a file beyond them is not the
// file the model knows and is not read into memory.
inline constexpr long long kMaxModelFileBytes = 1 << 20;
// apf107.dat holds one 60-byte line a day since 1958 (1.4 MB in 2025) and
// grows by about 22 kB a year.
inline constexpr long long kMaxApf107Bytes = 16 << 20;

// The model program starts for every control point, so its data files are
// read with as little work as possible: whole file in one read, numbers by
// from_chars. Only a regular file within the cap is read (no link followed,
// no FIFO waited on).
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         long long maxBytes = kMaxModelFileBytes);

// Where a data file is taken from: the first of `dirs` that holds it as a
// regular file (a link there is not one); the first folder's path when none does (so a message
// names the place it was looked for first).
std::string FindDataFile(const std::vector<std::string>& dirs, const std::string& fileName);

// Every token separated by blanks, line ends or commas, as numbers; nothing
// when a token is not a number.
std::optional<std::vector<double>> ParseNumberList(std::string_view text);

// A count, year, month or degree read from a file as a real number, when it
// is whole and within lo…hi. The range is tested on the real number before
// any conversion: converting 1e11 or 1e30 to int is undefined behaviour.
std::optional<int> WholeInRange(double value, int lo, int hi);

// Line n (0-based) of a text, without its line end.
std::optional<std::string_view> LineAt(std::string_view text, size_t n);

}  // namespace zorvanta::model
