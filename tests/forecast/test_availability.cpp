#include <gtest/gtest.h>

#include "forecast/availability.h"

using namespace zorvanta;

namespace {
std::vector<MemUrovRow> rows(std::initializer_list<std::pair<const char*, const char*>> list) {
    std::vector<MemUrovRow> out;
    for (const auto& [t, s] : list) out.push_back({t, s, "0.50", 1});
    return out;
}
}  // namespace

TEST(EMD_RES, Intervals) {
    struct Case {
        const char* what;
        std::vector<MemUrovRow> table;
        std::string caption;
        bool lbInfoShown;
    };
    const Case cases[] = {
        {"single meeting row between two failing",
         rows({{"05:00", "10"}, {"06:00", "25"}, {"07:00", "10"}}), "Доступность связи:", false},
        {"meets to the last row", rows({{"05:00", "10"}, {"06:00", "25"}, {"07:00", "30"}}),
         "Доступность связи: 06:00:00 - 07:00:00; ", true},
        {"last row 24:00 ends at 23:59", rows({{"22:00", "21"}, {"23:00", "22"}, {"24:00", "23"}}),
         "Доступность связи: 22:00:00 - 23:59:00; ", true},
        {"two windows",
         rows({{"01:00", "21"},
               {"02:00", "21"},
               {"03:00", "5"},
               {"04:30", "20"},
               {"05:15", "20,5"},
               {"06:00", "1"}}),
         "Доступность связи: 01:00:00 - 02:00:00;  04:30:00 - 05:15:00; ", false},
        {"none", rows({{"01:00", "1"}, {"02:00", "2"}}), "Доступность связи:", false},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        AvailabilityOutput out;
        EMD_RES(c.table, "20", "Россия", 0, sink, out);
        EXPECT_EQ(out.lbRaspisanie.text, c.caption) << c.what;
        EXPECT_EQ(out.lbRaspisanie.visible, c.caption != "Доступность связи:") << c.what;
        EXPECT_EQ(out.lbInfoMUF1Shown, c.lbInfoShown) << c.what;
        EXPECT_TRUE(sink.messages().empty());
    }
}

TEST(EMD_RES, BarsInHoursWithTheLabel) {
    RecordingSink sink;
    AvailabilityOutput out;
    EMD_RES(rows({{"04:30", "25"}, {"05:15", "30"}, {"06:00", "1"}}), "20", "Россия", 0, sink, out);
    ASSERT_EQ(out.bars.size(), 1u);
    EXPECT_DOUBLE_EQ(out.bars[0].start, 4.5);
    EXPECT_DOUBLE_EQ(out.bars[0].end, 5.25);
    EXPECT_EQ(out.bars[0].label, "Россия");
    EXPECT_EQ(out.bars[0].color, colors::Green);
    ASSERT_EQ(out.windows.size(), 1u);
    EXPECT_EQ(out.windows[0].from, "04:30:00");
}

TEST(EMD_RES, BadTimeStopsWithMessageAndKeepsEarlierWindows) {
    RecordingSink sink;
    AvailabilityOutput out;
    EMD_RES(rows({{"01:00", "25"}, {"02:00", "25"}, {"03:00", "1"}, {"xx", "25"}}), "20", "", 0,
            sink, out);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(
        sink.messages()[0].text.rfind("FB2D1067: Ошибка обработки таблицы доступности.\r\n\r\n", 0),
        0u);
    EXPECT_EQ(out.bars.size(), 1u);
}
