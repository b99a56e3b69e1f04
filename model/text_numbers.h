#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvanta::model {

// The model program starts for every control point, so its data files are
// read with as little work as possible: whole file in one read, numbers by
// from_chars.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Where a data file is taken from: the first of `dirs` that holds it as a
// regular file; the first folder's path when none does (so a message names
// the place it was looked for first).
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
