#include "geometry/degree_text.h"

#include <cmath>

#include "geometry/number_text.h"

namespace zorvanta {

DegreeMinuteTexts desGradToGrMin(double x) {
    const double whole = std::trunc(x);
    const double minutes = std::fabs(std::nearbyint((x - whole) * 60));
    return {FloatToStrSep(whole == 0 ? 0.0 : whole, '.'), FloatToStrSep(minutes, '.')};
}

}  // namespace zorvanta
