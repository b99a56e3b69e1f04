#pragma once

#include <optional>
#include <span>
#include <string>

namespace zorvanta {

// The built-in prefix table: fixed-width rows in a fixed order (the order
// decides ties). Columns 1-15 prefix, 16-22 main prefix, 23-62 name, 88-93
// latitude and 110-116 longitude with a decimal comma.
std::span<const char* const> PrefixTable();
// The Russian name of each row, in the table's order.
std::span<const char* const> PrefixTableNamesRu();

// The key of a Russian call sign ("R…"): "UA" + its last digit + the
// character after it (RA3AB -> UA3A), the form the regional rows are keyed
// by; an "R" text without a digit gives no key. Any other text is returned
// as typed.
std::optional<std::string> PrefixSearchKey(const std::string& typed);

struct PrefixMatch {
    std::string prefix;  // trimmed columns 1-15
    std::string name;    // trimmed columns 22-60, as the table writes it (English)
    std::string nameRu;  // the row's Russian name
    double lat = 0, lon = 0;
    int row = -1;
};

// One row of the table read into its fields.
PrefixMatch PrefixRow(int row);

}  // namespace zorvanta
