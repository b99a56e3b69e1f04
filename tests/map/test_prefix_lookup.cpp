#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "map/call_place.h"
#include "map/country_file.h"
#include "map/country_lookup.h"
#include "map/prefix_lookup.h"

using namespace zorvanta;

namespace {
std::string prefixOfRow(int row) {
    std::string p(PrefixTable()[static_cast<size_t>(row)], 15);
    return p.substr(0, p.find(' '));
}
}  // namespace

TEST(PrefixTable, RowsAndColumns) {
    const auto rows = PrefixTable();
    ASSERT_EQ(rows.size(), 702u);
    EXPECT_EQ(prefixOfRow(0), "1A");
    EXPECT_EQ(prefixOfRow(701), "ZS8");
    for (const char* row : rows) EXPECT_EQ(std::strlen(row), 141u) << row;
}

namespace {
// Columns a … b of a row, 1-based and inclusive, as they stand.
std::string cols(const std::string& row, size_t a, size_t b) {
    return row.substr(a - 1, b - a + 1);
}
std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}
bool blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}
bool commaNumber(const std::string& s) {  // "-10,40", "3,00": digits, one comma, two decimals
    const std::string t = trimmed(s);
    const size_t comma = t.find(',');
    return !t.empty() && comma != std::string::npos && comma + 3 == t.size() &&
           t.find_first_not_of("-0123456789,") == std::string::npos && t[0] != ',';
}
double number(const std::string& s) {
    std::string t = trimmed(s);
    if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
    return std::stod(t);
}
}  // namespace

// Every row keeps the fixed-width layout the lookup reads, in the order of
// the prefix list, with main prefixes of at most five characters.
TEST(PrefixTable, LayoutOfEveryRow) {
    std::ifstream order(std::string(ZORVANTA_SOURCE_DIR) + "/data/prefix_order.txt");
    ASSERT_TRUE(order) << "data/prefix_order.txt";
    std::vector<std::string> prefixes;
    for (std::string p; order >> p;) prefixes.push_back(p);
    const auto rows = PrefixTable();
    ASSERT_EQ(prefixes.size(), rows.size());
    const std::string continents = " Eu As Af NA SA Oc An ";
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string r = rows[i];
        ASSERT_EQ(r.size(), 141u) << r;
        SCOPED_TRACE(r);
        EXPECT_EQ(trimmed(cols(r, 1, 15)), prefixes[i]);
        EXPECT_EQ(cols(r, 1, 15).find(' '), prefixes[i].size());  // left-aligned, one word
        const std::string main = trimmed(cols(r, 16, 22));
        EXPECT_FALSE(main.empty());
        EXPECT_LE(main.size(), 5u);
        EXPECT_EQ(cols(r, 16, 22).find(' '), main.size());
        EXPECT_TRUE(blank(cols(r, 21, 22)));  // the name the lookup reads starts clean
        EXPECT_NE(r[22], ' ');
        EXPECT_NE(continents.find(" " + cols(r, 63, 64) + " "), std::string::npos);
        EXPECT_EQ(r[64], ' ');
        EXPECT_TRUE(commaNumber(cols(r, 66, 85)));
        EXPECT_TRUE(blank(cols(r, 86, 87)));
        EXPECT_TRUE(commaNumber(cols(r, 88, 93)));
        EXPECT_TRUE(blank(cols(r, 94, 109)));
        EXPECT_TRUE(commaNumber(cols(r, 110, 116)));
        EXPECT_TRUE(blank(cols(r, 117, 131)));
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r[131])) &&
                    std::isdigit(static_cast<unsigned char>(r[132])));
        EXPECT_TRUE(blank(cols(r, 134, 136)));
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r[136])) &&
                    std::isdigit(static_cast<unsigned char>(r[137])));
        EXPECT_TRUE(blank(cols(r, 139, 141)));
        EXPECT_LE(std::abs(number(cols(r, 88, 93))), 90.0);
        EXPECT_LE(std::abs(number(cols(r, 110, 116))), 180.0);
    }
}

// The rows whose contents are promised, exactly as written there: prefix,
// main prefix, name, latitude and longitude texts.
TEST(PrefixTable, PromisedRows) {
    struct Row {
        const char *prefix, *main, *name, *lat, *lon;
    };
    const Row promised[] = {
        {"1A", "1A", "Sov. Mil. Order of Malta", "41,90", "12,40"},
        {"3B6", "3B6", "Agalega & St. Brandon Is.", "-10,40", "56,60"},
        {"3B7", "3B6", "St. Brandon Is.", "-16,30", "59,80"},
        {"CE4", "CE", "Chile, Maule; O'Higgius", "-35,53", "-71,51"},
        {"K", "K", "United States of America", "43,00", "-87,90"},
        {"KH6", "KH6", "Hawaii", "21,30", "-157,90"},
        {"R1FJ", "R1FJ", "Franz Josef Land", "80,00", "58,00"},
        {"UA1", "UA1", "Russia, European", "55,75", "37,62"},
        {"UA3A", "UA1", "Russia, Moscow", "55,75", "37,62"},
        {"UA9", "UA9", "Russia, Asiatic", "55,02", "82,91"},
        {"VK", "VK", "Australia", "-22,00", "135,00"},
        {"ZL", "ZL", "New Zealand", "-36,90", "174,80"},
    };
    const auto rows = PrefixTable();
    for (const Row& p : promised) {
        SCOPED_TRACE(p.prefix);
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const char* r) {
            return trimmed(cols(r, 1, 15)) == p.prefix;
        });
        ASSERT_NE(it, rows.end());
        const std::string r = *it;
        EXPECT_EQ(trimmed(cols(r, 16, 22)), p.main);
        EXPECT_EQ(trimmed(cols(r, 23, 62)), p.name);
        EXPECT_EQ(trimmed(cols(r, 88, 93)), p.lat);
        EXPECT_EQ(trimmed(cols(r, 110, 116)), p.lon);
    }
}

TEST(PrefixSearchKey, RussianCallSigns) {
    EXPECT_EQ(PrefixSearchKey("RA3AB"), "UA3A");
    EXPECT_EQ(PrefixSearchKey("RW9C"), "UA9C");
    EXPECT_EQ(PrefixSearchKey("R2"), "UA2");
    EXPECT_EQ(PrefixSearchKey(" RA3A "), "UA3A");
    EXPECT_FALSE(PrefixSearchKey("RA"));       // no call area: no search
    EXPECT_EQ(PrefixSearchKey("UA "), "UA ");  // other texts exactly as typed
}

// What an operator types, a prefix or a whole call sign, resolved to a
// country by the longest prefix of the whole country file. The places of
// the twelve promised rows are the table's own; where the table has no row
// for a text, the point must lie inside the country on the map (outlines
// from another source than the country file).
TEST(ResolveCall, PrefixesAndCallSigns) {
    const CountryLookup map;
    struct Case {
        const char* typed;
        const char* country;  // nullptr: nothing found
        double lat, lon;      // NaN: anywhere inside mapCountry
        const char* mapCountry;
    };
    const double any = std::nan("");
    const Case cases[] = {
        // The twelve promised rows, exactly.
        {"1A", "Мальтийский орден", 41.90, 12.40, nullptr},
        {"3B6", "Агалега и Сен-Брандон", -10.40, 56.60, nullptr},
        {"3B7", "Сен-Брандон", -16.30, 59.80, nullptr},
        {"CE4", "Чили, Мауле; О’Хиггинс", -35.53, -71.51, nullptr},
        {"K", "США", 43.00, -87.90, nullptr},
        {"KH6", "Гавайи", 21.30, -157.90, nullptr},
        {"R1FJ", "Земля Франца-Иосифа", 80.00, 58.00, nullptr},
        {"UA1", "Европейская Россия", 55.75, 37.62, nullptr},
        {"UA3A", "Россия, Москва", 55.75, 37.62, nullptr},
        {"UA9", "Азиатская Россия", 55.02, 82.91, nullptr},
        {"VK", "Австралия", -22.00, 135.00, nullptr},
        {"ZL", "Новая Зеландия", -36.90, 174.80, nullptr},
        // One letter: the country every operator means. W and N are the
        // United States' own prefixes and land on its row.
        {"W", "США", 43.00, -87.90, nullptr},
        {"N", "США", 43.00, -87.90, nullptr},
        {"G", "Англия", any, any, "Великобритания"},
        {"F", "Франция", any, any, "Франция"},
        {"I", "Италия", any, any, "Италия"},
        {"R", "Европейская Россия", any, any, "Россия"},
        // Russian call areas: 3 is European Russia, 9 Asiatic Russia; a
        // region letter after the digit is the region's row.
        {"R3", "Европейская Россия", any, any, "Россия"},
        {"UA3", "Европейская Россия", any, any, "Россия"},
        {"R9", "Азиатская Россия", 55.02, 82.91, nullptr},
        {"RA3AB", "Россия, Москва", 55.75, 37.62, nullptr},
        {" ua3a ", "Россия, Москва", 55.75, 37.62, nullptr},
        {"UA9ABC", "Россия, Челябинская область", 55.16, 61.40, nullptr},
        // Whole call signs: the longest prefix that begins them.
        {"VK2XYZ", "Австралия, Новый Южный Уэльс", -33.87, 151.21, nullptr},
        {"K1ABC", "США, 1-й район (Новая Англия)", 42.36, -71.06, nullptr},
        {"K1ABC/P", "США, 1-й район (Новая Англия)", 42.36, -71.06, nullptr},
        {"DL1ABC", "Германия", 51.00, 10.00, nullptr},
        {"F5XYZ", "Франция", any, any, "Франция"},
        {"JA1XYZ", nullptr, any, any, "Япония"},
        // The country file lists this call whole: European Russia, though R0
        // is Asiatic Russia.
        {"R0BM/6", "Европейская Россия", any, any, "Россия"},
        {"", nullptr, 0, 0, nullptr},
        {"   ", nullptr, 0, 0, nullptr},
        {"QQQ", nullptr, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto place = ResolveCall(c.typed);
        if (!c.country && !c.mapCountry) {
            EXPECT_FALSE(place);
            continue;
        }
        ASSERT_TRUE(place);
        if (c.country) {
            EXPECT_EQ(place->country, c.country);
        }
        if (!std::isnan(c.lat)) {
            EXPECT_DOUBLE_EQ(place->latDeg, c.lat);
            EXPECT_DOUBLE_EQ(place->lonDeg, c.lon);
        }
        if (c.mapCountry) {
            const int under = map.countryAt(place->lonDeg, place->latDeg);
            ASSERT_GE(under, 0) << place->latDeg << " " << place->lonDeg;
            EXPECT_STREQ(map.name(under), c.mapCountry);
        }
    }
}

// Every row of the table and every entity of the country file has a
// Russian name: nothing the search shows is in English.
TEST(ResolveCall, EveryNameIsRussian) {
    auto cyrillic = [](const std::string& s) {
        return s.find("\xD0") != std::string::npos || s.find("\xD1") != std::string::npos;
    };
    auto latin = [](const std::string& s) {
        return std::any_of(s.begin(), s.end(),
                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    };
    const auto rows = PrefixTable();
    ASSERT_EQ(PrefixTableNamesRu().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string name = PrefixRow(static_cast<int>(i)).nameRu;
        EXPECT_TRUE(cyrillic(name) && !latin(name)) << rows[i];
    }
    ASSERT_EQ(CountryEntities().size(), 346u);
    for (const CountryEntity& e : CountryEntities())
        EXPECT_TRUE(cyrillic(e.nameRu) && !latin(e.nameRu)) << e.prefix;
}

TEST(RussianCountryName, EnglishNamesOfTheTableAndTheFile) {
    struct Case {
        const char *english, *russian;  // nullptr: not an English name we know
    };
    const Case cases[] = {
        {"Fed. Rep. of Germany", "Германия"},
        {"Australia", "Австралия"},
        {"Russia, Moscow", "Россия, Москва"},
        {"European Russia", "Европейская Россия"},
        {" Hawaii ", "Гавайи"},
        {"Австралия", nullptr},
        {"", nullptr},
        {"Atlantis", nullptr},
    };
    for (const Case& c : cases) {
        const auto ru = RussianCountryName(c.english);
        if (!c.russian)
            EXPECT_FALSE(ru) << c.english;
        else
            EXPECT_EQ(ru, c.russian) << c.english;
    }
}

TEST(PrefixRow, CoordinatesReadWhole) {
    struct Case {
        const char* prefix;
        double lat, lon;
    };
    // Seven-character longitude fields are read whole.
    const Case cases[] = {
        {"KH6", 21.30, -157.90}, {"4K1H", -74.77, -136.86}, {"UA3A", 55.75, 37.62}};
    const auto rows = PrefixTable();
    for (const Case& c : cases) {
        int row = -1;
        for (size_t i = 0; i < rows.size(); ++i)
            if (prefixOfRow(static_cast<int>(i)) == c.prefix) row = static_cast<int>(i);
        ASSERT_GE(row, 0) << c.prefix;
        const PrefixMatch m = PrefixRow(row);
        EXPECT_EQ(m.prefix, c.prefix);
        EXPECT_DOUBLE_EQ(m.lat, c.lat) << c.prefix;
        EXPECT_DOUBLE_EQ(m.lon, c.lon) << c.prefix;
    }
}
