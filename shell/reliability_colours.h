#pragma once

#include <QColor>

namespace zorvanta {

// The colour of a circuit reliability on the planner and the coverage map:
// red at 0 through yellow at 0.5 to green at 1; grey where the frequency is
// above the MUF (no reliability to speak of: NaN).
QColor ReliabilityColour(double reliability);
inline const QColor kAboveMufColour(190, 190, 190);

}  // namespace zorvanta
