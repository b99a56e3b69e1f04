/*
 * Converts numbers between text and double under a process-wide decimal separator. ReadNumberAny
 * trims the text, turns its single non-numeric character (if any) into that separator, and hands
 * the result to convertStandard, which checks the shape and converts with from_chars;
 * StrToFloatAny adds the −1 fallback. ParseNumberText and ParseWholeNumberText are strict instead:
 * the whole trimmed text must be one number. FloatToStrSep and FloatToStrF write numbers back
 * using gLocaleSeparator, which setLocaleDecimalSeparator changes for every later call.
 */
#include "geometry/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zorvanta {

namespace {
// Read afresh on each call by ReadNumberAny, FloatToStrSep and FloatToStrF, so changing it affects
// only later conversions.
char gLocaleSeparator = '.';

// Only capital E counts, so a lower-case "e" is taken as the one foreign character.
bool isNumericChar(char c) {
    return c == '+' || c == '-' || c == 'E' || (c >= '0' && c <= '9');
}

// The standard conversion: optional sign, digits with at most one locale
// separator, optional exponent "E" with optional sign and digits. Lower-case
// "e" never reaches here (the scan treats it as a foreign character).
bool convertStandard(std::string_view s, char sep, double& out) {
    std::string normal;
    normal.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
    size_t mantissaDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++mantissaDigits;
    // The separator becomes '.' in the rebuilt text because from_chars ignores the locale and
    // accepts only a point.
    if (i < s.size() && s[i] == sep) {
        normal += '.';
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++mantissaDigits;
    }
    // Digits on either side of the separator are enough: ".5" and "5." are read, while a bare "-"
    // or "." is refused.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && s[i] == 'E') {
        normal += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal += s[i++];
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') normal += s[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    // Leftover characters, such as a second exponent in "1E5E3", refuse the whole text.
    if (i != s.size()) return false;

    const char* first = normal.data();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double value = 0;
    const auto [end, ec] = std::from_chars(first, normal.data() + normal.size(), value);
    // An out-of-range text such as "1E400" makes from_chars fail, and isfinite is a second guard
    // against it.
    if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
}  // namespace

char localeDecimalSeparator() {
    return gLocaleSeparator;
}
void setLocaleDecimalSeparator(char separator) {
    gLocaleSeparator = separator;
}

std::optional<double> ReadNumberAny(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    // Bytes up to 32 (space, tab, CR, LF) are trimmed; text made only of them is not a number.
    if (b == e) return std::nullopt;
    const std::string_view t = text.substr(b, e - b);

    // Count characters, not bytes: one Cyrillic letter (the «ю» and «б» keys
    // sit where «.» and «,» are on a Russian keyboard) is two bytes of UTF-8
    // but one foreign character, and it becomes one decimal separator.
    const char sep = gLocaleSeparator;
    std::string s;
    s.reserve(t.size());
    int foreignCount = 0;
    for (size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        size_t len = 1;
        // The lead byte gives the sequence length. A stray continuation byte (0x80–0xBF) stays a
        // one-byte foreign character.
        if (c >= 0xC0) {
            len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // Continuation bytes that are not there: the rest is one character.
            size_t k = 1;
            while (k < len && i + k < t.size() &&
                   (static_cast<unsigned char>(t[i + k]) & 0xC0) == 0x80)
                ++k;
            len = k;
        }
        // With '.' as the separator, "12,5" becomes "12.5", "3ю5" becomes "3.5", and "2e3" becomes
        // "2.3".
        if (len == 1 && isNumericChar(t[i])) {
            s += t[i];
        } else {
            ++foreignCount;
            s += sep;  // the one foreign character stands for the separator
        }
        i += len;
    }
    // Two foreign characters, as in "1,234.5", would give two separators and are refused.
    if (foreignCount >= 2) return std::nullopt;

    double value;
    if (!convertStandard(s, sep, value)) return std::nullopt;
    return value;
}

double StrToFloatAny(std::string_view text) {
    return ReadNumberAny(text).value_or(-1.0);
}

namespace {
// Only one leading plus is dropped, so "++5" still fails in from_chars.
std::string_view trimmedView(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32) t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    return t;
}
}  // namespace

std::string TrimText(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32) t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.remove_suffix(1);
    return std::string(t);
}

std::optional<double> ParseNumberText(std::string_view text) {
    std::string_view t = trimmedView(text);
    std::string withPoint;
    // Every comma becomes a point, so "1,2,3" reads as "1.2.3", which from_chars stops short on
    // and the check refuses.
    if (t.find(',') != std::string_view::npos) {
        withPoint.assign(t);
        for (char& c : withPoint)
            if (c == ',') c = '.';
        // t now views withPoint, which must stay alive until the conversion below.
        t = withPoint;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Fractions such as "1.5" are refused because from_chars stops at the point, and values beyond int
// range fail with out_of_range.
std::optional<int> ParseWholeNumberText(std::string_view text) {
    const std::string_view t = trimmedView(text);
    int v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

std::string FloatToStrSep(double value, char separator) {
    const char localeSep = gLocaleSeparator;
    std::string out;
    if (std::isnan(value)) {
        out = "NAN";
    } else if (std::isinf(value)) {
        out = value > 0 ? "INF" : "-INF";
    } else if (value == 0.0) {
        out = "0";
    } else {
        // 14 significant digits; rounding may carry into a new leading digit,
        // which the printed exponent already accounts for.
        char buf[64];
        // %.13e gives 14 significant digits. Only the digits are collected, so whatever point
        // snprintf writes does not matter. Example: 1234.5 gives "1.2345000000000e+03", so digits
        // are "12345" and the exponent is 3.
        std::snprintf(buf, sizeof buf, "%.13e", std::fabs(value));
        std::string digits;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        const int exponent = std::atoi(p + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

        if (value < 0) out += '-';
        // The exponent form covers values from 1E14 up and below 1E-4, written with no plus sign:
        // 1e-5 gives "1E-5".
        if (exponent >= 14 || exponent < -4) {
            out += digits[0];
            if (digits.size() > 1) {
                out += localeSep;
                out.append(digits, 1, std::string::npos);
            }
            out += 'E';
            if (exponent < 0) out += '-';
            out += std::to_string(std::abs(exponent));
        } else if (exponent < 0) {
            out += '0';
            out += localeSep;
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            // Example: 1234.5 has 4 whole digits, giving "1234", the separator, then "5". For
            // 1200, digits "12" are padded to "1200".
            const size_t intDigits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out.append(digits, 0, intDigits);
                out += localeSep;
                out.append(digits, intDigits, std::string::npos);
            }
        }
    }
    // When the requested separator already appears (normally because it equals the locale one),
    // the text is kept. Otherwise each locale separator is replaced.
    if (out.find(separator) != std::string::npos) return out;
    return ReplaceAll(out, std::string_view(&localeSep, 1), std::string_view(&separator, 1));
}

std::string FloatToStrF(double value, int precision, int digits) {
    if (!std::isfinite(value)) return FloatToStrSep(value, gLocaleSeparator);
    char buf[64];
    // Rounds to `precision` significant digits by printing and reading back: 0.525 with precision
    // 1 gives "5e-01", which reads as 0.5.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
    const double rounded = std::strtod(buf, nullptr);
    const char* e = std::strchr(buf, 'e');
    // More whole digits than the precision allows: the general format takes over.
    if (e && std::atoi(e + 1) >= precision) return FloatToStrSep(rounded, gLocaleSeparator);
    std::snprintf(buf, sizeof buf, "%.*f", digits, rounded);
    std::string out = buf;
    // A value that rounds to zero, such as "-0.00", loses its minus sign.
    if (out == "-0" || out.find_first_not_of("-0.") == std::string::npos) {
        if (out[0] == '-') out.erase(0, 1);  // no "-0.00"
    }
    for (char& c : out)
        if (c == '.') c = gLocaleSeparator;
    return out;
}

std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement) {
    // An empty pattern would match at every position, so the source is returned unchanged.
    if (find.empty()) return std::string(source);
    std::string result;
    size_t pos = 0;
    for (;;) {
        const size_t hit = source.find(find, pos);
        if (hit == std::string_view::npos) {
            result.append(source.substr(pos));
            return result;
        }
        result.append(source.substr(pos, hit - pos));
        result.append(replacement);
        // The search resumes after the match, so inserted text is never rescanned and "aaa" with
        // pattern "aa" is replaced once.
        pos = hit + find.size();
    }
}

}  // namespace zorvanta
