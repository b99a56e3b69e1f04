#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvanta {

// A latitude or longitude is typed as two fields, whole degrees and minutes.
// The sign belongs to the degree field and applies to the whole value: «-24»
// «47» is 24°47′ south (−24.783°), and «-0» «30» is −0.5°, so the degree
// field keeps its sign even when it reads zero. The typographic minus «−»
// (U+2212) counts as a minus.
struct DegreeMinuteTexts {
    std::string degrees, minutes;
};

// The signed value in decimal degrees of a degree text and a minute text,
// each read with the tolerant reader (either decimal separator): nothing
// when either is not a number. Ranges are the caller's business.
std::optional<double> DegreesFromTexts(std::string_view degrees, std::string_view minutes);

// The same, with an unreadable field counting as −1 like every unreadable
// number of the form (only reached when the input was not checked).
double DegreesFromTextsOr(std::string_view degrees, std::string_view minutes);

// Decimal degrees to the two texts: the degrees truncated toward zero, with
// «-0» for a value between −1° and 0; the minutes the rounded (half to even)
// absolute fraction. A fraction that rounds to 60 minutes carries into the
// degrees (55.9999 gives «56» «0»), so the texts always read back within
// half a minute of the value.
DegreeMinuteTexts desGradToGrMin(double decimalDegrees);

// A degree text with a typographic minus turned into the ASCII one, so that
// the tolerant reader and the whole-degree rules see an ordinary sign.
std::string PlainMinusText(std::string_view text);

}  // namespace zorvanta
