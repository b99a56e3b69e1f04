#include "cli/message_catalogue.h"

#include <cstdint>

#include "common/guarded_files.h"

namespace zorvanta {

namespace {

// A catalogue of the command's few hundred texts is tens of kilobytes.
constexpr long long kMaxCatalogueBytes = 1 << 20;

constexpr uint32_t kMagic = 0x950412de;

uint32_t word(const std::string& b, size_t at, bool swapped) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(b[at + i]));
        v |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return v;
}

}  // namespace

std::vector<std::string> PrintfConversions(const std::string& format) {
    std::vector<std::string> out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        // Flags, width, precision and length up to the conversion letter.
        size_t end = i + 1;
        while (end < format.size() &&
               std::string_view("-+ #0123456789.*$hlLqjzt'").find(format[end]) !=
                   std::string_view::npos)
            ++end;
        out.push_back(format.substr(i, end + 1 - i));
        i = end;
    }
    return out;
}

// Nothing when the bytes are not a .mo file: a wrong magic, or a table or a
// text (with its NUL) outside them.
std::optional<MessageCatalogue::Header> MessageCatalogue::checkedHeader(const std::string& bytes) {
    if (bytes.size() < 28) return std::nullopt;
    Header h;
    if (word(bytes, 0, false) != kMagic) {
        if (word(bytes, 0, true) != kMagic) return std::nullopt;
        h.swapped = true;
    }
    h.count = word(bytes, 8, h.swapped);
    h.originals = word(bytes, 12, h.swapped);
    h.translations = word(bytes, 16, h.swapped);
    // Each table holds `count` pairs of (length, offset), eight bytes a pair.
    if (h.originals + 8ull * h.count > bytes.size() ||
        h.translations + 8ull * h.count > bytes.size())
        return std::nullopt;
    for (const uint64_t table : {h.originals, h.translations})
        for (uint32_t k = 0; k < h.count; ++k) {
            const uint64_t length = word(bytes, table + 8ull * k, h.swapped);
            const uint64_t offset = word(bytes, table + 8ull * k + 4, h.swapped);
            if (offset + length >= bytes.size()) return std::nullopt;  // the NUL too
        }
    return h;
}

std::optional<MessageCatalogue> MessageCatalogue::FromBytes(const std::string& bytes) {
    const auto header = checkedHeader(bytes);
    if (!header) return std::nullopt;
    MessageCatalogue c;
    c.entries_->bytes = bytes;
    c.entries_->header = *header;
    return c;
}

const std::unordered_map<std::string, std::string>& MessageCatalogue::translations() const {
    Entries& e = *entries_;
    std::call_once(e.taken, [&e] {
        if (e.bytes.empty()) return;
        const Header& t = e.header;
        auto text = [&](uint64_t table, uint32_t k) {
            const uint32_t length = word(e.bytes, table + 8ull * k, t.swapped);
            const uint32_t offset = word(e.bytes, table + 8ull * k + 4, t.swapped);
            return e.bytes.substr(offset, length);
        };
        for (uint32_t k = 0; k < t.count; ++k) {
            const std::string msgid = text(t.originals, k), translation = text(t.translations, k);
            // The header (empty msgid), a msgctxt (EOT) and plural forms
            // (NUL) are of no use to the command.
            if (msgid.empty() || msgid.find('\4') != std::string::npos ||
                msgid.find('\0') != std::string::npos || translation.empty())
                continue;
            if (PrintfConversions(msgid) != PrintfConversions(translation)) continue;
            e.translations[msgid] = translation;
        }
        e.bytes.clear();
        e.bytes.shrink_to_fit();
    });
    return e.translations;
}

std::optional<MessageCatalogue> MessageCatalogue::FromFile(const std::string& path,
                                                           std::string& why) {
    const FileBytes file = ReadGuardedFile(path, kMaxCatalogueBytes);
    if (!file.bytes) {
        why = file.why;
        return std::nullopt;
    }
    auto c = FromBytes(*file.bytes);
    if (!c) why = "файл " + path + " — не каталог сообщений gettext";
    return c;
}

const std::string* MessageCatalogue::find(const std::string& msgid) const {
    const auto& all = translations();
    const auto it = all.find(msgid);
    return it == all.end() ? nullptr : &it->second;
}

std::vector<std::string> MessageCatalogue::msgids() const {
    const auto& all = translations();
    std::vector<std::string> out;
    out.reserve(all.size());
    for (const auto& [id, text] : all) out.push_back(id);
    return out;
}

void MessageCatalogue::add(const std::string& msgid, const std::string& translation) {
    // Copies share their entries; one that is added to gets its own.
    auto own = std::make_shared<Entries>();
    own->translations = translations();
    own->translations[msgid] = translation;
    entries_ = std::move(own);
}

}  // namespace zorvanta
