#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/derived_file_cache.h"

namespace zorvanta::model {

// The numbers of the model's text data files (the monthly maps, the main
// field, the indices), kept as binary files (DerivedFileCache) so that the
// next process takes them without parsing: a whole command spent more time
// parsing the maps than computing with them. A cache that cannot be read or
// written only costs the parse: the numbers never depend on it.
class NumberCache {
  public:
    // folder: where the cache files go (created when first written).
    explicit NumberCache(std::string folder);

    using Parse = std::function<std::optional<std::vector<double>>(std::string_view text)>;

    // The numbers of `source` as `parse` gives them from its text; `kind`
    // names the reading (a parse with other settings is another kind).
    // Nothing when the source is missing, refused or does not parse.
    std::optional<std::vector<double>> numbers(const std::string& source, const std::string& kind,
                                               const Parse& parse, long long maxSourceBytes) const;

    const DerivedFileCache& files() const { return files_; }

  private:
    DerivedFileCache files_;
};

// With a cache, through it; without one, the source parsed directly.
std::optional<std::vector<double>> ParsedNumbers(const NumberCache* cache,
                                                 const std::string& source, const std::string& kind,
                                                 const NumberCache::Parse& parse,
                                                 long long maxSourceBytes);

}  // namespace zorvanta::model
