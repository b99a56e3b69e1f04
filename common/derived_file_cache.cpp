#include "common/derived_file_cache.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "common/guarded_files.h"

namespace zorvanta {

namespace {

constexpr char kMagic[8] = {'Z', 'V', 'C', 'A', 'C', 'H', 'E', '1'};

// 64-bit FNV-1a over whole words: enough to catch a cache cut short or
// overwritten, at a few instructions per eight bytes.
std::uint64_t checksum(const char* bytes, size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0x100000001b3ULL;
    }
    for (; i < size; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ULL;
    return h;
}

// Magic, stamp, the key's and the bytes' lengths and the bytes' checksum;
// then the key and the bytes, in this machine's byte order (the cache never
// leaves the machine).
struct Header {
    char magic[8];
    SourceStamp stamp;
    std::uint64_t keyBytes, payloadBytes, sum;
};

std::string fullKey(const std::string& source, const std::string& key) {
    return source + '\n' + key;
}

}  // namespace

std::optional<SourceStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return SourceStamp{
        static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

DerivedFileCache::DerivedFileCache(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty() && folder_.back() == '/') folder_.pop_back();
}

std::string DerivedFileCache::fileFor(const std::string& source, const std::string& key) const {
    const std::string k = fullKey(source, key);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(checksum(k.data(), k.size())));
    const size_t slash = source.find_last_of('/');
    return folder_ + "/" + (slash == std::string::npos ? source : source.substr(slash + 1)) + "." +
           hex + ".cache";
}

std::optional<std::string> DerivedFileCache::read(const std::string& source, const std::string& key,
                                                  const SourceStamp& stamp,
                                                  long long maxBytes) const {
    if (folder_.empty()) return std::nullopt;
    const std::string k = fullKey(source, key);
    FileBytes file = ReadGuardedFile(fileFor(source, key),
                                     static_cast<long long>(sizeof(Header) + k.size()) + maxBytes);
    if (!file.bytes || file.bytes->size() < sizeof(Header)) return std::nullopt;
    const std::string& b = *file.bytes;
    Header h;
    std::memcpy(&h, b.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || !(h.stamp == stamp) ||
        h.keyBytes != k.size() || b.size() != sizeof h + h.keyBytes + h.payloadBytes ||
        b.compare(sizeof h, k.size(), k) != 0 ||
        checksum(b.data() + sizeof h + k.size(), h.payloadBytes) != h.sum)
        return std::nullopt;
    return b.substr(sizeof h + k.size());
}

void DerivedFileCache::write(const std::string& source, const std::string& key,
                             const SourceStamp& stamp, std::string_view bytes) const {
    if (folder_.empty()) return;
    // A source that changed while it was read is not kept under the old stamp.
    if (!(StampOf(source) == stamp)) return;
    const std::string k = fullKey(source, key);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.stamp = stamp;
    h.keyBytes = k.size();
    h.payloadBytes = bytes.size();
    h.sum = checksum(bytes.data(), bytes.size());
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    out += k;
    out += bytes;
    // Failing to create the folder or write the file only means parsing
    // again next time: the caller has its numbers either way.
    mkdir(folder_.c_str(), 0700);
    ReplacingWriter writer(fileFor(source, key));
    if (writer.ok() && writer.write(out)) writer.commit();
}

}  // namespace zorvanta
