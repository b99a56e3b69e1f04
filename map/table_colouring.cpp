/*
 * Chooses the colours of one results-table row from its text fields, or nothing when those texts
 * cannot be read.
 */
#include "map/table_colouring.h"

#include <charconv>

#include "geometry/number_text.h"

namespace zorvanta {

std::optional<RowColours> ResultRowColours(const std::string& Tsw, const std::string& UrovSig,
                                           const std::string& OtrezWrem,
                                           const std::string& TreburmSign_Schum) {
    if (Tsw.empty() || UrovSig.empty()) return std::nullopt;
    int window = 0;
    const auto [end, ec] =
        std::from_chars(OtrezWrem.data(), OtrezWrem.data() + OtrezWrem.size(), window);
    // The window number must be the whole text read as an integer, so " 3", "3.0" and "+3" all
    // fail. A negative odd window such as -3 has remainder -1 and takes the odd background.
    if (ec != std::errc() || end != OtrezWrem.data() + OtrezWrem.size()) return std::nullopt;
    RowColours c;
    c.background = window % 2 == 0 ? kEvenWindowBackground : kOddWindowBackground;
    // Equal values meet the requirement; texts that are not numbers read as −1.
    c.text = StrToFloatAny(TreburmSign_Schum) > StrToFloatAny(UrovSig) ? kRequirementMissed
                                                                       : kRequirementMet;
    return c;
}

}  // namespace zorvanta
