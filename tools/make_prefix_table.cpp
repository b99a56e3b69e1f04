// Builds the call-sign prefix table of the program: the fixed order of
// prefixes, each row from our regional table or, for whole entities, from the
// country file cty.dat (longitudes there are west-positive); beside it the
// whole country file (every alias prefix and exact call of every entity) that
// resolves a typed call sign, and the Russian name of every row and entity.
//   make_prefix_table prefix_order.txt prefix_regions.csv cty.dat country_names_ru.csv
//                     prefix_table.cpp country_file.cpp
// A maintainer's command (target update_prefix_table); its output is
// committed. A row whose fields do not fit their columns is refused and
// nothing is written: a field that spills over shifts the columns the lookup
// reads (a 7-character main prefix runs into the name).
#include "map/country_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entity {
    std::string name, continent, primary;
    double lat = 0, lon = 0, utc = 0;
    int itu = 0, cq = 0;
};

std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) out.push_back(trim(part));
    return out;
}

// "EU" -> "Eu": the table writes continents as Eu, As, Af, NA, SA, Oc, An.
std::string continent(const std::string& c) {
    if (c == "NA" || c == "SA") return c;
    if (c.size() != 2) return "  ";
    return std::string(1, c[0]) + static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
}

std::string comma(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    for (char& ch : s)
        if (ch == '.') ch = ',';
    return s;
}

// Pads to a width counted in characters (names are ASCII); a text that does
// not fit makes the row unusable.
bool field(std::string& row, const std::string& s, size_t width, const char* what,
           const std::string& prefix) {
    if (s.size() > width) {
        std::fprintf(stderr, "make_prefix_table: %s of %s is \"%s\", longer than %zu characters\n",
                     what, prefix.c_str(), s.c_str(), width);
        return false;
    }
    row += s;
    row.append(width - s.size(), ' ');
    return true;
}

bool twoDigits(int zone) {
    return zone >= 0 && zone <= 99;
}

// English name -> Russian name. A key holding a comma is quoted; the name
// is the rest of the line.
std::map<std::string, std::string> readRussianNames(const char* path) {
    std::map<std::string, std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t comma;
        std::string key;
        if (line[0] == '"') {
            const size_t close = line.find('"', 1);
            if (close == std::string::npos || close + 1 >= line.size() || line[close + 1] != ',')
                continue;
            key = line.substr(1, close - 1);
            comma = close + 1;
        } else {
            comma = line.find(',');
            if (comma == std::string::npos) continue;
            key = line.substr(0, comma);
        }
        names[key] = line.substr(comma + 1);
    }
    return names;
}

// A C string literal of any text (UTF-8 passes through).
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// An alias or exact call without its zone, time and place overrides.
std::string bareKey(const std::string& a) {
    return a.substr(0, a.find_first_of("([{<~"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr,
                     "usage: make_prefix_table ORDER REGIONS CTY.DAT NAMES.csv PREFIX_TABLE.cpp "
                     "COUNTRY_FILE.cpp\n");
        return 2;
    }
    const std::map<std::string, std::string> russian = readRussianNames(argv[4]);
    auto russianOf = [&](const std::string& english,
                         const std::string& prefix) -> const std::string* {
        const auto it = russian.find(english);
        if (it != russian.end() && !it->second.empty()) return &it->second;
        std::fprintf(stderr, "make_prefix_table: no Russian name for \"%s\" (%s) in %s\n",
                     english.c_str(), prefix.c_str(), argv[4]);
        return nullptr;
    };
    // The country file: entity lines, then alias lines ending with ";".
    std::map<std::string, Entity> primary;
    std::vector<std::pair<std::string, Entity>> aliases;
    std::vector<Entity> entities;  // in the file's order
    std::vector<std::pair<std::string, size_t>> prefixKeys, callKeys;
    std::ifstream cty(argv[3]);
    if (!cty) {
        std::fprintf(stderr, "make_prefix_table: cannot read %s (Debian package hamradio-files)\n",
                     argv[3]);
        return 1;
    }
    Entity current;
    for (std::string line; std::getline(cty, line);) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            const auto f = split(line, ':');
            if (f.size() < 8) continue;
            current = {f[0],
                       f[3],
                       f[7],
                       std::stod(f[4]),
                       -std::stod(f[5]),
                       -std::stod(f[6]),
                       std::stoi(f[2]),
                       std::stoi(f[1])};
            if (!current.primary.empty() && current.primary[0] == '*') current.primary.erase(0, 1);
            primary[current.primary] = current;
            entities.push_back(current);
        } else {
            for (std::string a : split(trim(line), ',')) {
                if (!a.empty() && a.back() == ';') a.pop_back();
                if (a.empty() || entities.empty()) continue;
                if (a[0] == '=') {
                    callKeys.emplace_back(bareKey(a.substr(1)), entities.size() - 1);
                    continue;
                }
                aliases.emplace_back(bareKey(a), current);
                prefixKeys.emplace_back(bareKey(a), entities.size() - 1);
            }
        }
    }
    auto entityFor = [&](const std::string& prefix) -> const Entity* {
        const Entity* best = nullptr;
        size_t bestLength = 0;
        for (const auto& [alias, entity] : aliases)
            if (prefix.compare(0, alias.size(), alias) == 0 && alias.size() > bestLength)
                best = &entity, bestLength = alias.size();
        return best;
    };

    std::map<std::string, std::vector<std::string>> regions;
    std::ifstream regionFile(argv[2]);
    for (std::string line; std::getline(regionFile, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = split(line, '|');
        if (f.size() >= 5) regions[f[0]] = f;
    }

    std::ifstream order(argv[1]);
    std::vector<std::string> rows, rowNames;
    for (std::string prefix; order >> prefix;) {
        Entity e;
        std::string main;
        if (const auto r = regions.find(prefix); r != regions.end()) {
            const auto& f = r->second;
            // Continent, offset and zones come from the entity itself when the
            // row is a whole entity (R1FJ), else from the one its prefix falls in.
            const auto own = primary.find(prefix);
            const Entity* parent = own != primary.end() ? &own->second : entityFor(prefix);
            if (parent) e = *parent;
            main = f[1];
            e.name = f[2];
            e.lat = std::stod(f[3]);
            e.lon = std::stod(f[4]);
            if (f.size() >= 9) {
                e.continent = f[5];
                e.utc = std::stod(f[6]);
                e.itu = std::stoi(f[7]);
                e.cq = std::stoi(f[8]);
            }
        } else if (const auto p = primary.find(prefix); p != primary.end()) {
            e = p->second;
            main = prefix;
        } else if (const Entity* parent = entityFor(prefix)) {
            e = *parent;
            main = parent->primary;
        } else {
            std::fprintf(stderr, "make_prefix_table: no data for prefix %s\n", prefix.c_str());
            return 1;
        }
        // Columns: prefix 1-15, main prefix 16-22 (at most 5 characters, so
        // columns 21-22 stay blank before the name that the lookup reads from
        // column 22), name 23-62, continent 63-64, UTC offset 66-85, latitude
        // 88-93, longitude 110-116, ITU zone 132-133, CQ zone 137-138.
        const std::string cont = continent(e.continent);
        const std::string known = " Eu As Af NA SA Oc An ";
        if (known.find(" " + cont + " ") == std::string::npos || !twoDigits(e.itu) ||
            !twoDigits(e.cq)) {
            std::fprintf(stderr, "make_prefix_table: %s has no continent or zones\n",
                         prefix.c_str());
            return 1;
        }
        std::string row;
        char zones[16];
        std::snprintf(zones, sizeof zones, "%02d   %02d   ", e.itu, e.cq);
        const bool fits =
            field(row, prefix, 15, "prefix", prefix) &&
            field(row, main, 5, "main prefix", prefix) && field(row, "", 2, "", prefix) &&
            field(row, e.name, 40, "name", prefix) && field(row, cont, 2, "continent", prefix) &&
            field(row, "", 1, "", prefix) &&
            field(row, comma(e.utc, 2), 20, "UTC offset", prefix) &&
            field(row, "", 2, "", prefix) && field(row, comma(e.lat, 2), 6, "latitude", prefix) &&
            field(row, "", 16, "", prefix) && field(row, comma(e.lon, 2), 7, "longitude", prefix) &&
            field(row, "", 15, "", prefix) && field(row, zones, 10, "zones", prefix);
        if (!fits || row.size() != 141) {
            std::fprintf(stderr, "make_prefix_table: the row of %s breaks the layout\n",
                         prefix.c_str());
            return 1;
        }
        rows.push_back(row);
        const std::string* name = russianOf(e.name, prefix);
        if (!name) return 1;
        rowNames.push_back(*name);
    }

    // Every name must have its Russian one before anything is written.
    std::vector<std::string> entityNames;
    for (const Entity& e : entities) {
        const std::string* name = russianOf(e.name, e.primary);
        if (!name) return 1;
        entityNames.push_back(*name);
    }

    std::ofstream out(argv[5]);
    out << "// Generated by tools/make_prefix_table from data/prefix_order.txt, "
           "data/prefix_regions.csv,\n"
        << "// data/country_names_ru.csv and the country file cty.dat (Debian package "
           "hamradio-files).\n// Committed; rewrite it with "
           "`cmake --build build --target update_prefix_table`.\n// clang-format off\n"
        << "#include \"map/prefix_lookup.h\"\n\nnamespace zorvanta {\n\nnamespace {\nconst char* "
           "const kRows[] = {\n";
    for (const std::string& r : rows) out << "    " << literal(r) << ",\n";
    out << "};\n\n// The Russian name of each row, in the same order.\nconst char* const "
           "kRowNamesRu[] = {\n";
    for (const std::string& n : rowNames) out << "    " << literal(n) << ",\n";
    out << "};\n}  // namespace\n\nstd::span<const char* const> PrefixTable() { return kRows; "
           "}\n\nstd::span<const char* const> PrefixTableNamesRu() { return kRowNamesRu; }\n\n"
           "}  // namespace zorvanta\n";
    if (!out) return 1;

    // The whole country file: entities with their Russian names, and every
    // alias prefix and exact call, sorted for a binary search. A key that two
    // entities claim stays with the first, as in the file.
    auto sortedUnique = [](std::vector<std::pair<std::string, size_t>>& keys) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        keys.erase(std::unique(keys.begin(), keys.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   keys.end());
        keys.erase(
            std::remove_if(keys.begin(), keys.end(), [](const auto& k) { return k.first.empty(); }),
            keys.end());
    };
    sortedUnique(prefixKeys);
    sortedUnique(callKeys);
    // Keys are held inline in a fixed array (see CountryKey).
    for (const auto* list : {&prefixKeys, &callKeys})
        for (const auto& [key, entity] : *list)
            if (key.size() >= sizeof(zorvanta::CountryKey{}.key)) {
                std::cerr << "make_prefix_table: key " << key << " longer than "
                          << sizeof(zorvanta::CountryKey{}.key) - 1 << " characters\n";
                return 1;
            }
    // English names of rows and entities, for names typed or stored in English.
    std::map<std::string, std::string> englishNames;
    for (size_t i = 0; i < entities.size(); ++i) englishNames[entities[i].name] = entityNames[i];
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string name = rows[i].substr(22, 40);
        name.erase(name.find_last_not_of(' ') + 1);
        englishNames[name] = rowNames[i];
    }

    std::ofstream file(argv[6]);
    file << "// Generated by tools/make_prefix_table from the country file cty.dat (Debian "
            "package\n// hamradio-files) and data/country_names_ru.csv. Committed; rewrite it "
            "with\n// `cmake --build build --target update_prefix_table`.\n// clang-format off\n"
         << "#include \"map/country_file.h\"\n\nnamespace zorvanta {\n\nnamespace {\n"
         << "const CountryEntity kEntities[] = {\n";
    char buf[64];
    for (size_t i = 0; i < entities.size(); ++i) {
        std::snprintf(buf, sizeof buf, ", %.2f, %.2f},\n", entities[i].lat, entities[i].lon);
        // Upper case like every typed text and every row ("3D2/c" is 3D2/C).
        std::string prefix = entities[i].primary;
        for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        file << "    {" << literal(prefix) << ", " << literal(entityNames[i]) << ", "
             << literal(entities[i].continent) << buf;
    }
    auto keys = [&](const char* name, const std::vector<std::pair<std::string, size_t>>& list) {
        file << "};\n\nconst CountryKey " << name << "[] = {\n";
        for (const auto& [key, entity] : list)
            file << "    {" << literal(key) << ", " << entity << "},\n";
    };
    keys("kPrefixes", prefixKeys);
    keys("kCalls", callKeys);
    file << "};\n\nconst EnglishName kEnglishNames[] = {\n";
    for (const auto& [en, ru] : englishNames)
        file << "    {" << literal(en) << ", " << literal(ru) << "},\n";
    file << "};\n}  // namespace\n\n"
         << "std::span<const CountryEntity> CountryEntities() { return kEntities; }\n"
         << "std::span<const CountryKey> CountryPrefixes() { return kPrefixes; }\n"
         << "std::span<const CountryKey> CountryCalls() { return kCalls; }\n"
         << "std::span<const EnglishName> CountryEnglishNames() { return kEnglishNames; }\n\n"
         << "}  // namespace zorvanta\n";
    std::printf("make_prefix_table: %zu rows, %zu entities, %zu prefixes, %zu calls\n", rows.size(),
                entities.size(), prefixKeys.size(), callKeys.size());
    return file ? 0 : 1;
}
