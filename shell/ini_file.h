#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorvanta {

// A classic sectioned settings file in Windows-1251: "[Section]" lines and
// "key=value" lines; names compare without regard to case; a value is the
// rest of the line after "=" with surrounding blanks removed. Every line we
// do not touch (other keys, sections, comments) is kept as it was.
class IniFile {
  public:
    // Reads the file; a missing file gives an empty one. Text is held as UTF-8.
    static IniFile Load(const std::string& path);
    static IniFile FromText(const std::string& utf8Text);

    // Empty text for a missing section or key.
    std::string read(const std::string& section, const std::string& key) const;
    bool has(const std::string& section, const std::string& key) const;
    void write(const std::string& section, const std::string& key, const std::string& value);

    std::string text() const;  // UTF-8, CR LF line ends

    // Writes Windows-1251 text to a new file beside the old one, flushes it
    // and renames it over the old one, so a crash or a full disk never leaves
    // a truncated settings file. Returns an error text, or nothing on success.
    std::optional<std::string> Save(const std::string& path) const;

  private:
    std::vector<std::string> lines_;
};

// Text conversions between UTF-8 and Windows-1251 (characters the code page
// lacks become "?").
std::string Utf8ToCp1251(const std::string& utf8);
std::string Cp1251ToUtf8(const std::string& cp1251);

}  // namespace zorvanta
