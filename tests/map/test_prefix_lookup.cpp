#include <gtest/gtest.h>

#include <cstring>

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
        {"3B6", "3B6", nullptr},
        {"RA3A", "UA3A", "Russia, Moscow"},
        {"R1FJ", nullptr, nullptr},
        {"UA", "UA0A", "Krasnoyarsky Kray"},
        {"K", "4K1H", nullptr},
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
        if (c.name) EXPECT_EQ(m->name, c.name) << c.typed;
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
