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

// The intervals in which the evaluated S/N meets the required ratio, as text
// on the availability line and as green bars labelled with `label`.
void EMD_RES(const std::vector<MemUrovRow>& MemUrov, const std::string& TreburmSign_Schum,
             const std::string& label, int barRow, MessageSink& sink, AvailabilityOutput& out);

}  // namespace zorvanta
