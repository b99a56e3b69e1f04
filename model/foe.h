#pragma once

namespace zorvanta::model {

// Monthly-median foE, MHz (CCIR, Kouris–Muggeleton): flux Φ (sfu),
// solar zenith angle now and at local noon (degrees), latitude (degrees).
double FoE(double flux, double zenithDeg, double noonZenithDeg, double latDeg);

}  // namespace zorvanta::model
