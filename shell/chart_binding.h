#pragma once

#include <vector>

#include "common/chart_data.h"

class QChart;
class QChartView;

namespace zorvanta {

// Builds a chart one to one from the engine's data: series in order, their
// kinds, colours, visibility and legend entries, points against their text
// labels, the value axis as the data says.
void BindChart(QChart* chart, const ChartView& data);

// The availability chart "Электромагнитная доступность РЭС по соотношению
// сигнал/шум": a green bar per interval on a 0…24 h axis, value axis −1…2
// with each bar row named by its bars' label, flat.
void BindAvailabilityBars(QChart* chart, const std::vector<GanttBar>& bars);

}  // namespace zorvanta
