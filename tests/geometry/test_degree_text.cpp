#include <gtest/gtest.h>

#include <cmath>

#include "geometry/degree_text.h"
#include "geometry/number_text.h"

using namespace zorvanta;

namespace {
constexpr const char* kMinus = "\xE2\x88\x92";  // U+2212, the typographic minus
}

// Texts to a signed value: the degree field's sign belongs to the whole value.
TEST(DegreeText, TextsToSignedDegrees) {
    struct Case {
        std::string degrees, minutes;
        double expected;
    };
    const Case cases[] = {
        {"-24", "47", -(24 + 47 / 60.0)},
        {"-0", "30", -0.5},
        {std::string(kMinus) + "0", "30", -0.5},
        {std::string(kMinus) + "24", "47", -(24 + 47 / 60.0)},
        {"0", "0", 0},
        {"89", "59", 89 + 59 / 60.0},
        {"-180", "0", -180},
        {"51", "28", 51 + 28 / 60.0},
        {" -33 ", " 30 ", -33.5},
        {"+12", "6", 12.1},
        {"55", "32,5", 55 + 32.5 / 60.0},
    };
    for (const Case& c : cases) {
        const auto v = DegreesFromTexts(c.degrees, c.minutes);
        ASSERT_TRUE(v) << c.degrees << " " << c.minutes;
        EXPECT_NEAR(*v, c.expected, 1e-12) << c.degrees << " " << c.minutes;
    }
    EXPECT_FALSE(DegreesFromTexts("abc", "0"));
    EXPECT_FALSE(DegreesFromTexts("55", ""));
    // Unchecked input keeps the sentinel rule: each unreadable text is −1.
    EXPECT_DOUBLE_EQ(DegreesFromTextsOr("abc", "30"), -1 + 0.5);
}

// A value to the two texts and back: the sign stays on «-0», minutes never read 60.
TEST(DegreeText, SignedDegreesToTextsAndBack) {
    struct Case {
        double value;
        const char *degrees, *minutes;
    };
    const Case cases[] = {
        {-(24 + 47 / 60.0), "-24", "47"},
        {-0.5, "-0", "30"},
        {-0.75, "-0", "45"},
        {0, "0", "0"},
        {89 + 59 / 60.0, "89", "59"},
        {-180, "-180", "0"},
        {51.4666, "51", "28"},
        {51.5, "51", "30"},
        {0.25, "0", "15"},
        {-33.5, "-33", "30"},
        {55.9999, "56", "0"},  // the rounded minutes carry into the degrees
        {-0.0001, "0", "0"},   // rounds to zero: no sign on nothing
        {-59.9999, "-60", "0"},
    };
    for (const Case& c : cases) {
        const DegreeMinuteTexts t = desGradToGrMin(c.value);
        EXPECT_EQ(t.degrees, c.degrees) << c.value;
        EXPECT_EQ(t.minutes, c.minutes) << c.value;
        const auto back = DegreesFromTexts(t.degrees, t.minutes);
        ASSERT_TRUE(back);
        EXPECT_LE(std::fabs(*back - c.value), 0.5 / 60 + 1e-12) << c.value;
    }
}
