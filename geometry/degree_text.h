#pragma once

#include <string>

namespace zorvanta {

// Decimal degrees to the degree and minute texts of the form: degrees
// truncated toward zero, minutes the rounded (half to even) absolute
// fraction (55.9999 gives «55» and «60»; −0.5 gives «0» and «30»).
struct DegreeMinuteTexts {
    std::string degrees, minutes;
};
DegreeMinuteTexts desGradToGrMin(double decimalDegrees);

}  // namespace zorvanta
