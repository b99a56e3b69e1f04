/*
 * Checks ResultRowColours against a table of tsw, snr, window and required texts. Readable rows
 * get an odd or even window background and a met or missed text colour, and are always bold. A
 * non-integer window such as "x" or "1.5", or an empty tsw, gives no colours. A comma decimal such
 * as "19,99" is still read as a number below 20.
 */
#include <gtest/gtest.h>

#include "map/table_colouring.h"

using namespace zorvanta;

TEST(ResultRowColours, RequirementAndWindows) {
    struct Case {
        const char *tsw, *snr, *window, *required;
        bool readable;
        std::uint32_t background, text;
    };
    const Case cases[] = {
        {"05:00", "20.00", "1", "20", true, kOddWindowBackground, kRequirementMet},
        {"05:00", "19.99", "1", "20", true, kOddWindowBackground, kRequirementMissed},
        {"05:00", "19,99", "2", "20", true, kEvenWindowBackground, kRequirementMissed},
        {"05:00", "25", "3", "20", true, kOddWindowBackground, kRequirementMet},
        {"05:00", "-0.5", "1", "abc", true, kOddWindowBackground,
         kRequirementMet},  // −1 > −0.5 is false
        {"05:00", "-3", "1", "", true, kOddWindowBackground, kRequirementMissed},  // −1 > −3
        {"05:00", "20", "x", "20", false, 0, 0},
        {"05:00", "20", "1.5", "20", false, 0, 0},
        {"", "20", "1", "20", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto colours = ResultRowColours(c.tsw, c.snr, c.window, c.required);
        // ASSERT ends the test at the first wrong readability, so the checks below never
        // dereference an empty result.
        ASSERT_EQ(colours.has_value(), c.readable) << c.snr << " " << c.window;
        // Unreadable rows stop here, so their zero background and text in the table are never
        // compared.
        if (!colours) continue;
        EXPECT_EQ(colours->background, c.background) << c.snr << " " << c.window;
        EXPECT_EQ(colours->text, c.text) << c.snr << " " << c.required;
        EXPECT_TRUE(colours->bold);
    }
}
