#include "shell/reliability_colours.h"

#include <algorithm>
#include <cmath>

namespace zorvanta {

QColor ReliabilityColour(double reliability) {
    if (std::isnan(reliability)) return kAboveMufColour;
    const double r = std::clamp(reliability, 0.0, 1.0);
    // Hue 0° (red) to 120° (green): the eye reads it as "bad to good".
    return QColor::fromHsvF(static_cast<float>(r / 3.0), 0.85f, 0.92f);
}

}  // namespace zorvanta
