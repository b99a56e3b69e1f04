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

std::optional<MessageCatalogue> MessageCatalogue::FromBytes(const std::string& bytes) {
    if (bytes.size() < 28) return std::nullopt;
    bool swapped = false;
    if (word(bytes, 0, false) != kMagic) {
        if (word(bytes, 0, true) != kMagic) return std::nullopt;
        swapped = true;
    }
    const uint32_t count = word(bytes, 8, swapped);
    const uint64_t originals = word(bytes, 12, swapped), translations = word(bytes, 16, swapped);
    // Each table holds `count` pairs of (length, offset), eight bytes a pair.
    if (originals + 8ull * count > bytes.size() || translations + 8ull * count > bytes.size())
        return std::nullopt;
    auto text = [&](uint64_t table, uint32_t k) -> std::optional<std::string> {
        const uint64_t length = word(bytes, table + 8ull * k, swapped);
        const uint64_t offset = word(bytes, table + 8ull * k + 4, swapped);
        if (offset + length >= bytes.size()) return std::nullopt;  // the NUL too
        return bytes.substr(offset, length);
    };
    MessageCatalogue c;
    for (uint32_t k = 0; k < count; ++k) {
        const auto msgid = text(originals, k), translation = text(translations, k);
        if (!msgid || !translation) return std::nullopt;
        // The header (empty msgid), a msgctxt (EOT) and plural forms (NUL)
        // are of no use to the command.
        if (msgid->empty() || msgid->find('\4') != std::string::npos ||
            msgid->find('\0') != std::string::npos || translation->empty())
            continue;
        if (PrintfConversions(*msgid) != PrintfConversions(*translation)) continue;
        c.translations_[*msgid] = *translation;
    }
    return c;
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
    const auto it = translations_.find(msgid);
    return it == translations_.end() ? nullptr : &it->second;
}

std::vector<std::string> MessageCatalogue::msgids() const {
    std::vector<std::string> out;
    out.reserve(translations_.size());
    for (const auto& [id, text] : translations_) out.push_back(id);
    return out;
}

void MessageCatalogue::add(const std::string& msgid, const std::string& translation) {
    translations_[msgid] = translation;
}

}  // namespace zorvanta
