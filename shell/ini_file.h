#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorvanta {

// A classic sectioned settings file in Windows-1251: "[Section]" lines and
// "key=value" lines; names compare without regard to case; a value is the
// rest of the line after "=" with surrounding blanks removed. Every line we
// do not touch (other keys, sections, comments) is kept byte for byte with
// its own line end: the lines are held as the file's bytes and only the
// values we read or write are converted, so a byte the code page does not
// define (0x98) survives a save.
// The settings are a few kB; a file far larger is not ours.
inline constexpr long long kMaxSettingsBytes = 1 << 20;

class IniFile {
  public:
    // Reads the file; a missing file gives an empty one, and so does a link,
    // a FIFO or anything over kMaxSettingsBytes in its place.
    static IniFile Load(const std::string& path);
    static IniFile FromBytes(const std::string& cp1251Bytes);
    static IniFile FromText(const std::string& utf8Text);

    // UTF-8; empty text for a missing section or key.
    std::string read(const std::string& section, const std::string& key) const;
    bool has(const std::string& section, const std::string& key) const;
    // The value is written on one line: CR, LF and NUL are removed, so no
    // value can start a section or a key of its own.
    void write(const std::string& section, const std::string& key, const std::string& value);

    std::string text() const;   // UTF-8
    std::string bytes() const;  // the file's bytes as Save writes them

    // Writes Windows-1251 text to a new file created exclusively beside the
    // old one under a unique name, flushes it and renames it over the old
    // one, so a crash or a full disk never leaves a truncated settings file
    // and no planted link is written through. Returns an error text, or
    // nothing on success.
    std::optional<std::string> Save(const std::string& path) const;

  private:
    struct Line {
        std::string bytes;  // Windows-1251, without the line end
        std::string end;    // "\r\n", "\n", or "" for a last line without one
    };
    std::vector<Line> lines_;
};

// The text with CR, LF and NUL taken out: what a one-line field or value may hold.
std::string SingleLine(const std::string& text);

// Text conversions between UTF-8 and Windows-1251 (characters the code page
// lacks become "?").
std::string Utf8ToCp1251(const std::string& utf8);
std::string Cp1251ToUtf8(const std::string& cp1251);

}  // namespace zorvanta
