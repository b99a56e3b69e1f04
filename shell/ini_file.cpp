/*
 * Converts text between UTF-8 and Windows-1251 with iconv, and keeps a sectioned settings file as
 * a list of raw lines, each with its own line end. FromBytes splits the bytes into lines. read,
 * has and write scan those lines, noting at each header whether the lines after it lie in the
 * wanted section. bytes() joins the lines back together for Save, and only the one key line being
 * read or written is ever converted.
 */
#include "shell/ini_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "common/guarded_files.h"
#include "geometry/number_text.h"

namespace zorvanta {

namespace {

// If iconv_open fails, the input comes back unconverted. The output buffer holds four bytes per
// input byte plus 16. A successful iconv call means everything was converted and ends the loop.
std::string convert(const std::string& in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        // The failing byte becomes one "?". When the source is UTF-8, the continuation bytes
        // (10xxxxxx) that follow it are skipped as well, so a two-byte character such as C3 A4
        // gives a single "?" rather than two.
        if (errno == EILSEQ || errno == EINVAL) {
            // A character the target lacks, or a broken sequence: one "?" and on.
            *dst++ = '?';
            --dstLeft;
            ++src;
            --srcLeft;
            while (srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80 &&
                   std::strcmp(from, "UTF-8") == 0)
                ++src, --srcLeft;
        } else {
            // Any other error, such as a full output buffer, stops here and keeps what was
            // converted so far.
            break;
        }
    }
    // out.size() - dstLeft is the number of bytes written.
    out.resize(out.size() - dstLeft);
    iconv_close(cd);
    return out;
}

// Names compare without regard to case (the keys and sections are ASCII).
std::string folded(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The name is the trimmed text between "[" and the first "]", and anything after "]" is ignored:
// "[ Form ] x" gives "Form".
bool isSection(const std::string& line, std::string* name = nullptr) {
    const std::string t = TrimText(line);
    if (t.size() < 2 || t.front() != '[') return false;
    const size_t close = t.find(']');
    if (close == std::string::npos) return false;
    if (name) *name = TrimText(t.substr(1, close - 1));
    return true;
}

// The line splits at its first "=", so a value may itself hold "=": "Call = R1AB=x" gives
// "R1AB=x".
bool isKey(const std::string& line, const std::string& key, std::string* value = nullptr) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    if (folded(TrimText(line.substr(0, eq))) != folded(key)) return false;
    if (value) *value = TrimText(line.substr(eq + 1));
    return true;
}

}  // namespace

std::string Utf8ToCp1251(const std::string& utf8) {
    return convert(utf8, "CP1251", "UTF-8");
}
std::string Cp1251ToUtf8(const std::string& cp1251) {
    return convert(cp1251, "UTF-8", "CP1251");
}

std::string SingleLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    return out;
}

// A CR just before an LF moves into the line's end, so "a\r\nb" gives "a" with "\r\n" and "b" with
// "". Empty input gives no lines.
IniFile IniFile::FromBytes(const std::string& bytes) {
    IniFile ini;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t nl = bytes.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.bytes = bytes.substr(pos);
            pos = bytes.size();
        } else {
            line.bytes = bytes.substr(pos, nl - pos);
            line.end = "\n";
            pos = nl + 1;
        }
        if (!line.end.empty() && !line.bytes.empty() && line.bytes.back() == '\r') {
            line.bytes.pop_back();
            line.end = "\r\n";
        }
        ini.lines_.push_back(std::move(line));
    }
    return ini;
}

IniFile IniFile::FromText(const std::string& utf8Text) {
    return FromBytes(Utf8ToCp1251(utf8Text));
}

IniFile IniFile::Load(const std::string& path) {
    // A link, a FIFO or a huge file in its place reads as no file.
    return FromBytes(ReadGuardedFile(path, kMaxSettingsBytes).bytes.value_or(""));
}

// The first match wins. A section name that appears again later is searched again, because inside
// is reset at every header.
std::string IniFile::read(const std::string& section, const std::string& key) const {
    bool inside = false;
    std::string name, value;
    for (const Line& line : lines_) {
        if (isSection(line.bytes, &name)) {
            inside = folded(name) == folded(section);
            continue;
        }
        if (inside && isKey(line.bytes, key, &value)) return Cp1251ToUtf8(value);
    }
    return {};
}

bool IniFile::has(const std::string& section, const std::string& key) const {
    bool inside = false;
    std::string name;
    for (const Line& line : lines_) {
        if (isSection(line.bytes, &name))
            inside = folded(name) == folded(section);
        else if (inside && isKey(line.bytes, key))
            return true;
    }
    return false;
}

// The search stops at the header after the first matching section. A missing key goes after that
// section's last non-blank line, or straight after its header, so blank separator lines stay below
// it. With no matching section, a blank line, the header and the entry are appended.
void IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
    const Line entry{Utf8ToCp1251(SingleLine(key) + "=" + SingleLine(value)), "\r\n"};
    bool inside = false;
    std::string name;
    size_t insertAt = std::string::npos;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (isSection(lines_[i].bytes, &name)) {
            if (inside) break;  // end of our section without the key
            inside = folded(name) == folded(section);
            if (inside) insertAt = i + 1;
            continue;
        }
        if (!inside) continue;
        if (isKey(lines_[i].bytes, key)) {
            // The line keeps its own end, "\n" or "\r\n".
            lines_[i].bytes = entry.bytes;
            return;
        }
        if (!TrimText(lines_[i].bytes).empty()) insertAt = i + 1;
    }
    // A last line without its end gets one before anything follows it.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
    if (insertAt != std::string::npos) {
        lines_.insert(lines_.begin() + static_cast<long>(insertAt), entry);
        return;
    }
    if (!lines_.empty() && !TrimText(lines_.back().bytes).empty()) lines_.push_back({"", "\r\n"});
    lines_.push_back({Utf8ToCp1251("[" + SingleLine(section) + "]"), "\r\n"});
    lines_.push_back(entry);
}

// Each line is followed by its own end, so an unedited file comes out byte for byte as read.
std::string IniFile::bytes() const {
    std::string out;
    for (const Line& line : lines_) out += line.bytes + line.end;
    return out;
}

std::string IniFile::text() const {
    return Cp1251ToUtf8(bytes());
}

std::optional<std::string> IniFile::Save(const std::string& path) const {
    return WriteReplacingFile(path, bytes(), true);
}

}  // namespace zorvanta
