/*
 * Reads a data file whole through the guarded reader, chooses which of several folders a data file
 * is taken from, splits text into numbers, checks that a number read as real is a whole value in
 * range, and cuts one line out of a text. The parsers work on string views of the text they are
 * given and copy nothing but the numbers.
 */
#include "model/text_numbers.h"

#include "common/guarded_files.h"
#include "geometry/number_text.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace zorvanta::model {

std::optional<std::string> ReadWholeFile(const std::string& path, long long maxBytes) {
    // The reason the guarded read gives on failure is dropped: a caller sees only that nothing
    // came back.
    return ReadGuardedFile(path, maxBytes).bytes;
}

std::string FindDataFile(const std::vector<std::string>& dirs, const std::string& fileName) {
    for (const std::string& dir : dirs) {
        const std::string path = dir + "/" + fileName;
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return (dirs.empty() ? std::string(".") : dirs.front()) + "/" + fileName;
}

std::optional<std::vector<double>> ParseNumberList(std::string_view text) {
    std::vector<double> out;
    size_t i = 0;
    auto separator = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
    };
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) ++i;
        const size_t b = i;
        while (i < text.size() && !separator(text[i])) ++i;
        // An empty token only happens when separators ran to the end, so "1, 2\n" gives {1, 2}
        // instead of failing on its tail.
        if (b == i) break;
        const auto v = ParseNumberText(text.substr(b, i - b));
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<int> WholeInRange(double value, int lo, int hi) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(value >= lo && value <= hi) || value != std::floor(value)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string_view> LineAt(std::string_view text, size_t n) {
    size_t pos = 0;
    for (size_t k = 0; k < n; ++k) {
        const void* nl = std::memchr(text.data() + pos, '\n', text.size() - pos);
        // Fewer than n line ends: the text has no line n.
        if (!nl) return std::nullopt;
        pos = static_cast<size_t>(static_cast<const char*>(nl) - text.data()) + 1;
    }
    if (pos >= text.size()) return std::nullopt;
    const size_t end = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // Lines of CRLF files lose their carriage return here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace zorvanta::model
