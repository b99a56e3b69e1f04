#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorvanta {

// The translations of one GNU gettext catalogue (.mo, as msgfmt writes it),
// read into memory. The command looks texts up here itself rather than
// through the C library's gettext, which answers with the msgid whenever
// the process runs in the C or POSIX locale and needs the locale generated
// otherwise: the language must follow our own choice, on any machine.
class MessageCatalogue {
  public:
    MessageCatalogue() = default;
    // The catalogue's bytes; nothing when they are not a .mo file (wrong
    // magic, a table or a string outside the bytes). Entries with a context
    // or plural forms, the header, and translations whose printf
    // conversions differ from their msgid's (a report's format would read
    // the wrong arguments) are left out.
    static std::optional<MessageCatalogue> FromBytes(const std::string& bytes);
    // Reads `path` as a regular file of at most a megabyte; nothing, with
    // `why` in Russian, when it cannot.
    static std::optional<MessageCatalogue> FromFile(const std::string& path, std::string& why);

    // The translation of `msgid`, or null when the catalogue has none.
    const std::string* find(const std::string& msgid) const;
    // Every msgid that has a translation.
    std::vector<std::string> msgids() const;
    size_t size() const { return translations().size(); }

    // Adds or replaces one translation: a catalogue built in tests.
    void add(const std::string& msgid, const std::string& translation);

  private:
    // A .mo file's header: its byte order, its count and where its two
    // tables of (length, offset) pairs begin.
    struct Header {
        bool swapped = false;
        uint32_t count = 0;
        uint64_t originals = 0, translations = 0;
    };
    static std::optional<Header> checkedHeader(const std::string& bytes);
    // The file's tables are checked when it is read, but its entries are
    // taken out only when a text is first looked up: most runs of the
    // command print data alone, and sorting out a few hundred entries
    // (their printf conversions compared) is a tenth of a whole run.
    struct Entries {
        std::string bytes;  // the .mo file, or empty for a catalogue built by add()
        Header header;      // checked against the bytes when they were read
        std::once_flag taken;
        std::unordered_map<std::string, std::string> translations;
    };
    const std::unordered_map<std::string, std::string>& translations() const;
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

// The printf conversions of a format in order ("%s", "%.2f", "%02zu"),
// "%%" left out: a translation must keep them exactly.
std::vector<std::string> PrintfConversions(const std::string& format);

}  // namespace zorvanta
