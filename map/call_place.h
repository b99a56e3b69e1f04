#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvanta {

// Where a typed prefix or call sign places a station.
struct CallPlace {
    std::string country;  // Russian name of the country or region
    double latDeg = 0, lonDeg = 0;
    std::string key;  // the table prefix, alias or whole call that decided
};

// What an operator types — a prefix ("K", "UA9", "VK2") or a whole call sign
// ("UA9ABC", "VK2XYZ", "K1ABC/P") — resolved to its country by the longest
// match, the way the country file itself is read:
//  - a call the country file lists whole decides outright (it may lie
//    outside the entity its prefix names);
//  - otherwise the longest of a prefix-table row whose prefix begins the
//    text, the regional row of a Russian "R…" call (RA3AB is the row UA3A)
//    and an alias prefix of the country file; on equal length the table's
//    row wins, so every prefix of the table keeps its own row exactly;
//  - an entity of the country file is placed at the table's row of its main
//    prefix when there is one, so W and N land where K does.
// Blanks around the text are ignored and letters taken in upper case.
// Nothing for an empty text or one that no prefix begins.
std::optional<CallPlace> ResolveCall(std::string_view typed);

// The Russian name of a country or region by its English name in the
// country file or the prefix table ("Fed. Rep. of Germany" -> "Германия"),
// for a name typed or stored in English; nothing for any other text.
std::optional<std::string> RussianCountryName(std::string_view english);

}  // namespace zorvanta
