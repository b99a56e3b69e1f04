/*
 * Turns typed call-sign text into a prefix-table search key, and reads one fixed-width row of the
 * prefix table into its fields.
 */
#include "map/prefix_lookup.h"

#include <cctype>
#include <cstring>

#include "geometry/number_text.h"

namespace zorvanta {

namespace {

// Columns past the row's end are clipped and a start beyond the end gives an empty string. Only
// blanks are trimmed, so an all-blank range comes back empty.
std::string columns(const char* row, size_t from, size_t to) {  // 1-based, inclusive
    const size_t length = std::strlen(row);
    if (from > length) return {};
    std::string s(row + from - 1, std::min(length, to) - from + 1);
    const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::optional<std::string> PrefixSearchKey(const std::string& typed) {
    const std::string s = TrimText(typed);
    // Only the trimmed text decides the R case; any other text is returned untrimmed. The last
    // digit is the one used: R1A9B gives UA9B.
    if (!s.empty() && s[0] == 'R') {
        const size_t digit = s.find_last_of("0123456789");
        if (digit == std::string::npos) return std::nullopt;  // no call area: no search
        std::string key = "UA";
        key += s[digit];
        if (digit + 1 < s.size()) key += s[digit + 1];
        return key;
    }
    return typed;
}

PrefixMatch PrefixRow(int row) {
    const char* text = PrefixTable()[static_cast<size_t>(row)];
    PrefixMatch m;
    m.row = row;
    m.prefix = columns(text, 1, 15);
    m.name = columns(text, 22, 60);
    m.nameRu = PrefixTableNamesRu()[static_cast<size_t>(row)];
    m.lat = StrToFloatAny(columns(text, 88, 93));
    m.lon = StrToFloatAny(columns(text, 110, 116));
    return m;
}

}  // namespace zorvanta
