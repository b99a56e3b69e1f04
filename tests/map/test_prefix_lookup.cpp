#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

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

TEST(LookupPrefix, Cases) {
    struct Case {
        const char* typed;
        const char* prefix;  // nullptr: no match
        const char* name;
    };
    const Case cases[] = {
        {"3", "3A", nullptr},
        {"3B", "3B6", nullptr},
        {"3B7", "3B7", "St. Brandon Is."},
        {"3B6", "3B6", "Agalega & St. Brandon Is."},
        {"1A", "1A", "Sov. Mil. Order of Malta"},
        {"CE4", "CE4", "Chile, Maule; O'Higgius"},
        {"KH6", "KH6", "Hawaii"},
        {"RA3A", "UA3A", "Russia, Moscow"},
        {"R1", "UA1", "Russia, European"},
        // UA0… rows come first and carry the main prefix UA9.
        {"R9", "UA0A", "Krasnoyarsky Kray"},
        {"R1FJ", nullptr, nullptr},
        {"UA", "UA0A", "Krasnoyarsky Kray"},
        {"VK", "VK", "Australia"},
        {"ZL", "ZL", "New Zealand"},
        // The whole name of a base whose prefix fills seven columns.
        {"OJ1ABOA", "OJ1ABOA", "Antarctica, Aboa Station"},
        // A lone K is in 4K1H before the United States row; the call areas
        // K0 and K1 fall on earlier prefixes that contain them, K2 … K9 on
        // their own rows.
        {"K", "4K1H", "Antarctica, Russkaya Station"},
        {"K0", "HK0/A", nullptr},
        {"K1", "4K1H", nullptr},
        {"K2", "K2", nullptr},
        {"K9", "K9", nullptr},
        {"VK2", "VK2", nullptr},
        // A whole call sign is searched as typed and is in no row.
        {"K1ABC", nullptr, nullptr},
        {"VK2XYZ", nullptr, nullptr},
        {"ZL1AB", nullptr, nullptr},
        {"W", "3W", nullptr},
        {"", nullptr, nullptr},
        {"QQQ", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto key = PrefixSearchKey(c.typed);
        const auto m = key ? LookupPrefix(*key) : std::nullopt;
        if (!c.prefix) {
            EXPECT_FALSE(m) << c.typed;
            continue;
        }
        ASSERT_TRUE(m) << c.typed;
        EXPECT_EQ(prefixOfRow(m->row), c.prefix) << c.typed;
        if (c.name) {
            EXPECT_EQ(m->name, c.name) << c.typed;
        }
    }
}

TEST(LookupPrefix, CoordinatesReadWhole) {
    const auto kh6 = LookupPrefix("KH6");
    ASSERT_TRUE(kh6);
    EXPECT_DOUBLE_EQ(kh6->lon, -157.90);
    EXPECT_DOUBLE_EQ(kh6->lat, 21.30);
    const auto antarctic = LookupPrefix("4K1H");
    ASSERT_TRUE(antarctic);
    EXPECT_DOUBLE_EQ(antarctic->lon, -136.86);
    const auto moscow = LookupPrefix("UA3A");
    ASSERT_TRUE(moscow);
    EXPECT_DOUBLE_EQ(moscow->lat, 55.75);
    EXPECT_DOUBLE_EQ(moscow->lon, 37.62);
}
