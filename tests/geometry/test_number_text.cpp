/*
 * Tests the number-to-text and text-to-number helpers. Each parameterized run switches the
 * process-wide decimal separator to ',' or '.' and restores the previous one afterwards, so every
 * expectation must hold under both. StrToFloatAny reports unreadable text as -1, which a literal
 * "-1" also yields, and only ReadNumberAny's empty result tells the two apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/number_text.h"

using namespace zorvanta;

// Every behaviour is checked under a comma locale and a point locale.
class NumberText : public ::testing::TestWithParam<char> {
  protected:
    void SetUp() override {
        // Saving first lets TearDown restore whatever separator was set before, not a fixed
        // default.
        saved_ = localeDecimalSeparator();
        setLocaleDecimalSeparator(GetParam());
    }
    void TearDown() override { setLocaleDecimalSeparator(saved_); }
    char saved_ = '.';
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, NumberText, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

TEST_P(NumberText, StrToFloatAny) {
    struct Case {
        const char* text;
        double expected;
    };
    // Both ',' and '.' are read as the separator in either locale. -1 is expected for rejected
    // text: mixed or repeated separators, a bare exponent marker or sign, and overflow such as
    // 1E999.
    const Case cases[] = {
        {"3.5", 3.5},
        {"3,5", 3.5},
        {"  -12,75 ", -12.75},
        {"+7", 7},
        {"12 000", 12.0},
        {"1 000,5", -1},
        {"1.2.3", -1},
        {"1,5.2", -1},
        {"abc", -1},
        {"", -1},
        {"   ", -1},
        {"\t\r\n", -1},
        {"2E3", 2000},
        {"2e3", 2.3},
        {"1-2", -1},
        {"-1", -1},
        {"55", 55},
        {"0", 0},
        {"1E-3", 0.001},
        {"2,5E2", 250},
        {"E3", -1},
        {"2E", -1},
        {"+", -1},
        {"1E999", -1},
        {".5", 0.5},
        {"5.", 5},
        {"\x01"
         "42\x1f",
         42},
        {"7 ", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatAny(c.text), c.expected) << "«" << c.text << "»";
}

TEST_P(NumberText, FloatToStrSep) {
    struct Case {
        double value;
        const char* point;
        const char* comma;
    };
    // The separator is passed explicitly, so these results ignore the locale. Output keeps at most
    // 14 significant digits: 2/3 ends in ...67 and 9.99999999999999 becomes 10. It drops trailing
    // zeros and uses an upper-case E exponent from 1E14 up and from 1E-5 down.
    const Case cases[] = {
        {3.5, "3.5", "3,5"},
        {7, "7", "7"},
        {0.1, "0.1", "0,1"},
        {1e15, "1E15", "1E15"},
        {1e14, "1E14", "1E14"},
        {99999999999999.0, "99999999999999", "99999999999999"},
        {0, "0", "0"},
        {-12.75, "-12.75", "-12,75"},
        {0.0001, "0.0001", "0,0001"},
        {0.00001, "1E-5", "1E-5"},
        {1.5e-7, "1.5E-7", "1,5E-7"},
        {2.0 / 3.0, "0.66666666666667", "0,66666666666667"},
        {123456.789, "123456.789", "123456,789"},
        {0.1 + 0.2, "0.3", "0,3"},
        {9.99999999999999, "10", "10"},
        {-3.35e1, "-33.5", "-33,5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToStrSep(c.value, '.'), c.point) << c.value;
        EXPECT_EQ(FloatToStrSep(c.value, ','), c.comma) << c.value;
    }
}

TEST_P(NumberText, FloatToStrF) {
    struct Case {
        double value;
        int precision, digits;
        const char* point;
    };
    // Expected texts are written with '.', and the loop swaps in the current separator, so
    // FloatToStrF follows the locale. The value is first rounded to precision significant digits,
    // then printed with digits decimals: 123.456 becomes 123.5, shown as 123.50.
    const Case cases[] = {
        {0.525, 1, 2, "0.50"},     {0.99, 1, 2, "1.00"},    {0.04, 1, 2, "0.04"},
        {20.494, 4, 2, "20.49"},   {12.345, 4, 2, "12.35"}, {9.876, 4, 2, "9.88"},
        {-5.123, 4, 2, "-5.12"},   {0, 4, 2, "0.00"},       {-0.001, 4, 2, "0.00"},
        {123.456, 4, 2, "123.50"},
    };
    for (const Case& c : cases) {
        std::string expected = c.point;
        for (char& ch : expected)
            if (ch == '.') ch = GetParam();
        EXPECT_EQ(FloatToStrF(c.value, c.precision, c.digits), expected) << c.value;
    }
}

TEST(ReplaceAll, Cases) {
    EXPECT_EQ(ReplaceAll("a,b,,c", ",", "."), "a.b..c");
    // Matches are taken left to right without overlap: the first two letters of aaa become b and
    // the third stays.
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("abc", "b", "bb"), "abbc");  // inserted text is not searched again
    EXPECT_EQ(ReplaceAll("", ",", "."), "");
    EXPECT_EQ(ReplaceAll("xyz", "q", "."), "xyz");
}

// One Cyrillic letter is one foreign character (two bytes in UTF-8): the
// keys «ю» and «б» sit where «.» and «,» are on a Russian keyboard.
TEST_P(NumberText, CountsCharactersNotBytes) {
    struct Case {
        const char* text;
        double expected;
    };
    // A two-byte letter between digits acts as the separator. Two of them, one with no digits, or
    // a lone lead byte all give -1.
    const Case cases[] = {
        {"0ю1", 0.1},
        {"-140ю42", -140.42},
        {"51ю5", 51.5},
        {"3б5", 3.5},
        {"1ю2ю3", -1},
        {"юю", -1},
        {"ю", -1},
        {"12\xE2\x80\xAF"
         "5",
         12.5},
        {"\xD1", -1},  // a lone lead byte
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(StrToFloatAny(c.text), c.expected) << c.text;
    EXPECT_FALSE(ReadNumberAny("abc"));
    EXPECT_DOUBLE_EQ(*ReadNumberAny("-1"), -1);  // a real −1 is told from a failure
}
