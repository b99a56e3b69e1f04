// libFuzzer target: the ionosonde table. The file is read piece by piece
// with the panel's limits (24 lines, each cut to its width); the result must
// equal the same split done on the whole text, and never exceed the limits.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "spaceweather/index_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvanta;
    static const std::string path = "/tmp/zorvanta-fuzz-table-" + std::to_string(getpid());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const auto fromFile = ReadTextLines(path, kIonosondeTableLines);
    std::remove(path.c_str());
    const auto fromText = TextLines(std::string_view(reinterpret_cast<const char*>(data), size),
                                    kIonosondeTableLines);
    if (fromFile != fromText) std::abort();
    if (fromFile.size() > kIonosondeTableLines.maxLines) std::abort();
    for (const std::string& l : fromFile)
        if (l.size() > kIonosondeTableLines.maxLineLength || l.find('\n') != std::string::npos)
            std::abort();
    return 0;
}
