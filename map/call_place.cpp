#include "map/call_place.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>

#include "geometry/number_text.h"
#include "map/country_file.h"
#include "map/prefix_lookup.h"

namespace zorvanta {

namespace {

const CountryKey* findKey(std::span<const CountryKey> keys, const std::string& key) {
    const auto it = std::lower_bound(keys.begin(), keys.end(), key,
                                     [](const CountryKey& k, const std::string& s) {
                                         return std::strcmp(k.key, s.c_str()) < 0;
                                     });
    return it != keys.end() && key == it->key ? &*it : nullptr;
}

// The row whose prefix column holds exactly this prefix, or −1.
int rowOfPrefix(const std::string& prefix) {
    const auto rows = PrefixTable();
    for (size_t i = 0; i < rows.size(); ++i)
        if (std::strncmp(rows[i], prefix.c_str(), prefix.size()) == 0 &&
            rows[i][prefix.size()] == ' ')
            return static_cast<int>(i);
    return -1;
}

CallPlace placeOfRow(int row, std::string key) {
    const PrefixMatch m = PrefixRow(row);
    return {m.nameRu, m.lat, m.lon, std::move(key)};
}

CallPlace placeOfEntity(unsigned entity, std::string key) {
    const CountryEntity& e = CountryEntities()[entity];
    if (const int row = rowOfPrefix(e.prefix); row >= 0) return placeOfRow(row, std::move(key));
    return {e.nameRu, e.latDeg, e.lonDeg, std::move(key)};
}

}  // namespace

std::optional<CallPlace> ResolveCall(std::string_view typed) {
    std::string s = TrimText(std::string(typed));
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (s.empty()) return std::nullopt;
    if (const CountryKey* call = findKey(CountryCalls(), s)) return placeOfEntity(call->entity, s);

    // The longest table prefix that begins the text.
    int bestRow = -1;
    size_t bestLength = 0;
    const auto rows = PrefixTable();
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t length = std::strcspn(rows[i], " ");
        if (length > bestLength && s.compare(0, length, rows[i], length) == 0)
            bestRow = static_cast<int>(i), bestLength = length;
    }
    // Russian calls reach the regional rows through their call area and the
    // letter after it (RA3AB, RW3A… are Moscow's UA3A), or the area row
    // (R9 is UA9); the key covers the text up to that letter.
    if (s[0] == 'R') {
        if (const auto key = PrefixSearchKey(s)) {
            const size_t area = s.find_last_of("0123456789");
            for (const std::string& k : {*key, key->substr(0, 3)}) {
                const int row = rowOfPrefix(k);
                if (row < 0) continue;
                const size_t length = area + 1 + (k.size() - 3);
                if (length > bestLength) bestRow = row, bestLength = length;
                break;
            }
        }
    }
    // A longer alias of the country file beats the table; an equal one does not.
    for (size_t length = s.size(); length > bestLength; --length)
        if (const CountryKey* alias = findKey(CountryPrefixes(), s.substr(0, length)))
            return placeOfEntity(alias->entity, s.substr(0, length));
    if (bestRow >= 0) return placeOfRow(bestRow, s.substr(0, bestLength));
    return std::nullopt;
}

std::optional<std::string> RussianCountryName(std::string_view english) {
    const std::string name = TrimText(std::string(english));
    const auto names = CountryEnglishNames();
    const auto it = std::lower_bound(names.begin(), names.end(), name,
                                     [](const EnglishName& n, const std::string& s) {
                                         return std::strcmp(n.english, s.c_str()) < 0;
                                     });
    if (it == names.end() || name != it->english) return std::nullopt;
    return std::string(it->russian);
}

}  // namespace zorvanta
