/*
 * Returns a source file's parsed numbers from a binary cache entry keyed by the source, the kind
 * of reading and the source's stamp. On a miss it parses the text and stores the result for the
 * next process. ParsedNumbers takes the same route when a cache is given and parses directly when
 * not.
 */
#include "model/number_cache.h"

#include <cstring>

#include "model/text_numbers.h"

namespace zorvanta::model {

namespace {
// No data file of the model gives more numbers than this (the maps of a
// month are 2,770, the main field a few thousand).
constexpr long long kMaxNumbers = 1 << 20;
}  // namespace

NumberCache::NumberCache(std::string folder) : files_(std::move(folder)) {}

std::optional<std::vector<double>> NumberCache::numbers(const std::string& source,
                                                        const std::string& kind, const Parse& parse,
                                                        long long maxSourceBytes) const {
    const auto stamp = StampOf(source);
    if (!stamp) return std::nullopt;
    // Entries are capped at 2^20 doubles, 8 MiB; a size that is not a whole number of doubles
    // counts as a miss and is parsed again.
    if (const auto bytes =
            files_.read(source, kind, *stamp, kMaxNumbers * static_cast<long long>(sizeof(double)));
        bytes && bytes->size() % sizeof(double) == 0) {
        std::vector<double> values(bytes->size() / sizeof(double));
        std::memcpy(values.data(), bytes->data(), bytes->size());
        return values;
    }
    const auto text = ReadWholeFile(source, maxSourceBytes);
    if (!text) return std::nullopt;
    auto values = parse(*text);
    // A failed parse is not stored, so the next run tries the text again.
    if (values)
        files_.write(source, kind, *stamp,
                     std::string_view(reinterpret_cast<const char*>(values->data()),
                                      values->size() * sizeof(double)));
    return values;
}

std::optional<std::vector<double>> ParsedNumbers(const NumberCache* cache,
                                                 const std::string& source, const std::string& kind,
                                                 const NumberCache::Parse& parse,
                                                 long long maxSourceBytes) {
    if (cache) return cache->numbers(source, kind, parse, maxSourceBytes);
    const auto text = ReadWholeFile(source, maxSourceBytes);
    if (!text) return std::nullopt;
    return parse(*text);
}

}  // namespace zorvanta::model
