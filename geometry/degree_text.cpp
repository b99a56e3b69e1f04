/*
 * Reads and writes angles as separate degree and minute texts, accepting the typographic minus as
 * well as the ASCII one. Reading takes the sign from the degree text and adds the minutes to the
 * magnitude; writing splits the magnitude and carries rounded minutes over into the degrees.
 */
#include "geometry/degree_text.h"

#include <cmath>

#include "geometry/number_text.h"

namespace zorvanta {

namespace {
constexpr std::string_view kTypographicMinus = "\xE2\x88\x92";  // U+2212
}

std::string PlainMinusText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Each typographic minus becomes a single '-', and every other byte is copied unchanged.
        if (text.substr(i, kTypographicMinus.size()) == kTypographicMinus) {
            out += '-';
            i += kTypographicMinus.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::optional<double> DegreesFromTexts(std::string_view degrees, std::string_view minutes) {
    const std::string d = TrimText(PlainMinusText(degrees));
    const auto whole = ReadNumberAny(d);
    const auto min = ReadNumberAny(minutes);
    if (!whole || !min) return std::nullopt;
    // The sign is read from the text, not the number: «-0» is a real sign.
    const bool negative = !d.empty() && d.front() == '-';
    // Minutes are added to the magnitude of the degrees and the sign applies to the sum, so "-12"
    // and "30" give -12.5.
    const double magnitude = std::fabs(*whole) + *min / 60.0;
    return negative ? -magnitude : magnitude;
}

double DegreesFromTextsOr(std::string_view degrees, std::string_view minutes) {
    if (const auto v = DegreesFromTexts(degrees, minutes)) return *v;
    // As before the check existed: each unreadable text is −1 on its own.
    return StrToFloatAny(PlainMinusText(degrees)) + StrToFloatAny(minutes) / 60.0;
}

DegreeMinuteTexts desGradToGrMin(double x) {
    const double magnitude = std::fabs(x);
    double whole = std::trunc(magnitude);
    // 12.9999 gives 59.994 minutes, which round to 60 and are carried over as 13 degrees 0
    // minutes.
    double minutes = std::nearbyint((magnitude - whole) * 60);
    if (minutes >= 60) {
        whole += 1;
        minutes -= 60;
    }
    std::string degrees = FloatToStrSep(whole, '.');
    // A value that rounds to 0 degrees 0 minutes, such as -0.001, is written without a sign.
    if (x < 0 && (whole != 0 || minutes != 0)) degrees = "-" + degrees;
    return {degrees, FloatToStrSep(minutes, '.')};
}

}  // namespace zorvanta
