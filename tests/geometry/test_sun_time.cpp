/*
 * Tests the sun-position and date helpers. A date is a day count from 1899-12-30, with the time of
 * day as its fraction, as the EncodeDate fixed points show. The other helpers decode such values,
 * count days of the year and format hours for display. SunZenith takes the day of year, the hour,
 * and latitude and longitude in degrees.
 */
#include <gtest/gtest.h>

#include <string>

#include "geometry/date_time.h"
#include "geometry/sun_time.h"

using namespace zorvanta;

namespace {
// The date picker's time of day, 20:47:56.
constexpr double kPickerTime = 0.86662217593;
}  // namespace

TEST(SunZenith, ReferenceValues) {
    struct Case {
        double N, t, lat, lon, zenith;
    };
    const Case cases[] = {
        {171, 12, 23.44, 0, 0.34},
        {171, 12, 66.56, 0, 43.18},
        {355, 12, 55, 37.5, 78.46},
    };
    // Day 171 at noon over latitude 23.44 puts the Sun almost overhead.
    for (const Case& c : cases)
        EXPECT_NEAR(SunZenith(c.N, c.t, c.lat, c.lon), c.zenith, 0.005) << c.lat << "," << c.lon;
    // At local midnight in the Arctic winter the Sun is far below the horizon.
    EXPECT_GT(SunZenith(355, 0, 55, 37.5), 90.0);
}

TEST(DateTimeValue, EpochAndRoundTrip) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2017, 1, 15), 42750.0);
    for (const CivilDate d :
         {CivilDate{2024, 2, 29}, CivilDate{1958, 1, 1}, CivilDate{2035, 12, 31}}) {
        // Adding an evening time checks that decoding truncates the fraction; rounding would move
        // the date to the next day.
        const CivilDate back = DecodeDate(EncodeDate(d.year, d.month, d.day) + kPickerTime);
        EXPECT_EQ(back.year, d.year);
        EXPECT_EQ(back.month, d.month);
        EXPECT_EQ(back.day, d.day);
    }
    const ClockTime t = DecodeTime(EncodeDate(2020, 5, 1) + kPickerTime);
    EXPECT_EQ(t.hour, 20);
    EXPECT_EQ(t.minute, 47);
    EXPECT_EQ(t.second, 56);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_DOUBLE_EQ(ToUnixSeconds(FromUnixSeconds(1.7e9)), 1.7e9);
}

TEST(DayOfYearOf, Cases) {
    const DateTime jan1 = EncodeDate(2023, 1, 1);
    // The count acts as a ceiling: midnight of 1 January is 0, any later time that day is 1, and
    // 20 June with a time is 171.
    EXPECT_EQ(DayOfYearOf(jan1, jan1), 0);
    EXPECT_EQ(DayOfYearOf(jan1 + kPickerTime, jan1 + kPickerTime), 1);
    const DateTime dec31 = EncodeDate(2024, 12, 31) + kPickerTime;
    EXPECT_EQ(DayOfYearOf(dec31, dec31), 366);
    const DateTime jun20 = EncodeDate(2023, 6, 20) + kPickerTime;
    EXPECT_EQ(DayOfYearOf(jun20, jun20), 171);
}

TEST(DayOfYearUT, CountsFromOneInTheCurrentYear) {
    // DayOfYearUT gives 1 at midnight of 1 January, where DayOfYearOf gives 0.
    EXPECT_EQ(DayOfYearUT(EncodeDate(2026, 1, 1), 2026), 1.0);
    EXPECT_EQ(DayOfYearUT(EncodeDate(2026, 12, 12), 2026), 346.0);
}

TEST(HoursOfTime, IgnoresSeconds) {
    EXPECT_DOUBLE_EQ(HoursOfTime(EncodeDate(2020, 1, 1) + EncodeTime(13, 45, 59)), 13.75);
    EXPECT_DOUBLE_EQ(HoursOfTime(EncodeDate(2020, 1, 1)), 0.0);
}

TEST(HoursToHHMM, Cases) {
    struct Case {
        double h;
        const char* text;
    };
    // Minutes are truncated (7.999 gives 07:59), and 24 stays 24:00 rather than wrapping to 00:00.
    const Case cases[] = {{0, "00:00"},
                          {9.5, "09:30"},
                          {10.25, "10:15"},
                          {23, "23:00"},
                          {24, "24:00"},
                          {7.999, "07:59"},
                          {5.4, "05:24"},
                          {5.8, "05:48"},
                          {12 + 59.5 / 60, "12:59"},
                          // Within a nanominute of the hour: the hour, never «07:60».
                          {8 - 1e-12, "08:00"},
                          {8 - 1e-13, "08:00"},
                          {23.5 - 1e-12, "23:30"}};
    for (const Case& c : cases) EXPECT_EQ(HoursToHHMM(c.h), c.text) << c.h;
}

TEST(HourLetter, LettersAndOutOfRange) {
    std::string s = "?";
    // The letter is written into the string argument: hours 0 to 23 map to A to X, and any hour
    // outside that range gives X.
    HourLetter(0, s);
    EXPECT_EQ(s, "A");
    HourLetter(12, s);
    EXPECT_EQ(s, "M");
    HourLetter(23, s);
    EXPECT_EQ(s, "X");
    HourLetter(24, s);
    EXPECT_EQ(s, "X");
    HourLetter(-1, s);
    EXPECT_EQ(s, "X");
}

TEST(Interp, Cases) {
    // InterpX finds the x at which the line through (3, 10) and (4, 20) reaches 15; InterpY gives
    // the y at a given x on the same line.
    EXPECT_DOUBLE_EQ(InterpX(3, 4, 10, 20, 15), 3.5);
    EXPECT_DOUBLE_EQ(InterpY(3.5, 3, 4, 10, 20), 15);
    EXPECT_DOUBLE_EQ(InterpY(5, 3, 4, 10, 20), 30);  // extrapolates
}
