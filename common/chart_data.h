#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorvanta {

// Colours as 0xRRGGBB.
namespace colors {
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t Red = 0xFF0000;
inline constexpr std::uint32_t Green = 0x008000;
inline constexpr std::uint32_t Lime = 0x00FF00;
inline constexpr std::uint32_t Blue = 0x0000FF;
inline constexpr std::uint32_t Olive = 0x808000;
inline constexpr std::uint32_t Yellow = 0xFFFF00;
inline constexpr std::uint32_t PaleGreen = 0xC0DCC0;
}  // namespace colors

enum class SeriesKind { Area, Line, Points };
// The marker of a point series: measured values stand out as triangles.
enum class PointShape { Circle, Triangle };

struct ChartPoint {
    double value = 0;
    std::string label;
    bool hasColor = false;
    std::uint32_t color = colors::Black;
    // Where the point lies in UT hours (0…24), when the chart is a time
    // chart, and the availability window it belongs to: points of
    // different windows are not joined, so the gaps between windows show.
    double hour = -1;
    int window = 0;
};

struct ChartSeries {
    std::string title;
    SeriesKind kind = SeriesKind::Line;
    std::uint32_t color = colors::Black;      // fill of an area, else the line
    std::uint32_t lineColor = colors::Black;  // the edge of an area
    bool visible = true;
    bool inLegend = true;
    bool showMarks = false;  // value marks on the points
    bool showPointers = true;
    std::vector<ChartPoint> points;
    PointShape shape = PointShape::Circle;
};

struct ChartView {
    std::vector<ChartSeries> series;
    bool visible = true;
    std::string caption;  // the group box above the chart
    std::string leftTitle;
    std::string footText;
    bool leftAutomatic = true;
    double leftMin = 0, leftMax = 0, leftIncrement = 0;
};

// A bar of the availability chart, hours UT on a 0…24 axis.
struct GanttBar {
    double start = 0, end = 0;
    int row = 0;
    std::string label;
    std::uint32_t color = colors::Green;
};

struct LabelView {
    std::string text;
    bool visible = true;
    bool bold = false;
    std::uint32_t color = colors::Black;
};

}  // namespace zorvanta
