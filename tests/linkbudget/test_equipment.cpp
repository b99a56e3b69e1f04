/*
 * Tests the fixed equipment lists and the noise-level rules. Antenna gains and emission classes
 * are read by list index, and a negative index or an empty item gives an empty result. Working
 * frequencies are matched on exact text. NoiseLevel's site choice and level-field checks report
 * through a RecordingSink. The noise test depends on call order, because each call either replaces
 * the stored level or leaves the previous one.
 */
#include <gtest/gtest.h>

#include "linkbudget/equipment.h"

using namespace zorvanta;

TEST(Equipment, AntennaGainsAndEmptyItems) {
    EXPECT_EQ(AntennaGain(0), "0");
    EXPECT_EQ(AntennaGain(8), "10");
    EXPECT_EQ(AntennaGain(12), "-3");  // "АБВ 150м"
    EXPECT_FALSE(AntennaGain(13));     // the empty 14th item of the transmitting list
    EXPECT_FALSE(AntennaGain(-1));     // a typed text
    EXPECT_STREQ(kAntennas[12].name, "АБВ 150м");
}

TEST(Equipment, EmissionClasses) {
    const auto bpsk31 = EmissionByIndex(3);
    ASSERT_TRUE(bpsk31);
    EXPECT_STREQ(bpsk31->bandwidth, "50");
    EXPECT_STREQ(bpsk31->requiredSnr, "20");
    EXPECT_STREQ(EmissionByIndex(1)->bandwidth, "2700");
    EXPECT_FALSE(EmissionByIndex(6));  // the empty seventh item
}

TEST(Equipment, WorkingFrequencyList) {
    for (const char* f : {"3.5", "7.0", "14", "28.3"}) EXPECT_TRUE(IsListedFrequency(f)) << f;
    // The match is on the text itself: "7" and "14.0" fail though their values equal listed
    // entries, and so does a leading space.
    for (const char* f : {"5.0", "7", "14.0", " 3.5", ""}) EXPECT_FALSE(IsListedFrequency(f)) << f;
}

TEST(NoiseLevelRules, SiteKindsAndTheLevelCheck) {
    NoiseLevel level;
    RecordingSink sink;
    EXPECT_EQ(level.UrovPomeh(), 0);  // nothing chosen yet
    EXPECT_EQ(level.siteChosen(-1), "0");
    const std::string quiet = level.siteChosen(5);
    EXPECT_EQ(quiet, "-169");
    level.levelFieldChanged(quiet, sink);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(level.UrovPomeh(), -169.0);
    // Choosing a site also stores its level: after the refused "0" below, UrovPomeh reads -140.42,
    // not the -169 entered before.
    EXPECT_EQ(level.siteChosen(1), "-140.42");

    // 0 or more is refused and the previous level stays.
    level.levelFieldChanged("0", sink);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text,
              "Значение уровня индустриальных помех\r\nдолжно быть отрицательным.");
    EXPECT_EQ(level.UrovPomeh(), -140.42);
    // 12,5 is not negative, so it is refused with a second message.
    level.levelFieldChanged("12,5", sink);
    EXPECT_EQ(sink.messages().size(), 2u);
    // Empty or text: the parser's −1, accepted as a level without a message.
    level.levelFieldChanged("", sink);
    EXPECT_EQ(level.UrovPomeh(), -1);
    level.levelFieldChanged("abc", sink);
    EXPECT_EQ(level.UrovPomeh(), -1);
    EXPECT_EQ(sink.messages().size(), 2u);
}

TEST(NoiseLevelRules, LevelsTable) {
    const std::string t = LevelsTableText();
    EXPECT_EQ(t.rfind("S дбВатт\tВт (50 Ом)\tдБмкВ\tмкВ\tS Meter\r\n", 0), 0u);
    // Decibel and microvolt columns use comma decimals, while the watt column is written in
    // exponent form with a point.
    EXPECT_NE(t.find("-103,01\t5.00E-11\t33,98\t50,000\tS9\r\n"), std::string::npos);
    EXPECT_NE(t.find("-151,18\t7.63E-16\t-14,10\t0,195\tS1\r\n"), std::string::npos);
}
