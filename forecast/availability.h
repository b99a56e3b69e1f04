#pragma once

#include <string>
#include <vector>

#include "common/chart_data.h"
#include "common/message_sink.h"
#include "linkbudget/evaluation.h"

namespace zorvanta {

struct AvailabilityOutput {
    LabelView lbRaspisanie{"Доступность связи:", false, false, colors::Black};
    std::vector<GanttBar> bars;  // Chart1: time axis 0…24, value axis −1…2, flat
    struct Window {
        std::string from, to;  // long time texts
    };
    std::vector<Window> windows;
    bool lbInfoMUF1Shown = false;  // an interval open at the last row was emitted
};

// The availability of the link ("electromagnetic availability result"):
// the intervals in which the evaluated points meet the requirement
// (EvaluatedPoint::meets), as text on the availability line and as green
// bars labelled with `label`. A run of meeting points of one interval of
// the day spans from its first to its last point; a run never bridges two
// intervals of the day (between them the frequency lies above the MUF). A
// lone meeting point spans from midway to the evaluated point before it to
// midway to the one after it (within its interval), so that no point that
// meets is left out of the line. A point time outside 0…24 h stops the walk
// with FB2D1067; the intervals found before it stay.
void EMD_RES(const std::vector<EvaluatedPoint>& points, const std::string& label, int barRow,
             MessageSink& sink, AvailabilityOutput& out);

}  // namespace zorvanta
