#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvanta {

// Numbers travel as text (fields, settings, model output, downloads) and the
// machine's locale may use "," or "." as decimal separator. The separator the
// standard conversions would use is explicit process state here, so every
// behaviour can be tested under both.
char localeDecimalSeparator();
void setLocaleDecimalSeparator(char separator);

// Reads a number written with either separator. Never fails: text that is
// not a number gives the sentinel -1 (callers cannot and do not tell it from
// a real -1). Only "+", "-", digits and capital "E" count as numeric; exactly
// one other character is taken for the decimal separator, so «12 000» is 12
// and «2e3» is 2.3.
double StrToFloatAny(std::string_view text);
// The same reading without the sentinel: nothing when the text is not a
// number, so a real −1 (a longitude, a gain) can be told from a typo.
std::optional<double> ReadNumberAny(std::string_view text);

// The text without blanks and control characters at either end.
std::string TrimText(std::string_view text);

// Text that must be exactly one number (blanks and control characters around
// it ignored, a leading plus allowed, a point or a comma as decimal
// separator): nothing otherwise. For files and options, where a wrong text
// must be refused rather than read as −1.
std::optional<double> ParseNumberText(std::string_view text);
std::optional<int> ParseWholeNumberText(std::string_view text);

// General format with at most 14 significant digits, written with the given
// decimal separator.
std::string FloatToStrSep(double value, char separator);

// Fixed notation with the given number of decimals after rounding to at most
// `precision` significant digits, written with the locale decimal separator
// (0.525 with precision 1 and 2 decimals is «0.50»).
std::string FloatToStrF(double value, int precision, int digits);

// Replaces every non-overlapping occurrence, left to right; an empty pattern
// is never found.
std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement);

}  // namespace zorvanta
