#pragma once

#include <optional>
#include <span>
#include <string>

namespace zorvanta {

// The built-in prefix table: fixed-width rows in a fixed order (the order
// decides ties). Columns 1-15 prefix, 16-22 main prefix, 23-62 name, 88-93
// latitude and 110-116 longitude with a decimal comma.
std::span<const char* const> PrefixTable();

// The key searched for a typed prefix. A Russian call sign ("R…") becomes
// "UA" + its last digit + the character after it (RA3AB -> UA3A); an "R"
// text without a digit gives no key. Any other text is searched as typed.
std::optional<std::string> PrefixSearchKey(const std::string& typed);

struct PrefixMatch {
    std::string name;  // trimmed columns 22-60
    double lat = 0, lon = 0;
    int row = -1;
};

// The first row whose first 22 characters contain the key; nothing for an
// empty key or no match.
std::optional<PrefixMatch> LookupPrefix(const std::string& key);

}  // namespace zorvanta
