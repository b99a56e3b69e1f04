#pragma once

#include <array>

namespace zorvanta {

// One UT hour at a control point: what the model gives and the MUF derived from it.
struct TIonoHour {
    double M3000F2 = 0;  // propagation factor M(3000)F2
    double foF2 = 0;     // MHz
    double foE = 0;      // MHz
    double MUF = 0;      // F2 basic MUF of the hop, MHz
};

// Index k (0..24) is UT hour k; the forecast's position k+1.
using IonoTable = std::array<TIonoHour, 25>;

}  // namespace zorvanta
