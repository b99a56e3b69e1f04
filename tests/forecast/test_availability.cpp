/*
 * Tests EMD_RES, which turns a table of evaluated points (time in hours, whether the link meets
 * its requirement, and the number of the day's interval) into the availability caption, chart bars
 * and windows. It reports a bad time through the message sink. points builds such a table from
 * short rows whose interval number defaults to 1.
 */
#include <gtest/gtest.h>

#include "forecast/availability.h"

using namespace zorvanta;

namespace {
struct Row {
    double t;
    bool meets;
    int window = 1;
};
std::vector<EvaluatedPoint> points(std::initializer_list<Row> list) {
    std::vector<EvaluatedPoint> out;
    for (const Row& r : list) {
        EvaluatedPoint p;
        p.t = r.t;
        p.meets = r.meets;
        p.window = r.window;
        out.push_back(p);
    }
    return out;
}
}  // namespace

TEST(EMD_RES, Intervals) {
    struct Case {
        const char* what;
        std::vector<EvaluatedPoint> table;
        std::string caption;
        bool lbInfoShown;
    };
    // A lone meeting point reaches half-way toward each failing neighbour: between 5 and 7 the
    // point at 6 gives 05:30–06:30, and between 14 and 15.5 the point at 15 gives 14:30–15:15. A
    // first point starts at itself, and a last point ends at itself and sets lbInfoMUF1Shown. A
    // run of several points spans only from its first to its last point, and 24 is written as
    // 23:59.
    const Case cases[] = {
        // A lone point is not dropped: it stands for the half-hours on both sides.
        {"single meeting point between two failing", points({{5, false}, {6, true}, {7, false}}),
         "Доступность связи: 05:30:00 - 06:30:00; ", false},
        {"single meeting point between unevenly spaced ones",
         points({{14, false}, {15, true}, {15.5, false}}),
         "Доступность связи: 14:30:00 - 15:15:00; ", false},
        {"lone point at an interval's start", points({{4.5, true}, {5, false}, {6, false}}),
         "Доступность связи: 04:30:00 - 04:45:00; ", false},
        {"lone last point", points({{5, false}, {6, false}, {7, true}}),
         "Доступность связи: 06:30:00 - 07:00:00; ", true},
        {"meets to the last point", points({{5, false}, {6, true}, {7, true}}),
         "Доступность связи: 06:00:00 - 07:00:00; ", true},
        {"last point 24:00 ends at 23:59", points({{22, true}, {23, true}, {24, true}}),
         "Доступность связи: 22:00:00 - 23:59:00; ", true},
        {"two runs of one interval",
         points({{1, true}, {2, true}, {3, false}, {4.5, true}, {5.25, true}, {6, false}}),
         "Доступность связи: 01:00:00 - 02:00:00;  04:30:00 - 05:15:00; ", false},
        // Between two intervals of the day the frequency is above the MUF:
        // the line never bridges them.
        {"runs of two intervals stay apart",
         points(
             {{8, true}, {9, true}, {9.5, true}, {13.25, true, 2}, {14, true, 2}, {15, false, 2}}),
         "Доступность связи: 08:00:00 - 09:30:00;  13:15:00 - 14:00:00; ", false},
        {"a lone point does not reach into the next interval",
         points({{8, false}, {9, true}, {13, false, 2}}),
         "Доступность связи: 08:30:00 - 09:00:00; ", false},
        {"none", points({{1, false}, {2, false}}), "Доступность связи:", false},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        AvailabilityOutput out;
        EMD_RES(c.table, "Россия", 0, sink, out);
        EXPECT_EQ(out.lbRaspisanie.text, c.caption) << c.what;
        // The caption is visible only when it lists at least one interval.
        EXPECT_EQ(out.lbRaspisanie.visible, c.caption != "Доступность связи:") << c.what;
        EXPECT_EQ(out.lbInfoMUF1Shown, c.lbInfoShown) << c.what;
        EXPECT_TRUE(sink.messages().empty());
    }
}

TEST(EMD_RES, BarsInHoursWithTheLabel) {
    RecordingSink sink;
    AvailabilityOutput out;
    // The bar spans the run itself, 4.5 to 5.25 h, not half-way to the failing point at 6.
    EMD_RES(points({{4.5, true}, {5.25, true}, {6, false}}), "Россия", 0, sink, out);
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
    // Time 25 lies outside the day: processing stops with one message, and the bar already built
    // for the run from 1 to 2 h stays.
    EMD_RES(points({{1, true}, {2, true}, {3, false}, {25, true}}), "", 0, sink, out);
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(
        sink.messages()[0].text.rfind("FB2D1067: Ошибка обработки таблицы доступности.\r\n\r\n", 0),
        0u);
    EXPECT_EQ(out.bars.size(), 1u);
}
