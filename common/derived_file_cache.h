#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvanta {

// What identifies one version of a source file: rewritten, replaced or
// touched, it no longer matches.
struct SourceStamp {
    std::uint64_t size = 0, inode = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const SourceStamp&) const = default;
};

// The stamp of a regular file (no link followed); nothing for anything else.
std::optional<SourceStamp> StampOf(const std::string& path);

// Bytes derived from a source file (its parsed numbers, its tables) kept in
// a file of their own, so that the next process skips the parse. A cache
// file holds the source's stamp, a key naming the source and the way it was
// read, and a checksum of the bytes; it is taken only when all three match,
// so a changed source, another reading or a cache cut short or overwritten
// is parsed again. Writing goes through a new file renamed into place; a
// cache that cannot be written only costs the next parse.
class DerivedFileCache {
  public:
    // folder: where the cache files go (created, for this user only, when
    // first written). Empty: nothing is cached.
    explicit DerivedFileCache(std::string folder);

    // The cache file of a source and key.
    std::string fileFor(const std::string& source, const std::string& key) const;
    // The bytes kept for this version of the source under this key.
    std::optional<std::string> read(const std::string& source, const std::string& key,
                                    const SourceStamp& stamp, long long maxBytes) const;
    // Keeps the bytes for the source as it was stamped before it was read.
    void write(const std::string& source, const std::string& key, const SourceStamp& stamp,
               std::string_view bytes) const;

  private:
    std::string folder_;
};

}  // namespace zorvanta
